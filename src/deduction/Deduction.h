#pragma once
// The deduction screen and its command bar.
class FrmMain;

void EnterDeductionScreen(FrmMain& f);
void comNEXT_Click(FrmMain& f);
void comTALK_Click(FrmMain& f);
void comSUIRI_Click(FrmMain& f);
void comABOUT_Click(FrmMain& f);
void comHINT_Click(FrmMain& f);
