/*
 * Runs the menu bar's quit and return-to-title commands, each only after a yes to its question.
 */
#include "MenuBar.h"

#include "OpeningMenu.h"
#include "platform/Dialogs.h"
#include "shell/FrmMain.h"

#include <QCoreApplication>

void menuSV_Click(FrmMain& f) {
    if (!f.sv.dialogs.askYesNo(f.text("prompt.title"), f.text("prompt.quit"))) return;
    // If no quit way is set, the event loop exits with code 0.
    if (f.ways.quit) f.ways.quit();
    else QCoreApplication::exit(0);
}

void menuTITLE_Click(FrmMain& f) {
    if (!f.sv.dialogs.askYesNo(f.text("prompt.title"), f.text("prompt.returnToTitle"))) return;
    ReturnToTitle(f, TitleReturn::FromMenu);
}
