#include "FlagFile.h"

#include "platform/Files.h"

int ReadFlagFile(const QString& path) {
    // The whole file is judged: a flag is one short line, and the number
    // reader would stop at a NUL and overlook whatever follows it.
    const FileBytes file = ReadWholeFile(path, 64);
    if (file.status != FileBytes::Status::Ok || file.bytes.contains('\0')) return 0;
    bool ok = false;
    const int value = file.bytes.trimmed().toInt(&ok);
    return ok && value == 1 ? 1 : 0;
}
