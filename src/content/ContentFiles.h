#pragma once
// Listing a content folder without name filters: QDir turns every name filter
// into a regular expression, and the loaders run before anything else needs
// that engine.
#include <QDir>
#include <QStringList>
#include <QStringView>

// The files of `dir` whose names start with `prefix` and end with `suffix`
// (letter case aside, as QDir's name filters), sorted by name.
QStringList ContentFiles(const QDir& dir, QStringView prefix, QStringView suffix);
