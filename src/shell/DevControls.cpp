/*
 * Click handlers for the developer buttons; each one takes the frame and leaves it unchanged.
 */
#include "DevControls.h"

#include "shell/FrmMain.h"

void comALL0_Click(FrmMain&) {}
void comALLHINT_Click(FrmMain&) {}
void Command1_Click(FrmMain&) {}
void Command2_Click(FrmMain&) {}
