#pragma once
// The deduction screen and its command bar.
class FrmMain;

void EnterDeductionScreen(FrmMain& f);
// The desk and the two leads: main picture 0006, portraits 1011 and 1001.
void LoadDeductionPictures(FrmMain& f);
// Starts decoding the pictures of the deduction screen that the next confirmed
// week shows, so that the confirmation does not wait for them.
void PrefetchDeductionPictures(FrmMain& f);
void comNEXT_Click(FrmMain& f);
void comTALK_Click(FrmMain& f);
void comSUIRI_Click(FrmMain& f);
void comABOUT_Click(FrmMain& f);
void comHINT_Click(FrmMain& f);
