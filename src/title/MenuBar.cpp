#include "MenuBar.h"

#include "shell/FrmMain.h"

void menuSV_Click(FrmMain&) {}
void menuTITLE_Click(FrmMain&) {}
void Form_Unload(FrmMain&) {}
