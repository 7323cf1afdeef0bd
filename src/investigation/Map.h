#pragma once
// The investigation map: a place for each weekday, then the confirmation.
class FrmMain;

void EnterInvestigationMap(FrmMain& f);
void UpdateCalendar(FrmMain& f);
void imgSPOT_Click(FrmMain& f, int index);
void comKAKUNINNO_Click(FrmMain& f);
void comKAKUNINYES_MouseMove(FrmMain& f);
void comKAKUNINNO_MouseMove(FrmMain& f);
void Image1_MouseMove(FrmMain& f);
