#pragma once
// The riddle panel and the verdict.
class FrmMain;

void EnterRiddle(FrmMain& f);
void lblANS_MouseMove(FrmMain& f, int index);
void lblBASE_MouseMove(FrmMain& f);
void lblANS_Click(FrmMain& f, int index);
