#pragma once
// The riddle panel and the verdict.
#include <array>

class FrmMain;

void EnterRiddle(FrmMain& f);
void lblANS_MouseMove(FrmMain& f, int index);
void lblBASE_MouseMove(FrmMain& f);
void lblANS_Click(FrmMain& f, int index);
// The riddle from its first question; the question of gQUESTION; the answer
// clicked (gCLICKEDANSWER) recorded in its blank. Nothing without a module.
void StartRiddle(FrmMain& f);
void ShowQuestion(FrmMain& f);
void TakeAnswer(FrmMain& f);
// The riddle entered afresh and answered again, question by question, up to
// `question`: answers[q - 1] is the answer (1..4) chosen for question q.
void ReturnToQuestion(FrmMain& f, int question, const std::array<int, 10>& answers);

#include "shell/Screen.h"

#include <array>

class GameLabel;

// The riddle: a click or key 1 to 4 on a shown answer.
class RiddleScreen final : public Screen {
public:
    explicit RiddleScreen(FrmMain& f);
    QWidget* panel() const override;
    std::vector<KeyUse> keyUses() const override;
    bool choose(int n) override;

    // The riddle's controls on picRIDDLE: title, body with its blanks, the
    // question and its four answers, the area under them, the related hints
    // and the line that says how to answer.
    GameLabel* lblDAIMEI = nullptr;
    GameLabel* lblHONBUN = nullptr;
    GameLabel* lblSITUMON = nullptr;
    std::array<GameLabel*, 4> lblANS{};
    GameLabel* lblBASE = nullptr;
    GameLabel* lblKANREN = nullptr;
    GameLabel* Label2 = nullptr;

private:
    FrmMain& f_;
};

// The riddle panel on a window's frame.
RiddleScreen& RiddleOf(const FrmMain& f);
