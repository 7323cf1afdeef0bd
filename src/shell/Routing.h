#pragma once
// Where clicks go: the script dispatcher, the deduction screen's routing, the
// message window and the click lock.
class FrmMain;

void ScriptDispatcher(FrmMain& f);
void HideMessageWindow(FrmMain& f);
void timWAIT_Timer(FrmMain& f);
// Clicks on index 1 of the shared controls and on the deduction background.
void DeductionClick(FrmMain& f);
void Click_Suiri_Click(FrmMain& f);
