#include "Files.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QHash>
#include <QSet>
#include <QSaveFile>

#ifdef Q_OS_UNIX
#include <cerrno>
#include <csignal>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>
#endif

namespace {

// Whether our file may take path's place (see the header): a regular file, a
// link to one, or nothing yet.
bool writableTarget(const QString& path) {
    const QFileInfo info(path);
    if (info.isSymLink()) return info.exists() && info.isFile();
    return !info.exists() || info.isFile();
}

} // namespace

void IgnoreFileSizeLimitSignal() {
#ifdef Q_OS_UNIX
    static const bool ignored = [] {
        std::signal(SIGXFSZ, SIG_IGN);
        return true;
    }();
    Q_UNUSED(ignored);
#endif
}

bool WriteWholeFile(const QString& path, const QByteArray& bytes) {
    IgnoreFileSizeLimitSignal();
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

namespace {

#ifdef Q_OS_UNIX
// The descriptor of path opened for reading when it is a regular file of at
// most maxBytes bytes, else -1 with the reason in *status.
int openRegular(const QString& path, qint64 maxBytes, FileBytes::Status* status) {
    const QByteArray name = QFile::encodeName(path);
    struct stat before {};
    if (::stat(name.constData(), &before) != 0) {
        // Nothing there; but a link to nothing is something.
        struct stat link {};
        const bool nothing = (errno == ENOENT || errno == ENOTDIR) && ::lstat(name.constData(), &link) != 0;
        *status = nothing ? FileBytes::Status::Missing : FileBytes::Status::Refused;
        return -1;
    }
    *status = FileBytes::Status::Refused;
    // Only a regular file is opened at all: opening a device can do things.
    if (!S_ISREG(before.st_mode) || before.st_size > maxBytes) return -1;
    // Without waiting, and judged again once open: it may have been swapped.
    const int fd = ::open(name.constData(), O_RDONLY | O_NONBLOCK | O_NOCTTY | O_CLOEXEC);
    if (fd < 0) return -1;
    struct stat opened {};
    if (::fstat(fd, &opened) != 0 || !S_ISREG(opened.st_mode) || opened.st_size > maxBytes) {
        ::close(fd);
        return -1;
    }
    *status = FileBytes::Status::Ok;
    return fd;
}
#endif

} // namespace

FileBytes ReadWholeFile(const QString& path, qint64 maxBytes) {
    FileBytes result;
#ifdef Q_OS_UNIX
    const int fd = openRegular(path, maxBytes, &result.status);
    if (fd < 0) return result;
    result.status = FileBytes::Status::Refused;
    QByteArray bytes(maxBytes + 1, Qt::Uninitialized);
    qint64 got = 0;
    bool failed = false;
    while (got < bytes.size()) {
        const ssize_t n = ::read(fd, bytes.data() + got, size_t(bytes.size() - got));
        if (n < 0 && errno == EINTR) continue;
        if (n < 0) failed = true;
        if (n <= 0) break;
        got += n;
    }
    if (!failed && got <= maxBytes) {
        bytes.truncate(got);
        result = {FileBytes::Status::Ok, bytes};
    }
    ::close(fd);
#else
    QFile file;
    result.status = OpenRegularFile(path, maxBytes, &file);
    if (result.status != FileBytes::Status::Ok) return result;
    const QByteArray bytes = file.read(maxBytes + 1);
    if (bytes.size() <= maxBytes) result.bytes = bytes;
    else result.status = FileBytes::Status::Refused;
#endif
    return result;
}

FileBytes::Status OpenRegularFile(const QString& path, qint64 maxBytes, QFile* file) {
#ifdef Q_OS_UNIX
    FileBytes::Status status = FileBytes::Status::Missing;
    const int fd = openRegular(path, maxBytes, &status);
    if (fd < 0) return status;
    if (file->open(fd, QIODevice::ReadOnly, QFileDevice::AutoCloseHandle)) return status;
    ::close(fd);
    return FileBytes::Status::Refused;
#else
    const QFileInfo info(path);
    if (!info.exists()) return info.isSymLink() ? FileBytes::Status::Refused : FileBytes::Status::Missing;
    file->setFileName(path);
    if (!info.isFile() || info.size() > maxBytes || !file->open(QIODevice::ReadOnly)) return FileBytes::Status::Refused;
    return FileBytes::Status::Ok;
#endif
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
