#pragma once
// The riddle panel and the verdict.
class FrmMain;

void EnterRiddle(FrmMain& f);
void lblANS_MouseMove(FrmMain& f, int index);
void lblBASE_MouseMove(FrmMain& f);
void lblANS_Click(FrmMain& f, int index);

#include "shell/Screen.h"

// The riddle: a click or key 1 to 4 on a shown answer.
class RiddleScreen final : public Screen {
public:
    explicit RiddleScreen(FrmMain& f);
    QWidget* panel() const override;
    std::vector<KeyUse> keyUses() const override;
    bool choose(int n) override;

private:
    FrmMain& f_;
};
