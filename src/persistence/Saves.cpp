#include "Saves.h"

#include "platform/Files.h"
#include "SlotRecord.h"
#include "platform/Dialogs.h"
#include "shell/FrmMain.h"

namespace {

// Slot numbers as the captions write them.
QString slotDigit(int n) { return QString(QChar(0xFF10 + n)); }

void tell(FrmMain& f, const char* key, int n) {
    f.sv.dialogs.inform(f.text("save.noticeTitle"), f.text(key).arg(slotDigit(n)));
}

bool validSlot(int n) { return n >= 1 && n <= 3; }

} // namespace

bool SaveSlot(FrmMain& f, int n) {
    if (!validSlot(n)) return false;
    if (WriteWholeFile(SlotFileIn(f.sv.workDir, n), SlotRecord::fromState(f.st).toText())) return true;
    tell(f, "save.writeFailed", n);
    return false;
}

bool CheckSlotReadable(FrmMain& f, int n) {
    if (validSlot(n) && ReadSlotFile(SlotFileIn(f.sv.workDir, n)).status != SlotFile::Status::Unreadable) return true;
    tell(f, "save.loadRefused", n);
    return false;
}

bool ReadSlot(FrmMain& f, int n) {
    // The record is read and checked before anything changes; a missing file
    // reads as the empty record.
    const SlotFile slot = ReadSlotFile(SlotFileIn(f.sv.workDir, n));
    if (!validSlot(n) || slot.status == SlotFile::Status::Unreadable) {
        tell(f, "save.loadRefused", n);
        return false;
    }
    ClearCaseState(f.st);
    slot.record.toState(f.st);
    return true;
}
