#pragma once
// Picture loaders and the two layouts of the story window.
#include <QString>
#include <functional>

class FrmMain;
class GameImage;

// Load a file below the program folder into a control; a missing file blanks it.
void LoadInto(FrmMain& f, GameImage* target, const QString& path);

void LoadMainPicture(FrmMain& f);
void LoadRightPortrait(FrmMain& f);
void LoadLeftPortrait(FrmMain& f);
void LoadDeductionMainPicture(FrmMain& f);
void LoadDeductionRightPortrait(FrmMain& f);
void LoadDeductionLeftPortrait(FrmMain& f);

void ShowWindowLayout(FrmMain& f);
void ShowFullScreenLayout(FrmMain& f);
// Binds index i of the controls that the story window (0) and the deduction
// screen (1) share: a click on the message line, its frame or a portrait, or a
// left press on the main picture goes on; a right press on the message line
// or its frame hides the message window.
void BindSharedControls(FrmMain& f, int i, const std::function<void()>& goOn);
// A right click on the message: hides the message window of the story, but
// only while its portrait is hidden, as in a full-screen layout.
void HideMessageWindow(FrmMain& f);
