#pragma once
// One looping background track at a time.
class FrmMain;

void SelectTrack(FrmMain& f, int track);
void StopMusic(FrmMain& f);
void StartMusic(FrmMain& f);
void timBGM_Timer(FrmMain& f);
void menuBGM_Click(FrmMain& f);
