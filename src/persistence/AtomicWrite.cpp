#include "AtomicWrite.h"

#include <QDir>
#include <QFileInfo>
#include <QRegularExpression>
#include <QSaveFile>

#ifdef Q_OS_UNIX
#include <unistd.h>
#endif

namespace {

// Where a path that is a link ends up. A link that leads to something other
// than a regular file (a device, a pipe, a folder) must not have that thing
// replaced by our file; a link to a regular file, or to nothing yet, is written
// through as before.
bool writableTarget(const QString& path) {
    const QFileInfo info(path);
    if (!info.isSymLink()) return true;
    return !info.exists() || info.isFile();
}

} // namespace

bool WriteWholeFile(const QString& path, const QByteArray& bytes) {
    if (!writableTarget(path)) return false;
    QSaveFile file(path);
    // Never fall back to writing the target in place: that could leave it half written.
    file.setDirectWriteFallback(false);
    // Unbuffered, so that every byte reaches the temporary file inside write():
    // a buffered write only fails later, in the flush inside commit(), and
    // commit() then puts the short file in place and reports success.
    if (!file.open(QIODevice::WriteOnly | QIODevice::Unbuffered)) return false;
    bool written = file.write(bytes) == bytes.size();
#ifdef Q_OS_UNIX
    // Some file systems report a lack of space or an I/O error only when the
    // data goes to the disk; commit() ignores a failure there.
    written = written && ::fsync(file.handle()) == 0;
#endif
    if (!written) {
        file.cancelWriting();
        file.commit();  // removes the temporary file, keeps the target
        return false;
    }
    return file.commit();
}

void RemoveStaleWrites(const QString& path) {
    const QFileInfo target(path);
    const QDir dir = target.dir();
    // A write in progress is the target's name, a dot and six letters.
    const QRegularExpression ours(QRegularExpression::anchoredPattern(
        QRegularExpression::escape(target.fileName()) + QStringLiteral("\\.[A-Za-z0-9]{6}")));
    const QStringList pattern{target.fileName() + QStringLiteral(".??????")};
    for (const QFileInfo& stale : dir.entryInfoList(pattern, QDir::Files | QDir::Hidden | QDir::System)) {
        if (!ours.match(stale.fileName()).hasMatch() || stale.isSymLink() || !stale.isFile()) continue;
        QFile::remove(stale.filePath());
    }
}
