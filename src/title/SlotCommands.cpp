/*
 * Connects the numbered save and load menu items to the slot files. A save asks first, writes slot
 * n and then redraws every slot caption. A load passes several checks before it reads the slot
 * into the state, re-enters the map or deduction screen it was saved on and takes the title down.
 */
#include "SlotCommands.h"

#include "OpeningMenu.h"
#include "audio/Music.h"
#include "deduction/Deduction.h"
#include "investigation/Map.h"
#include "persistence/Saves.h"
#include "platform/Dialogs.h"
#include "platform/Widgets.h"
#include "scenario/TitleCard.h"
#include "platform/Pictures.h"
#include "shell/FrmMain.h"

#include <QAction>

bool LoadSlot(FrmMain& f, int n) {
    if (!ReadSlot(f, n)) return false;
    // Pictures are dropped only after the read succeeds, just before the saved screen is entered
    // again.
    f.sv.pictures.dropAll();
    EnterSavedScreen(f);
    return true;
}

void NoticeSlot(FrmMain& f, const char* key, int n) {
    if (f.ways.notify) f.ways.notify(f.text(key).arg(QChar(0xFF10 + n)));
}

void EnterSavedScreen(FrmMain& f) {
    GameState& s = f.st;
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
}

void menuSAV_Click(FrmMain& f, int n) {
    if (!f.sv.dialogs.askYesNo(f.text("prompt.title"), f.text("prompt.save"))) return;
    if (SaveSlot(f, n)) NoticeSlot(f, "save.noticeSaved", n);
    // From the files, so that a failed save still shows what the slot holds.
    RefreshSlotCaptions(f);
}

void menuLOAD_Click(FrmMain& f, int n) {
    if (n < 1 || n > 3) return;
    // A slot whose menu item carries the empty-slot text is skipped before any dialog is shown.
    if (f.menuLOADn[n]->data().toString() == f.text("slot.emptyMenu")) return;
    if (!CheckSlotReadable(f, n)) return;
    if (!f.sv.dialogs.askYesNo(f.text("prompt.title"), f.text("prompt.load"))) return;
    if (!LoadSlot(f, n)) return;
    f.setMenuEnabled(f.menuTITLE, true);
    RefreshSlotCaptions(f);
    ReleaseCardLock(f);
    f.picTITLE->hide();
    NoticeSlot(f, "save.noticeLoaded", n);
}
