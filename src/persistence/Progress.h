#pragma once
// Gallery flags, the data reset and the settings file.
class FrmMain;

void UnlockPicture(FrmMain& f, int n);
void LockPicture(FrmMain& f, int n);
// 1 when gallery entry n has been seen; a missing or unreadable flag counts as not seen.
int ReadPictureFlag(const FrmMain& f, int n);
void ResetSaveData(FrmMain& f);
