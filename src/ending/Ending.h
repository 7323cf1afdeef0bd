#pragma once
// Ending slideshows.
class FrmMain;

void StartEndingSlides(FrmMain& f, int caseIndex);
void timENDING_Timer(FrmMain& f);
void picEND_Click(FrmMain& f);

#include "shell/Screen.h"

// The slideshow: a click on the last slide returns to the title.
class EndingScreen final : public Screen {
public:
    explicit EndingScreen(FrmMain& f);
    QWidget* panel() const override;
    std::vector<KeyUse> keyUses() const override;
    void advance() override;
    std::optional<QPointF> waitPlace() const override;

private:
    FrmMain& f_;
};
