#pragma once
// The one way the game reads and writes its own files: save slots, gallery
// flags, conf.asf and the player's settings.
//
// Writes replace the whole file in one step: the new content goes to a
// temporary file beside the target, unbuffered, every write and the final
// fsync checked, and only a complete copy takes the target's place. A write
// that fails leaves the old file exactly as it was.
//
// Links: a link to a regular file is followed and that file is replaced (a
// player may keep the settings elsewhere and link them here). A link to
// anything else, to nothing, or a path that is itself a folder, a device or a
// pipe is refused: nothing of the game ever takes such a thing's place.
//
// Reads open only regular files, without waiting (a pipe never blocks the
// start), and refuse a file longer than the caller's bound. A link to nothing
// is refused like a link to a pipe: something stands there that is not ours.
#include <QByteArray>
#include <QString>
#include <QStringList>

class QFile;

// True when path now holds exactly bytes. False, with the old file untouched,
// when any byte cannot be written (no space, a quota, a file size limit, an
// I/O error) or when path is refused (above).
bool WriteWholeFile(const QString& path, const QByteArray& bytes);

struct FileBytes {
    enum class Status { Ok, Missing, Refused };
    Status status = Status::Missing;
    QByteArray bytes;  // the whole file when Ok
};
// The content of path when it is a regular file of at most maxBytes bytes.
// Missing when there is nothing at path; Refused for a folder, device or
// pipe, a link to nothing, a file that cannot be read, or one that is longer.
FileBytes ReadWholeFile(const QString& path, qint64 maxBytes);

// Opens path for reading on *file as ReadWholeFile would read it, for a file
// read in parts (a picture's decoder). Ok when *file is open.
FileBytes::Status OpenRegularFile(const QString& path, qint64 maxBytes, QFile* file);

// A write past the process's file size limit (ulimit -f) fails like any
// other instead of killing the game. Called by the first write; the program
// calls it at its start too.
void IgnoreFileSizeLimitSignal();

// Removes temporary files that an interrupted write of path left beside it
// (path + "." + six letters). Nothing else is touched.
void RemoveStaleWrites(const QString& path);
// The same for many paths: each folder is listed once, however many of the
// paths lie in it.
void RemoveStaleWrites(const QStringList& paths);
