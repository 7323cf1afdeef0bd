/*
 * Keeps each gallery flag as one small file, and writes flags, slots and the settings through
 * WriteWholeFile, so a failed write leaves the old file in place. Unlocking reports a failed write
 * only once, using a property on the window that the next successful flag write clears. The reset
 * writes empty records to the three slots, locks every flag and removes the quick save and the
 * kept game, then shows one notice if anything failed. RemoveInterruptedWrites gathers every
 * target path so that each folder is listed only once.
 */
#include "Progress.h"

#include "platform/Files.h"
#include "FlagFile.h"
#include "SceneSnapshot.h"
#include "SlotRecord.h"
#include "platform/Dialogs.h"
#include "shell/FrmMain.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>

namespace {

constexpr int kGalleryEntries = 46;
// Set on the window while flag writes fail, so that the player hears of it once.
constexpr char kFlagWarned[] = "oxtFlagWriteWarned";

// Entry n lives at cgs/<n>.asf under the record folder; entry 7, for example, is cgs/7.asf.
QString flagPath(const FrmMain& f, int n) { return f.recordFile(QStringLiteral("cgs/%1.asf").arg(n)); }

bool validEntry(int n) { return n >= 1 && n <= kGalleryEntries; }

bool writeFlag(FrmMain& f, int n, int value) {
    // The cgs folder is made first, so the first flag written into a fresh record folder has
    // somewhere to go.
    QDir().mkpath(f.recordFile(QStringLiteral("cgs")));
    return WriteWholeFile(flagPath(f, n), QByteArray::number(value) + "\r\n");
}

void inform(FrmMain& f, const char* key) { f.sv.dialogs.inform(f.text("save.noticeTitle"), f.text(key)); }

} // namespace

void UnlockPicture(FrmMain& f, int n) {
    if (!validEntry(n)) return;
    if (writeFlag(f, n, 1)) {
        f.setProperty(kFlagWarned, false);
        return;
    }
    // Already warned: stay quiet until a flag write succeeds and clears the property.
    if (f.property(kFlagWarned).toBool()) return;
    f.setProperty(kFlagWarned, true);
    inform(f, "save.flagWriteFailed");
}

bool LockPicture(FrmMain& f, int n) { return validEntry(n) && writeFlag(f, n, 0); }

int ReadPictureFlag(const FrmMain& f, int n) { return validEntry(n) ? ReadFlagFile(flagPath(f, n)) : 0; }

void ResetSaveData(FrmMain& f) {
    bool allWritten = true;
    const QByteArray empty = SlotRecord::empty().toText();
    // The write comes before "&& allWritten" so that it still runs after an earlier failure; the
    // other order would stop at the first failure and skip the remaining files.
    for (int n = 1; n <= 3; ++n) allWritten = WriteWholeFile(SlotFileIn(f.sv.workDir, n), empty) && allWritten;
    for (int n = 1; n <= kGalleryEntries; ++n) allWritten = LockPicture(f, n) && allWritten;
    // The quick save and the game kept for the next start hold a game too.
    for (const QString& scene : {QuickSaveFileIn(f.sv.workDir), ResumeFileIn(f.sv.workDir)}) {
        const QFileInfo there(scene);
        // A link that leads nowhere reports exists() as false, so isSymLink() is tested as well
        // and the link itself is removed.
        if (there.exists() || there.isSymLink()) allWritten = QFile::remove(scene) && allWritten;
    }
    emit f.saveDataErased();
    if (!allWritten) inform(f, "save.resetFailed");
}

bool WriteSettingsFile(FrmMain& f) {
    if (WriteWholeFile(f.recordFile(QStringLiteral("conf.asf")), QByteArray::number(f.st.gBGMSTATE) + "\r\n"))
        return true;
    inform(f, "save.settingsWriteFailed");
    return false;
}

void RemoveInterruptedWrites(FrmMain& f) {
    // One listing of each folder: the flags alone are 46 files in one folder.
    QStringList targets;
    for (int n = 1; n <= 3; ++n) targets << SlotFileIn(f.sv.workDir, n);
    targets << QuickSaveFileIn(f.sv.workDir) << ResumeFileIn(f.sv.workDir);
    for (int n = 1; n <= kGalleryEntries; ++n) targets << flagPath(f, n);
    targets << f.recordFile(QStringLiteral("conf.asf"));
    if (!f.sv.userSettings.isEmpty()) targets << f.sv.userSettings;
    RemoveStaleWrites(targets);
}
