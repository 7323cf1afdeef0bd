#include "MenuBar.h"

#include "OpeningMenu.h"
#include "persistence/Progress.h"
#include "platform/Dialogs.h"
#include "platform/SoundDevice.h"
#include "shell/FrmMain.h"

#include <QAction>
#include <QCoreApplication>

namespace {

// Set when the quit command ends the program: the close handler then does nothing.
constexpr char kQuitting[] = "oxtQuitting";

} // namespace

void menuSV_Click(FrmMain& f) {
    if (!f.sv.dialogs.askYesNo(f.text("prompt.title"), f.text("prompt.quit"))) return;
    // Quitting leaves the music device and conf.asf alone; the player's own
    // settings (the window's size among them) are kept as at a close.
    f.setProperty(kQuitting, true);
    if (f.ways.storeSettings) f.ways.storeSettings();
    if (f.sv.endProgram) f.sv.endProgram();
    else QCoreApplication::exit(0);
}

void menuTITLE_Click(FrmMain& f) {
    if (!f.sv.dialogs.askYesNo(f.text("prompt.title"), f.text("prompt.returnToTitle"))) return;
    ReturnToTitle(f, TitleReturn::FromMenu);
}

void Form_Unload(FrmMain& f) {
    if (f.property(kQuitting).toBool()) return;
    SoundDevice& device = f.sv.sound;
    device.stop();
    device.close();
    f.st.gBGMSTATE = f.menuBGM->isChecked() ? 255 : 0;
    WriteSettingsFile(f);
}
