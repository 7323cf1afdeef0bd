#pragma once
class FrmMain;

void BuildTitleText(FrmMain& f);
void ShowTitleCard(FrmMain& f);
void ShowBlankCard(FrmMain& f);
// Takes a card's lock down early: stops timWAIT and opens the story to clicks
// again. Whoever stops or abandons the card's timer calls this, so that the
// lock can never stay shut with nothing left to open it.
void ReleaseCardLock(FrmMain& f);

#include "shell/Screen.h"

// The episode title card and the blank card, over the story window: a click
// on them goes on with the story once the card's lock is open.
class CardScreen final : public Screen {
public:
    explicit CardScreen(FrmMain& f);
    QWidget* panel() const override;
    void advance() override;
    std::optional<QPointF> waitPlace() const override;

private:
    FrmMain& f_;
};
