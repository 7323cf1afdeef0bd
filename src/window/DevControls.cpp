/*
 * Developer buttons that unlock pictures 1 to 46, set hint flags 1 to 15, or put the state at a
 * fixed case, step and story mode.
 */
#include "DevControls.h"

#include "persistence/Progress.h"
#include "shell/FrmMain.h"

void comALL0_Click(FrmMain& f) {
    for (int n = 1; n <= 46; ++n) UnlockPicture(f, n);
}

void comALLHINT_Click(FrmMain& f) {
    for (int n = 1; n <= 15; ++n) f.st.gHINTFLAG[n] = 1;
}

void Command1_Click(FrmMain& f) {
    GameState& s = f.st;
    s.gCASE = 7;
    s.gSTEP = 168;
    s.gMODE = Mode::Story;
}

void Command2_Click(FrmMain& f) {
    GameState& s = f.st;
    s.gCASE = 6;
    s.gSTEP = 267;
    s.gROUTE = 1;
    s.gMODE = Mode::Story;
}
