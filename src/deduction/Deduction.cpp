#include "Deduction.h"

#include "shell/FrmMain.h"

void EnterDeductionScreen(FrmMain&) {}
void comNEXT_Click(FrmMain&) {}
void comTALK_Click(FrmMain&) {}
void comSUIRI_Click(FrmMain&) {}
void comABOUT_Click(FrmMain&) {}
void comHINT_Click(FrmMain&) {}
