#pragma once
// The save and load commands of the menu bar and the title: a slot written from
// the game, a slot read back into the screen it was saved on.
class FrmMain;

// Reads slot n into the state and re-enters the saved screen. A slot that
// cannot be read changes nothing; the player is told and false is returned.
bool LoadSlot(FrmMain& f, int n);
// Re-enters the screen that the slot fields in the state were saved on.
void EnterSavedScreen(FrmMain& f);
// Tells the player, briefly, that slot n was written or read.
void NoticeSlot(FrmMain& f, const char* key, int n);
void menuSAV_Click(FrmMain& f, int n);
void menuLOAD_Click(FrmMain& f, int n);
