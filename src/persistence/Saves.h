#pragma once
// The three save slots.
class FrmMain;

// Writes the slot record of the current state to slot n. A slot that cannot be
// written keeps its old content; the player is told and false is returned.
bool SaveSlot(FrmMain& f, int n);
// Reads slot n into the state and re-enters the saved screen. A slot that
// cannot be read changes nothing; the player is told and false is returned.
bool LoadSlot(FrmMain& f, int n);
// False, after telling the player why, when slot n cannot be loaded.
bool CheckSlotReadable(FrmMain& f, int n);
void RestoreDeductionScreen(FrmMain& f);
void menuSAV_Click(FrmMain& f, int n);
void menuLOAD_Click(FrmMain& f, int n);
