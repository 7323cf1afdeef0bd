#include "Map.h"

#include "WeekRun.h"

#include "cases/CaseModule.h"
#include "deduction/Deduction.h"
#include "platform/Clock.h"
#include "platform/Widgets.h"
#include "content/Content.h"
#include "shell/FrmMain.h"
#include "shell/Loaders.h"

namespace {

// Name of a spot in the day labels (spot 1..6).
QString spotName(const FrmMain& f, int spot) {
    if (spot < 1 || spot > 6) return QString();
    return f.ct.texts.value(QStringLiteral("map.spot%1").arg(spot));
}

void copyVisitsToPlan(GameState& s) {
    for (int spot = 1; spot <= 6; ++spot) s.gPLANVISIT[spot] = s.gVISIT[spot];
}

} // namespace

void EnterInvestigationMap(FrmMain& f) {
    GameState& s = f.st;
    PrefetchDeductionPictures(f);
    f.picOP->hide();
    f.setMenuEnabled(f.menuSAVE, true);
    f.setMenuEnabled(f.menuLOAD, true);
    f.picTYOUSA->move(0, 0);
    f.picTYOUSA->show();
    f.winOPEN->hide();
    f.picSUIRI->hide();
    f.picRIDDLE->hide();

    LoadInto(f, f.picTYOUSA, f.dataPicture(QStringLiteral("8007")));
    LoadInto(f, f.picKAKUNIN, f.partsFile(QStringLiteral("but030.asf")));

    UpdateCalendar(f);
    f.lbl01->setCaption(f.text("map.date").arg(s.gYEAR + 1).arg(s.gMONTH + 1).arg(s.gWEEK + 1) +
                        f.text("map.dateEnding"));

    f.lblMON->setCaption(f.text("map.promptMonday"));
    f.lblMON->show();
    for (GameLabel* day : {f.lblTUS, f.lblWED, f.lblTHR, f.lblFRI}) day->hide();

    s.gDAYNO = 1;
    f.picKAKUNIN->hide();

    copyVisitsToPlan(s);

    if (HasCaseModule(s.gCASE)) {
        if (const CaseData* c = f.ct.cases.find(s.gCASE)) {
            f.lbl02->setCaption(c->mapTitle);
            f.lbl03->setCaption(f.text("map.hintCounterPrefix") +
                                f.text("map.hintCounter").arg(int(s.gHINTCOUNT)).arg(c->hintTotal));
        }
    }

    for (int k = 1; k <= 5; ++k) s.gHINTHIT[k] = QStringLiteral("no");
}

void UpdateCalendar(FrmMain& f) {
    GameState& s = f.st;
    const int w = s.gWEEKNO;
    s.gYEAR = w / 48;
    s.gMONTH = w / 4 - 12 * s.gYEAR;
    s.gWEEK = w - 4 * (w / 4);
}

void imgSPOT_Click(FrmMain& f, int index) {
    GameState& s = f.st;
    s.gSPOTNO = quint8(index + 1);
    if (s.gDAYNO == 6) return;

    const int spot = s.gSPOTNO;
    s.gPLANVISIT[spot] += 1;
    const QString entry = f.text("map.entry").arg(spotName(f, spot), QString::number(s.gPLANVISIT[spot])) +
                          f.text("map.entryEnding");

    switch (s.gDAYNO) {
    case 1:
        s.gDAYSPOT[1] = spot;
        PrefetchMondayStrips(f);
        f.lblMON->setCaption(f.text("map.day1") + entry);
        f.lblTUS->setCaption(f.text("map.promptTuesday"));
        f.lblTUS->show();
        break;
    case 2:
        s.gDAYSPOT[2] = spot;
        f.lblTUS->setCaption(f.text("map.day2") + entry);
        f.lblWED->setCaption(f.text("map.promptWednesday"));
        f.lblWED->show();
        break;
    case 3:
        s.gDAYSPOT[3] = spot;
        f.lblWED->setCaption(f.text("map.day3") + entry);
        f.lblTHR->setCaption(f.text("map.promptThursday"));
        f.lblTHR->show();
        break;
    case 4:
        s.gDAYSPOT[4] = spot;
        f.lblTHR->setCaption(f.text("map.day4") + entry);
        f.lblFRI->setCaption(f.text("map.promptFriday"));
        f.lblFRI->show();
        break;
    case 5:
        s.gDAYSPOT[5] = spot;
        f.lblFRI->setCaption(f.text("map.day5") + entry);
        f.lblFRI->show();
        f.picKAKUNIN->show();
        break;
    default:
        break;
    }
    s.gDAYNO += 1;
}

void comKAKUNINNO_Click(FrmMain& f) {
    GameState& s = f.st;
    f.lblMON->setCaption(f.text("map.promptAgain"));
    f.lblMON->show();
    for (GameLabel* day : {f.lblTUS, f.lblWED, f.lblTHR, f.lblFRI}) day->hide();
    s.gDAYNO = 1;
    f.picKAKUNIN->hide();
    copyVisitsToPlan(s);
}

