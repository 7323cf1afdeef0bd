// Feeds arbitrary bytes to the slot reader the game uses, ReadSlotFile, as the
// content of a slot file on disk. What it accepts must be exactly what the
// record parser accepts from the part it reads; what it refuses reads as the
// empty record and says why.
#include "persistence/SlotRecord.h"

#include <QByteArray>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QString>
#include <QTemporaryDir>
#include <cstdint>
#include <cstdlib>

namespace {

const QString& slotPath() {
    // In memory where the system offers it: the file is rewritten for every input.
    static QTemporaryDir dir(QFileInfo(QStringLiteral("/dev/shm")).isDir() ? QStringLiteral("/dev/shm/oxt-fuzz-XXXXXX")
                                                                         : QDir::tempPath() + QStringLiteral("/oxt-fuzz-XXXXXX"));
    static const QString path = QDir(dir.path()).filePath(QStringLiteral("dat1.asf"));
    return path;
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    const QByteArray bytes(reinterpret_cast<const char*>(data), qsizetype(size));
    {
        QFile file(slotPath());
        if (!file.open(QIODevice::WriteOnly | QIODevice::Truncate) || file.write(bytes) != bytes.size()) std::abort();
    }
    const SlotFile slot = ReadSlotFile(slotPath());
    // A slot is one short line: the reader refuses a file longer than 4096 bytes whole.
    const std::optional<SlotRecord> parsed = bytes.size() <= 4096 ? SlotRecord::parse(bytes) : std::nullopt;
    switch (slot.status) {
    case SlotFile::Status::Ok:
        if (!parsed || parsed->field != slot.record.field) std::abort();
        break;
    case SlotFile::Status::Unreadable:
        if (parsed || slot.problem.isEmpty()) std::abort();
        if (slot.record.field != SlotRecord::empty().field) std::abort();
        break;
    case SlotFile::Status::Missing:
        std::abort();  // the file is there
    }
    return 0;
}
