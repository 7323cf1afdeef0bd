#pragma once
// The investigation map: a place for each weekday, then the confirmation.
class FrmMain;

void EnterInvestigationMap(FrmMain& f);
void UpdateCalendar(FrmMain& f);
void imgSPOT_Click(FrmMain& f, int index);
void comKAKUNINNO_Click(FrmMain& f);
void comKAKUNINYES_MouseMove(FrmMain& f);
void comKAKUNINNO_MouseMove(FrmMain& f);
void Image1_MouseMove(FrmMain& f);

#include "shell/Screen.h"

// The map: a click or key 1 to 6 on a place, Y or Return / N or Esc on the plan box.
class MapScreen final : public Screen {
public:
    explicit MapScreen(FrmMain& f);
    QWidget* panel() const override;
    void escape() override;
    bool choose(int n) override;
    bool key(int key) override;

private:
    bool planBoxUp() const;
    FrmMain& f_;
};
