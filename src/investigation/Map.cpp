#include "Map.h"

#include "WeekRun.h"

#include "cases/CaseModule.h"
#include "deduction/Deduction.h"
#include "platform/Widgets.h"
#include "shell/Content.h"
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
