#pragma once
// Ending slideshows.
class FrmMain;

void StartEndingSlides(FrmMain& f, int caseIndex);
void timENDING_Timer(FrmMain& f);
void picEND_Click(FrmMain& f);
