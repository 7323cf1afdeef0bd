#pragma once
class FrmMain;

void BuildTitleText(FrmMain& f);
void ShowTitleCard(FrmMain& f);
void ShowBlankCard(FrmMain& f);
// Takes a card's lock down early: stops timWAIT and opens the story to clicks
// again. Whoever stops or abandons the card's timer calls this, so that the
// lock can never stay shut with nothing left to open it.
void ReleaseCardLock(FrmMain& f);
