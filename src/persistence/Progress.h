#pragma once
// Gallery flags, the data reset and the settings file.
class FrmMain;

// Records gallery entry n (1..46) as seen. A flag that cannot be written is
// reported to the player, once until a flag is written again.
void UnlockPicture(FrmMain& f, int n);
// Records gallery entry n as not seen; false when the flag could not be written
// (the data reset reports it once for all files).
bool LockPicture(FrmMain& f, int n);
// 1 when gallery entry n has been seen; a missing or unreadable flag counts as not seen.
int ReadPictureFlag(const FrmMain& f, int n);
// Empties the three slots, clears every gallery flag and removes the quick
// save and the game kept for the next start. Files that cannot be written or
// removed keep their old content and are reported to the player.
void ResetSaveData(FrmMain& f);
// Writes gBGMSTATE to conf.asf beside the gallery flags; false (after telling the
// player) when it could not be written.
bool WriteSettingsFile(FrmMain& f);
// Removes what interrupted writes left beside the slots, the gallery flags and
// the settings file (temporary files of our own naming only).
void RemoveInterruptedWrites(FrmMain& f);
