/*
 * Stops and closes the music device, stores whether the BGM item is checked as 255 or 0, and
 * writes the settings file.
 */
#include "WindowClose.h"

#include "persistence/Progress.h"
#include "platform/SoundDevice.h"
#include "shell/FrmMain.h"

#include <QAction>

void Form_Unload(FrmMain& f) {
    SoundDevice& device = f.sv.sound;
    device.stop();
    device.close();
    f.st.gBGMSTATE = f.menuBGM->isChecked() ? 255 : 0;
    WriteSettingsFile(f);
}
