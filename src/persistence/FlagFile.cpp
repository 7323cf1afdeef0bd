#include "FlagFile.h"

#include <QFile>
#include <QFileInfo>

int ReadFlagFile(const QString& path) {
    QFile file(path);
    if (!QFileInfo(path).isFile() || !file.open(QIODevice::ReadOnly)) return 0;
    // The whole file is judged: a flag is one short line, and the number
    // reader would stop at a NUL and overlook whatever follows it.
    const QByteArray text = file.read(65);
    if (text.size() > 64 || text.contains('\0')) return 0;
    bool ok = false;
    const int value = text.trimmed().toInt(&ok);
    return ok && value == 1 ? 1 : 0;
}
