#include "Saves.h"

#include "shell/FrmMain.h"

void SaveSlot(FrmMain&, int) {}
void LoadSlot(FrmMain&, int) {}
void RestoreDeductionScreen(FrmMain&) {}
void menuSAV_Click(FrmMain&, int) {}
void menuLOAD_Click(FrmMain&, int) {}
