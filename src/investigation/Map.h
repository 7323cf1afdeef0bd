#pragma once
// The investigation map: a place for each weekday, then the confirmation.
#include "shell/Screen.h"

#include <array>

class FrmMain;
class GameImage;
class GameLabel;
class GamePanel;

void EnterInvestigationMap(FrmMain& f);
void UpdateCalendar(FrmMain& f);
void imgSPOT_Click(FrmMain& f, int index);
// The plan box: YES hides it and runs the week, NO returns to the plan.
void comKAKUNINYES_Click(FrmMain& f);
void comKAKUNINNO_Click(FrmMain& f);
void comKAKUNINYES_MouseMove(FrmMain& f);
void comKAKUNINNO_MouseMove(FrmMain& f);
void Image1_MouseMove(FrmMain& f);

// The map: a click or key 1 to 6 on a place, Y or Return / N or Esc on the plan box.
class MapScreen final : public Screen {
public:
    explicit MapScreen(FrmMain& f);
    QWidget* panel() const override;
    std::vector<KeyUse> keyUses() const override;
    void escape() override;
    bool choose(int n) override;
    bool key(int key) override;

    // The map's controls on picTYOUSA.
    std::array<GameImage*, 6> imgSPOT{};
    GameLabel* lbl01 = nullptr;
    GameLabel* lblMON = nullptr;
    GameLabel* lblTUS = nullptr;
    GameLabel* lblWED = nullptr;
    GameLabel* lblTHR = nullptr;
    GameLabel* lblFRI = nullptr;
    GameLabel* lbl02 = nullptr;
    GameLabel* lbl03 = nullptr;
    GamePanel* picKAKUNIN = nullptr;
    GameImage* Image1 = nullptr;
    GameImage* comKAKUNINYES = nullptr;
    GameImage* comKAKUNINNO = nullptr;

private:
    bool planBoxUp() const;
    FrmMain& f_;
};

// The map screen on a window's frame.
MapScreen& MapOf(const FrmMain& f);
