#pragma once
// The three save slots.
class FrmMain;

// Writes the slot record of the current state to slot n. A slot that cannot be
// written keeps its old content; the player is told and false is returned.
bool SaveSlot(FrmMain& f, int n);
// Reads slot n into the state: the case's hints and visits are cleared, then
// the slot fields set. A slot that cannot be read changes nothing; the player
// is told and false is returned. Re-entering the saved screen is LoadSlot's
// (title/SlotCommands.h).
bool ReadSlot(FrmMain& f, int n);
// False, after telling the player why, when slot n cannot be loaded.
bool CheckSlotReadable(FrmMain& f, int n);
