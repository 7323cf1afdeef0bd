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

namespace {

void createRiddle(FrmMain& f) {
    f.lblBASE = NewLabel(f.picRIDDLE, 48, 296, 369, 193);
    f.lblDAIMEI = NewLabel(f.picRIDDLE, 56, 48, 713, 49);
    f.lblDAIMEI->setFontFace(QStringLiteral("VoskLchr9"), 18, true);
    f.lblHONBUN = NewLabel(f.picRIDDLE, 88, 96, 681, 177);
    f.lblHONBUN->setFontFace(QStringLiteral("VoskLchr9"), 11.25);
    f.lblSITUMON = NewLabel(f.picRIDDLE, 88, 312, 321, 33);
    f.lblSITUMON->setFontFace(QStringLiteral("VoskLchrFont15x"), 11.25, true);
    static const int kWidth[4] = {225, 233, 241, 257};
    for (int i = 0; i < 4; ++i) {
        f.lblANS[i] = NewLabel(f.picRIDDLE, 104, 336 + 24 * i, kWidth[i], 25);
        f.lblANS[i]->setOpaque(Qt::black);
        f.lblANS[i]->setWordWrap(false);
        f.lblANS[i]->setCursor(Qt::PointingHandCursor);
    }
    f.lblKANREN = NewLabel(f.picRIDDLE, 144, 488, 537, 81);
    f.lblKANREN->setFontSize(8.5);
    f.Label2 = NewLabel(f.picRIDDLE, 520, 416, 193, 25);
    f.Label2->setWordWrap(false);
    f.Label2->setFontSize(8);
    f.Label2->setCaption(f.text("riddle.howTo"));
}

} // namespace

RiddleScreen::RiddleScreen(FrmMain& f) : f_(f) {
    createRiddle(f);
    for (int i = 0; i < 4; ++i) {
        QObject::connect(f.lblANS[i], &GameLabel::clicked, &f, [&f, i] { lblANS_Click(f, i); });
        QObject::connect(f.lblANS[i], &GameLabel::mouseMoved, &f, [&f, i] { lblANS_MouseMove(f, i); });
    }
    QObject::connect(f.lblBASE, &GameLabel::mouseMoved, &f, [&f] { lblBASE_MouseMove(f); });
}

QWidget* RiddleScreen::panel() const { return f_.picRIDDLE; }

std::vector<Screen::KeyUse> RiddleScreen::keyUses() const {
    std::vector<KeyUse> uses;
    for (int n = 1; n <= 4; ++n)
        if (shown(f_.lblANS[static_cast<size_t>(n - 1)])) uses.push_back({KeyUse::Numbers, {n}, f_.text("keys.answer").arg(n)});
    return uses;
}

bool RiddleScreen::choose(int n) {
    if (n < 1 || n > 4 || !shown(f_.lblANS[static_cast<size_t>(n - 1)])) return false;
    lblANS_Click(f_, n - 1);
    return true;
}
