#include "Saves.h"

#include "AtomicWrite.h"
#include "SlotRecord.h"
#include "audio/Music.h"
#include "deduction/Deduction.h"
#include "investigation/Map.h"
#include "platform/Clock.h"
#include "platform/Dialogs.h"
#include "platform/Widgets.h"
#include "scenario/ScriptRunner.h"
#include "scenario/TitleCard.h"
#include "shell/FrmMain.h"
#include "shell/Loaders.h"
#include "title/OpeningMenu.h"

#include <QAction>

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
    if (WriteWholeFile(f.slotFile(n), SlotRecord::fromState(f.st).toText())) return true;
    tell(f, "save.writeFailed", n);
    return false;
}

bool CheckSlotReadable(FrmMain& f, int n) {
    if (validSlot(n) && ReadSlotFile(f.slotFile(n)).status != SlotFile::Status::Unreadable) return true;
    tell(f, "save.loadRefused", n);
    return false;
}

bool LoadSlot(FrmMain& f, int n) {
    // The record is read and checked before anything changes; a missing file
    // reads as the empty record.
    const SlotFile slot = ReadSlotFile(f.slotFile(n));
    if (!validSlot(n) || slot.status == SlotFile::Status::Unreadable) {
        tell(f, "save.loadRefused", n);
        return false;
    }
    GameState& s = f.st;
    ResetCaseState(f);
    slot.record.toState(s);
    if (s.gMODE == Mode::Map) {
        EnterInvestigationMap(f);
        s.gBGMNO = 4;
        StopMusic(f);
        StartMusic(f);
    }
    if (s.gMODE == Mode::Deduction) {
        EnterDeductionScreen(f);
        RestoreDeductionScreen(f);
    }
    return true;
}

void RestoreDeductionScreen(FrmMain& f) {
    GameState& s = f.st;
    for (int k = 1; k <= 5; ++k) f.ani[k]->hide();
    s.gBGMNO = 7;
    StopMusic(f);
    s.gRESULTSHOWN = static_cast<qint16>(s.gRESULTSHOWN + 1);
    StartMusic(f);
    f.Click_Suiri->setEnabled(false);
    for (QWidget* w : {f.comTALK, f.comABOUT, f.comNEXT, f.comHINT, f.comSUIRI}) w->show();
    f.lblMAIN[1]->setCaption(f.text("save.restoredLine"));
    LoadDeductionPictures(f);
}

void menuSAV_Click(FrmMain& f, int n) {
    if (!f.sv.dialogs.askYesNo(f.text("prompt.title"), f.text("prompt.save"))) return;
    SaveSlot(f, n);
    // From the files, so that a failed save still shows what the slot holds.
    RefreshSlotCaptions(f);
}

void menuLOAD_Click(FrmMain& f, int n) {
    if (!validSlot(n)) return;
    if (f.menuLOADn[n]->data().toString() == f.text("slot.emptyMenu")) return;
    if (!CheckSlotReadable(f, n)) return;
    if (!f.sv.dialogs.askYesNo(f.text("prompt.title"), f.text("prompt.load"))) return;
    if (!LoadSlot(f, n)) return;
    f.setMenuEnabled(f.menuTITLE, true);
    RefreshSlotCaptions(f);
    ReleaseCardLock(f);
    f.picTITLE->hide();
}
