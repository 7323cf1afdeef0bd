#pragma once
class FrmMain;

void BuildTitleText(FrmMain& f);
void ShowTitleCard(FrmMain& f);
void ShowBlankCard(FrmMain& f);
