#pragma once
// Whole-file writes of the game's small records. The new content goes to a
// temporary file beside the target, which then replaces the target in one
// step: a write that fails leaves the old file exactly as it was.
#include <QByteArray>
#include <QString>

// True when path now holds exactly bytes.
bool WriteWholeFile(const QString& path, const QByteArray& bytes);
