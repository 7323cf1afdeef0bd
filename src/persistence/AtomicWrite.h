#pragma once
// Whole-file writes of the game's small records. The new content goes to a
// temporary file beside the target, which then replaces the target in one
// step: a write that fails leaves the old file exactly as it was.
#include <QByteArray>
#include <QString>
#include <QStringList>

// True when path now holds exactly bytes. False, with the old file untouched,
// when any byte cannot be written (no space, a quota, an I/O error) or when
// path is a link to something that is not a regular file.
bool WriteWholeFile(const QString& path, const QByteArray& bytes);

// Removes temporary files that an interrupted write of path left beside it
// (path + "." + six letters). Nothing else is touched.
void RemoveStaleWrites(const QString& path);
// The same for many paths: each folder is listed once, however many of the
// paths lie in it.
void RemoveStaleWrites(const QStringList& paths);
