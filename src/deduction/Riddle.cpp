#include "Riddle.h"

#include "shell/FrmMain.h"

void EnterRiddle(FrmMain&) {}
void lblANS_MouseMove(FrmMain&, int) {}
void lblBASE_MouseMove(FrmMain&) {}
void lblANS_Click(FrmMain&, int) {}
