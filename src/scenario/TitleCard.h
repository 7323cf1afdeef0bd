#pragma once
#include "shell/Screen.h"

class FrmMain;
class GameLabel;
class QString;

void BuildTitleText(FrmMain& f);
void ShowTitleCard(FrmMain& f);
void ShowBlankCard(FrmMain& f);
// Raises the card with this caption and leaves the story's click lock alone.
void ShowCardCaption(FrmMain& f, const QString& caption);
// Takes a card's lock down early: stops timWAIT and opens the story to clicks
// again. Whoever stops or abandons the card's timer calls this, so that the
// lock can never stay shut with nothing left to open it.
void ReleaseCardLock(FrmMain& f);

// The episode title card and the blank card, over the story window: a click
// on them goes on with the story once the card's lock is open.
class CardScreen final : public Screen {
public:
    explicit CardScreen(FrmMain& f);
    QWidget* panel() const override;
    void advance() override;
    std::optional<QPointF> waitPlace() const override;
    std::optional<StoryStep> skipStep() const override;
    void skipOver() override;
    std::vector<KeyUse> keyUses() const override;

    // The card's caption.
    GameLabel* lblTITLE = nullptr;

private:
    FrmMain& f_;
};

// The card screen on a window's frame.
CardScreen& CardOf(const FrmMain& f);
