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
