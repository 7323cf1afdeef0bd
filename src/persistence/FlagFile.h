#pragma once
// A gallery flag file: one integer on one line, 1 seen, 0 not seen.
#include <QString>

// 1 when the file at path says seen; a missing, unreadable or malformed file,
// or anything that is not a regular file, counts as not seen.
int ReadFlagFile(const QString& path);
