#pragma once
// The menu bar's own commands and the window's end.
class FrmMain;

void menuSV_Click(FrmMain& f);
void menuTITLE_Click(FrmMain& f);
// Runs when the window is closed: stops the music and writes the settings file.
void Form_Unload(FrmMain& f);
