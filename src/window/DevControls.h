#pragma once
// Test buttons placed outside the visible scene.
class FrmMain;

void comALL0_Click(FrmMain& f);
void comALLHINT_Click(FrmMain& f);
void Command1_Click(FrmMain& f);
void Command2_Click(FrmMain& f);