void comKAKUNINYES_MouseMove(FrmMain& f) { LoadInto(f, f.picKAKUNIN, f.partsFile(QStringLiteral("but031.asf"))); }
void comKAKUNINNO_MouseMove(FrmMain& f) { LoadInto(f, f.picKAKUNIN, f.partsFile(QStringLiteral("but032.asf"))); }
void Image1_MouseMove(FrmMain& f) { LoadInto(f, f.picKAKUNIN, f.partsFile(QStringLiteral("but030.asf"))); }

namespace {

// The map's places, the plan's lines and the plan box.
void createMap(FrmMain& f) {
    static const int kSpot[6][4] = {{8, 192, 313, 169}, {368, 184, 185, 97}, {464, 112, 153, 73},
                                    {712, 112, 113, 73}, {0, 112, 169, 81},  {168, 32, 209, 129}};
    for (int i = 0; i < 6; ++i) {
        f.imgSPOT[i] = NewImage(f.picTYOUSA, kSpot[i][0], kSpot[i][1], kSpot[i][2], kSpot[i][3]);
        f.imgSPOT[i]->setCursor(Qt::PointingHandCursor);
    }
    f.lbl01 = NewLabel(f.picTYOUSA, 480, 424, 257, 17);
    GameLabel** days[] = {&f.lblMON, &f.lblTUS, &f.lblWED, &f.lblTHR, &f.lblFRI};
    for (int d = 0; d < 5; ++d) *days[d] = NewLabel(f.picTYOUSA, 496, 448 + 16 * d, 265, 17);
    f.lbl02 = NewLabel(f.picTYOUSA, 480, 536, 257, 17);
    f.lbl03 = NewLabel(f.picTYOUSA, 512, 552, 257, 17);
    f.lbl02->setAlignment(Qt::AlignRight | Qt::AlignTop);
    f.lbl03->setAlignment(Qt::AlignRight | Qt::AlignTop);
    // The day lines hold 24 full-width characters: 8 points keep them inside 265 pixels.
    for (GameLabel* l : {f.lbl01, f.lblMON, f.lblTUS, f.lblWED, f.lblTHR, f.lblFRI, f.lbl02, f.lbl03}) {
        l->setWordWrap(false);
        l->setFontSize(8);
    }
    f.picKAKUNIN = new GamePanel(f.picTYOUSA, {171, 113}, kDefaultBack);
    f.picKAKUNIN->move(336, 256);
    f.Image1 = NewImage(f.picKAKUNIN, 8, 32, 161, 73);
    f.comKAKUNINYES = NewImage(f.picKAKUNIN, 24, 64, 49, 25);
    f.comKAKUNINNO = NewImage(f.picKAKUNIN, 88, 64, 57, 25);
    f.comKAKUNINYES->setCursor(Qt::PointingHandCursor);
    f.comKAKUNINNO->setCursor(Qt::PointingHandCursor);
    f.picKAKUNIN->hide();
}

} // namespace

MapScreen::MapScreen(FrmMain& f) : f_(f) {
    createMap(f);
    for (int i = 0; i < 6; ++i)
        QObject::connect(f.imgSPOT[i], &GameImage::clicked, &f, [&f, i] { imgSPOT_Click(f, i); });
    QObject::connect(f.comKAKUNINYES, &GameImage::clicked, &f, [&f] { comKAKUNINYES_Click(f); });
    QObject::connect(f.comKAKUNINNO, &GameImage::clicked, &f, [&f] { comKAKUNINNO_Click(f); });
    QObject::connect(f.comKAKUNINYES, &GameImage::mouseMoved, &f, [&f] { comKAKUNINYES_MouseMove(f); });
    QObject::connect(f.comKAKUNINNO, &GameImage::mouseMoved, &f, [&f] { comKAKUNINNO_MouseMove(f); });
    QObject::connect(f.Image1, &GameImage::mouseMoved, &f, [&f] { Image1_MouseMove(f); });
    // The confirmed week plays on its five strip timers.
    for (int k = 1; k <= 5; ++k) f.tim[k]->onTick = [&f, k] { StripTimer(f, k); };
}

QWidget* MapScreen::panel() const { return f_.picTYOUSA; }
bool MapScreen::planBoxUp() const { return shown(f_.picKAKUNIN); }

void MapScreen::escape() {
    if (planBoxUp()) comKAKUNINNO_Click(f_);
}

bool MapScreen::choose(int n) {
    if (n < 1 || n > 6) return false;
    imgSPOT_Click(f_, n - 1);
    return true;
}

bool MapScreen::key(int key) {
    if (!planBoxUp()) return false;
    switch (key) {
    case Qt::Key_Return:
    case Qt::Key_Enter:
    case Qt::Key_Y:
        comKAKUNINYES_Click(f_);
        return true;
    case Qt::Key_N:
        comKAKUNINNO_Click(f_);
        return true;
    default:
        return false;
    }
}
