// Feeds arbitrary bytes to the gallery flag reader (the file behind
// ReadPictureFlag) as the content of a flag file on disk. Whatever the file
// holds, the answer is 0 or 1, and the files the game writes read back as
// written.
#include "persistence/FlagFile.h"

#include <QByteArray>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QString>
#include <QTemporaryDir>
#include <cstdint>
#include <cstdlib>

namespace {

const QString& flagPath() {
    // In memory where the system offers it: the file is rewritten for every input.
    static QTemporaryDir dir(QFileInfo(QStringLiteral("/dev/shm")).isDir() ? QStringLiteral("/dev/shm/oxt-fuzz-XXXXXX")
                                                                         : QDir::tempPath() + QStringLiteral("/oxt-fuzz-XXXXXX"));
    static const QString path = QDir(dir.path()).filePath(QStringLiteral("7.asf"));
    return path;
}

void writeFlag(const QByteArray& bytes) {
    QFile file(flagPath());
    if (!file.open(QIODevice::WriteOnly | QIODevice::Truncate) || file.write(bytes) != bytes.size()) std::abort();
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    const QByteArray bytes(reinterpret_cast<const char*>(data), qsizetype(size));
    writeFlag(bytes);
    const int seen = ReadFlagFile(flagPath());
    if (seen != 0 && seen != 1) std::abort();
    // Only a file that says 1 and nothing else of substance reads as seen.
    if (seen == 1 && !bytes.contains('1')) std::abort();
    if (seen == 1 && (bytes.trimmed().size() > 64 || bytes.contains('\0'))) std::abort();
    // What the game writes.
    for (const char* flag : {"0\r\n", "1\r\n"}) {
        writeFlag(flag);
        if (ReadFlagFile(flagPath()) != flag[0] - '0') std::abort();
    }
    return 0;
}
