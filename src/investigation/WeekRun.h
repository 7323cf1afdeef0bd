#pragma once
// Running a confirmed week and playing it back on the deduction screen.
class FrmMain;

void comKAKUNINYES_Click(FrmMain& f);
// One tick of the result strip of weekday k (1..5).
void StripTimer(FrmMain& f, int k);
// The first click after the playback: strips away, command bar in.
void AcknowledgeWeek(FrmMain& f);
