#pragma once
// Running a confirmed week and playing it back on the deduction screen.
class FrmMain;

// The week the player confirmed: the deduction screen comes up and the
// week's results play back on it.
void RunConfirmedWeek(FrmMain& f);
// One tick of the result strip of weekday k (1..5).
void StripTimer(FrmMain& f, int k);
