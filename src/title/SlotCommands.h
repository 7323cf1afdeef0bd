#pragma once
// The save and load commands of the menu bar and the title: a slot written from
// the game, a slot read back into the screen it was saved on.
class FrmMain;

// Reads slot n into the state and re-enters the saved screen. A slot that
// cannot be read changes nothing; the player is told and false is returned.
bool LoadSlot(FrmMain& f, int n);
void menuSAV_Click(FrmMain& f, int n);
void menuLOAD_Click(FrmMain& f, int n);
