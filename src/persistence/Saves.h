#pragma once
// The three save slots.
class FrmMain;

void SaveSlot(FrmMain& f, int n);
void LoadSlot(FrmMain& f, int n);
void RestoreDeductionScreen(FrmMain& f);
void menuSAV_Click(FrmMain& f, int n);
void menuLOAD_Click(FrmMain& f, int n);
