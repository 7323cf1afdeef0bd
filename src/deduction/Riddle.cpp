#include "Riddle.h"

#include "audio/Music.h"
#include "cases/CaseModule.h"
#include "platform/Widgets.h"
#include "shell/FrmMain.h"
#include "shell/Loaders.h"

namespace {

const QColor kHighlight(255, 128, 128);

void clearHighlight(FrmMain& f) {
    for (GameLabel* answer : f.lblANS) answer->setForeColor(Qt::white);
}

} // namespace

void EnterRiddle(FrmMain& f) {
    f.picOP->hide();
    f.picRIDDLE->show();
    f.picTYOUSA->hide();
    f.winOPEN->hide();
    f.picSUIRI->hide();
    f.setMenuEnabled(f.menuSAVE, false);
    f.setMenuEnabled(f.menuLOAD, false);
    LoadInto(f, f.picRIDDLE, f.partsFile(QStringLiteral("suiri01.asf")));
    f.picRIDDLE->move(0, 0);
    SelectTrack(f, 9);
    StartRiddle(f);
}

void lblANS_MouseMove(FrmMain& f, int index) {
    clearHighlight(f);
    if (index >= 0 && index < 4) f.lblANS[index]->setForeColor(kHighlight);
}

void lblBASE_MouseMove(FrmMain& f) { clearHighlight(f); }

void lblANS_Click(FrmMain& f, int index) {
    GameState& s = f.st;
    s.gCLICKEDANSWER = index;
    if (HasCaseModule(s.gCASE) && s.gQUESTION >= CaseQuestionCount(f) + 1) {
        if (index == 1) StartRiddle(f);
        else if (index == 0) CloseCase(f);
        return;
    }
    TakeAnswer(f);
    s.gQUESTION += 1;
    ShowQuestion(f);
}

RiddleScreen::RiddleScreen(FrmMain& f) : f_(f) {
    for (int i = 0; i < 4; ++i) {
        QObject::connect(f.lblANS[i], &GameLabel::clicked, &f, [&f, i] { lblANS_Click(f, i); });
        QObject::connect(f.lblANS[i], &GameLabel::mouseMoved, &f, [&f, i] { lblANS_MouseMove(f, i); });
    }
    QObject::connect(f.lblBASE, &GameLabel::mouseMoved, &f, [&f] { lblBASE_MouseMove(f); });
}

QWidget* RiddleScreen::panel() const { return f_.picRIDDLE; }

bool RiddleScreen::choose(int n) {
    if (n < 1 || n > 4 || !shown(f_.lblANS[static_cast<size_t>(n - 1)])) return false;
    lblANS_Click(f_, n - 1);
    return true;
}
