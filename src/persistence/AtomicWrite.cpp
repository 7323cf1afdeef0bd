#include "AtomicWrite.h"

#include <QDir>
#include <QFileInfo>
#include <QHash>
#include <QSet>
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

void RemoveStaleWrites(const QString& path) { RemoveStaleWrites(QStringList{path}); }

void RemoveStaleWrites(const QStringList& paths) {
    // The targets' names, by folder.
    QHash<QString, QSet<QString>> targets;
    for (const QString& path : paths) {
        const QFileInfo target(path);
        targets[target.absolutePath()].insert(target.fileName());
    }
    // A write in progress is the target's name, a dot and six letters.
    auto tempOf = [](const QString& name, const QSet<QString>& names) {
        const qsizetype stem = name.size() - 7;
        if (stem < 1 || name.at(stem) != QLatin1Char('.')) return false;
        for (qsizetype i = stem + 1; i < name.size(); ++i) {
            const char16_t c = name.at(i).unicode();
            if (!((c >= u'a' && c <= u'z') || (c >= u'A' && c <= u'Z') || (c >= u'0' && c <= u'9'))) return false;
        }
        return names.contains(name.left(stem));
    };
    for (auto it = targets.cbegin(); it != targets.cend(); ++it) {
        // Every file, tested by name: a name filter would bring in the
        // regular-expression engine for this alone at start-up.
        const QDir dir(it.key());
        for (const QFileInfo& stale : dir.entryInfoList(QDir::Files | QDir::Hidden | QDir::System)) {
            if (!tempOf(stale.fileName(), it.value()) || stale.isSymLink() || !stale.isFile()) continue;
            QFile::remove(stale.filePath());
        }
    }
}
