#pragma once
// The story window: every story click reaches the script dispatcher, a right
// click hides the message window (shell/Loaders.h), and the cards' click lock
// opens again here.
#include "shell/Screen.h"

class FrmMain;
class GameImage;

void ScriptDispatcher(FrmMain& f);
void timWAIT_Timer(FrmMain& f);
// True when a story click would run a step (or start the ending slides).
bool StoryWouldGoOn(const FrmMain& f);
// The story step the next story click runs, whether or not a card's lock
// holds it back just now.
std::optional<Screen::StoryStep> NextStoryStep(const FrmMain& f);

class StoryScreen final : public Screen {
public:
    explicit StoryScreen(FrmMain& f);
    QWidget* panel() const override;
    void advance() override;
    void escape() override;
    std::optional<QPointF> waitPlace() const override;
    const GameLabel* autoLine() const override;
    std::optional<StoryStep> skipStep() const override;
    std::vector<QWidget*> textWindow() const override;
    std::vector<KeyUse> keyUses() const override;

    // The click area over the story picture; a click on it runs the story on.
    GameImage* ClickMAP = nullptr;

private:
    FrmMain& f_;
};
