#pragma once
// The menu bar's own commands.
class FrmMain;

// Quit after the confirmation (the window ends without its close: see window/WindowClose.h).
void menuSV_Click(FrmMain& f);
void menuTITLE_Click(FrmMain& f);
