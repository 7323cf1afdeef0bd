#pragma once
// The deduction screen and its command bar.
class FrmMain;
class QString;

void EnterDeductionScreen(FrmMain& f);
// The desk and the two leads: main picture 0006, portraits 1011 and 1001.
void LoadDeductionPictures(FrmMain& f);
// Starts decoding the pictures of the deduction screen that the next confirmed
// week shows, so that the confirmation does not wait for them.
void PrefetchDeductionPictures(FrmMain& f);
void comNEXT_Click(FrmMain& f);
void comTALK_Click(FrmMain& f);
void comSUIRI_Click(FrmMain& f);
void comABOUT_Click(FrmMain& f);
void comHINT_Click(FrmMain& f);
// The first click after the week's playback: strips away, command bar in.
void AcknowledgeWeek(FrmMain& f);
// The screen as a loaded slot of the deduction phase shows it: results
// acknowledged, the command bar up.
void RestoreDeductionScreen(FrmMain& f);
// Clicks on index 1 of the shared controls and on the deduction background.
void DeductionClick(FrmMain& f);
// The continue switch: the talk's next line, or the week's acknowledgement.
void Click_Suiri_Click(FrmMain& f);
// The briefing or the hints found so far on the notebook page, and the talk's
// next line on the message; nothing for a case without a module.
void ShowBriefing(FrmMain& f);
void ShowHints(FrmMain& f);
void TalkStep(FrmMain& f);

// Which page of the notebook the deduction screen shows.
enum class NotebookShown { None, Briefing, Hints };
// The deduction screen as it stood: entered and restored as a loaded slot
// shows it, then the page opened and the talk taken to the line it showed, by
// the commands themselves. topic and line are gTALKTOPIC and gTALKLINE; a talk
// under way has shown line 1 or later. The message gets its caption last.
void ReturnToDesk(FrmMain& f, NotebookShown page, int topic, bool talking, int line, const QString& message);

#include "shell/Screen.h"

#include <array>

class GameImage;
class GameLabel;
class GamePanel;

// The deduction screen: a click goes on with the talk or acknowledges the
// week; keys 1 to 5 are the commands of the bar from top to bottom (ABOUT,
// HINT, NEXT, SUIRI, TALK) while it is shown.
class DeductionScreen final : public Screen {
public:
    explicit DeductionScreen(FrmMain& f);
    QWidget* panel() const override;
    std::vector<KeyUse> keyUses() const override;
    void advance() override;
    void escape() override;
    bool choose(int n) override;
    std::optional<QPointF> waitPlace() const override;
    const GameLabel* autoLine() const override;
    std::vector<QWidget*> textWindow() const override;

    // The command bar, the continue switch, the notebook page (header and
    // text) and the week's five result strips on picSUIRI. The message, its
    // frame, the main picture and the portraits are index 1 of the frame's
    // shared controls.
    GameImage* comABOUT = nullptr;
    GameImage* comHINT = nullptr;
    GameImage* comNEXT = nullptr;
    GameImage* comSUIRI = nullptr;
    GameImage* comTALK = nullptr;
    GameImage* Click_Suiri = nullptr;
    GameLabel* lblHINTA = nullptr;
    GameLabel* lblHINT = nullptr;
    std::array<GamePanel*, 6> ani{};      // ani1..ani5 (index 1..5): strip windows
    std::array<GameImage*, 6> aniStrip{}; // ani10..ani50 (index 1..5): the strips
    NotebookShown page() const;
    bool hintsOnPage = false;  // the last page opened

private:
    FrmMain& f_;
};

// The deduction screen on a window's frame.
DeductionScreen& DeductionOf(const FrmMain& f);
