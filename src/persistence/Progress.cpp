#include "Progress.h"

#include "shell/FrmMain.h"

#include <QDir>
#include <QFile>
#include <QSaveFile>

namespace {

QString flagPath(const FrmMain& f, int n) { return f.appFile(QStringLiteral("cgs/%1.asf").arg(n)); }

bool writeFlag(FrmMain& f, int n, int value) {
    QDir().mkpath(f.appFile(QStringLiteral("cgs")));
    QSaveFile file(flagPath(f, n));
    if (!file.open(QIODevice::WriteOnly)) return false;
    file.write(QByteArray::number(value) + "\r\n");
    return file.commit();
}

} // namespace

void UnlockPicture(FrmMain& f, int n) { writeFlag(f, n, 1); }

void LockPicture(FrmMain& f, int n) { writeFlag(f, n, 0); }

int ReadPictureFlag(const FrmMain& f, int n) {
    QFile file(flagPath(f, n));
    if (!file.open(QIODevice::ReadOnly)) return 0;
    return file.read(64).trimmed().toInt() == 1 ? 1 : 0;
}

void ResetSaveData(FrmMain& f) {
    Q_UNUSED(f);
}
