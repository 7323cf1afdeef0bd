/*
 * Runs the weekly investigation map on picTYOUSA. Entering shows the map, the date taken from
 * gWEEKNO and a prompt for Monday. Each click on one of six spots, or key 1 to 6, fills the next
 * weekday line with that spot and its planned visit count. After Friday the confirm box picKAKUNIN
 * appears. Yes hands the week to RunConfirmedWeek, while No clears the plan and starts again at
 * Monday. gPLANVISIT is a working copy of gVISIT, so counts raised by a refused plan are thrown
 * away. gDAYNO is the day being chosen (1..5), and 6 once the plan is complete.
 */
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
    // A spot outside 1..6 has no name.
    if (spot < 1 || spot > 6) return QString();
    return f.ct.texts.value(QStringLiteral("map.spot%1").arg(spot));
}

void copyVisitsToPlan(GameState& s) {
    // Spots are indexed 1..6; index 0 is left as it is.
    for (int spot = 1; spot <= 6; ++spot) s.gPLANVISIT[spot] = s.gVISIT[spot];
}

} // namespace

void EnterInvestigationMap(FrmMain& f) {
    GameState& s = f.st;
    const MapScreen& m = MapOf(f);
    f.picOP->hide();
    f.setMenuEnabled(f.menuSAVE, true);
    f.setMenuEnabled(f.menuLOAD, true);
    f.picTYOUSA->move(0, 0);
    f.picTYOUSA->show();
    f.winOPEN->hide();
    f.picSUIRI->hide();
    f.picRIDDLE->hide();

    LoadInto(f, f.picTYOUSA, f.dataPicture(QStringLiteral("8007")));
    LoadInto(f, m.picKAKUNIN, f.partsFile(QStringLiteral("but030.asf")));
    PrefetchDeductionPictures(f);   // after the map, which the last week decoded ahead

    // The calendar fields are recomputed before the date line, which shows each of them plus one.
    UpdateCalendar(f);
    m.lbl01->setCaption(f.text("map.date").arg(s.gYEAR + 1).arg(s.gMONTH + 1).arg(s.gWEEK + 1) +
                        f.text("map.dateEnding"));

    m.lblMON->setCaption(f.text("map.promptMonday"));
    m.lblMON->show();
    for (GameLabel* day : {m.lblTUS, m.lblWED, m.lblTHR, m.lblFRI}) day->hide();

    // Planning restarts at Monday with the confirm box hidden.
    s.gDAYNO = 1;
    m.picKAKUNIN->hide();

    copyVisitsToPlan(s);

    if (HasCaseModule(s.gCASE)) {
        if (const CaseData* c = f.ct.cases.find(s.gCASE)) {
            m.lbl02->setCaption(c->mapTitle);
            m.lbl03->setCaption(f.text("map.hintCounterPrefix") +
                                f.text("map.hintCounter").arg(int(s.gHINTCOUNT)).arg(c->hintTotal));
        }
    }

    // Entries 1..5 of gHINTHIT are reset to "no" on every entry to the map.
    for (int k = 1; k <= 5; ++k) s.gHINTHIT[k] = QStringLiteral("no");
}

void UpdateCalendar(FrmMain& f) {
    GameState& s = f.st;
    const int w = s.gWEEKNO;
    // There are 48 weeks to a year and 4 to a month. Example: gWEEKNO 53 gives year 1, month 13 -
    // 12 = 1 and week 1, shown as 2, 2, 2.
    s.gYEAR = w / 48;
    s.gMONTH = w / 4 - 12 * s.gYEAR;
    s.gWEEK = w - 4 * (w / 4);
}

void imgSPOT_Click(FrmMain& f, int index) {
    GameState& s = f.st;
    const MapScreen& m = MapOf(f);
    // gSPOTNO is set even when the click is then ignored.
    s.gSPOTNO = quint8(index + 1);
    // Once Friday is chosen, spot clicks change nothing more until the box is answered.
    if (s.gDAYNO == 6) return;

    const int spot = s.gSPOTNO;
    // The planned count is updated before the entry text is built, so the line shows the count
    // including this visit.
    CountUp(s.gPLANVISIT[spot], CountLimit::Short);
    const QString entry = f.text("map.entry").arg(spotName(f, spot), QString::number(s.gPLANVISIT[spot])) +
                          f.text("map.entryEnding");

    // Each day stores its spot, writes its own line and shows the prompt for the next day. Friday
    // shows the confirm box instead.
    switch (s.gDAYNO) {
    case 1:
        s.gDAYSPOT[1] = spot;
        m.lblMON->setCaption(f.text("map.day1") + entry);
        m.lblTUS->setCaption(f.text("map.promptTuesday"));
        m.lblTUS->show();
        break;
    case 2:
        s.gDAYSPOT[2] = spot;
        m.lblTUS->setCaption(f.text("map.day2") + entry);
        m.lblWED->setCaption(f.text("map.promptWednesday"));
        m.lblWED->show();
        break;
    case 3:
        s.gDAYSPOT[3] = spot;
        m.lblWED->setCaption(f.text("map.day3") + entry);
        m.lblTHR->setCaption(f.text("map.promptThursday"));
        m.lblTHR->show();
        break;
    case 4:
        s.gDAYSPOT[4] = spot;
        m.lblTHR->setCaption(f.text("map.day4") + entry);
        m.lblFRI->setCaption(f.text("map.promptFriday"));
        m.lblFRI->show();
        break;
    case 5:
        s.gDAYSPOT[5] = spot;
        m.lblFRI->setCaption(f.text("map.day5") + entry);
        m.lblFRI->show();
        m.picKAKUNIN->show();
        break;
    default:
        break;
    }
    s.gDAYNO += 1;
}

void comKAKUNINYES_Click(FrmMain& f) {
    MapOf(f).picKAKUNIN->hide();
    // The box is hidden before the week starts running.
    RunConfirmedWeek(f);
}

void comKAKUNINNO_Click(FrmMain& f) {
    GameState& s = f.st;
    const MapScreen& m = MapOf(f);
    m.lblMON->setCaption(f.text("map.promptAgain"));
    m.lblMON->show();
    for (GameLabel* day : {m.lblTUS, m.lblWED, m.lblTHR, m.lblFRI}) day->hide();
    s.gDAYNO = 1;
    m.picKAKUNIN->hide();
    // Copying from gVISIT again drops every count raised while planning.
    copyVisitsToPlan(s);
}

// Hovering over Yes or No changes the box picture; hovering over the rest of the box, Image1,
// restores the plain one.
void comKAKUNINYES_MouseMove(FrmMain& f) { LoadInto(f, MapOf(f).picKAKUNIN, f.partsFile(QStringLiteral("but031.asf"))); }
void comKAKUNINNO_MouseMove(FrmMain& f) { LoadInto(f, MapOf(f).picKAKUNIN, f.partsFile(QStringLiteral("but032.asf"))); }
void Image1_MouseMove(FrmMain& f) { LoadInto(f, MapOf(f).picKAKUNIN, f.partsFile(QStringLiteral("but030.asf"))); }

MapScreen::MapScreen(FrmMain& f) : f_(f) {
    // The places, the plan's lines and the plan box.
    static const int kSpot[6][4] = {{8, 192, 313, 169}, {368, 184, 185, 97}, {464, 112, 153, 73},
                                    {712, 112, 113, 73}, {0, 112, 169, 81},  {168, 32, 209, 129}};
    for (int i = 0; i < 6; ++i) {
        // Each kSpot row is x, y, width and height on the map.
        imgSPOT[i] = NewImage(f.picTYOUSA, kSpot[i][0], kSpot[i][1], kSpot[i][2], kSpot[i][3]);
        imgSPOT[i]->setCursor(Qt::PointingHandCursor);
    }
    lbl01 = NewLabel(f.picTYOUSA, 480, 424, 257, 17);
    GameLabel** days[] = {&lblMON, &lblTUS, &lblWED, &lblTHR, &lblFRI};
    // The five day lines start at 448 and are 16 pixels apart.
    for (int d = 0; d < 5; ++d) *days[d] = NewLabel(f.picTYOUSA, 496, 448 + 16 * d, 265, 17);
    lbl02 = NewLabel(f.picTYOUSA, 480, 536, 257, 17);
    lbl03 = NewLabel(f.picTYOUSA, 512, 552, 257, 17);
    lbl02->setAlignment(Qt::AlignRight | Qt::AlignTop);
    lbl03->setAlignment(Qt::AlignRight | Qt::AlignTop);
    // The day lines hold 24 full-width characters: 8 points keep them inside 265 pixels.
    for (GameLabel* l : {lbl01, lblMON, lblTUS, lblWED, lblTHR, lblFRI, lbl02, lbl03}) {
        l->setWordWrap(false);
        l->setFontSize(8);
    }
    // The box stays hidden until Friday has been chosen.
    picKAKUNIN = new GamePanel(f.picTYOUSA, {171, 113}, kDefaultBack);
    picKAKUNIN->move(336, 256);
    Image1 = NewImage(picKAKUNIN, 8, 32, 161, 73);
    comKAKUNINYES = NewImage(picKAKUNIN, 24, 64, 49, 25);
    comKAKUNINNO = NewImage(picKAKUNIN, 88, 64, 57, 25);
    comKAKUNINYES->setCursor(Qt::PointingHandCursor);
    comKAKUNINNO->setCursor(Qt::PointingHandCursor);
    picKAKUNIN->hide();

    for (int i = 0; i < 6; ++i)
        QObject::connect(imgSPOT[i], &GameImage::clicked, &f, [&f, i] { imgSPOT_Click(f, i); });
    QObject::connect(comKAKUNINYES, &GameImage::clicked, &f, [&f] { comKAKUNINYES_Click(f); });
    QObject::connect(comKAKUNINNO, &GameImage::clicked, &f, [&f] { comKAKUNINNO_Click(f); });
    QObject::connect(comKAKUNINYES, &GameImage::mouseMoved, &f, [&f] { comKAKUNINYES_MouseMove(f); });
    QObject::connect(comKAKUNINNO, &GameImage::mouseMoved, &f, [&f] { comKAKUNINNO_MouseMove(f); });
    QObject::connect(Image1, &GameImage::mouseMoved, &f, [&f] { Image1_MouseMove(f); });
    // The confirmed week plays on its five strip timers.
    for (int k = 1; k <= 5; ++k) f.tim[k]->onTick = [&f, k] { StripTimer(f, k); };
}

MapScreen& MapOf(const FrmMain& f) { return *f.router.find<MapScreen>(); }

QWidget* MapScreen::panel() const { return f_.picTYOUSA; }
// Whether the plan box is up is read from its visibility.
bool MapScreen::planBoxUp() const { return shown(picKAKUNIN); }

void MapScreen::escape() {
    // Esc answers No only while the box is up; otherwise it does nothing.
    if (planBoxUp()) comKAKUNINNO_Click(f_);
}

bool MapScreen::choose(int n) {
    // Numbers 1..6 stand for the spots. Once the plan is complete, the click does nothing, but the
    // key is still reported as taken.
    if (n < 1 || n > 6) return false;
    imgSPOT_Click(f_, n - 1);
    return true;
}

std::vector<Screen::KeyUse> MapScreen::keyUses() const {
    if (planBoxUp())
        return {{KeyUse::Own, {Qt::Key_Y}, f_.text("keys.planYes")},
                {KeyUse::Own, {Qt::Key_N, Qt::Key_Return, Qt::Key_Escape}, f_.text("keys.planNo")}};
    std::vector<KeyUse> uses;
    for (int n = 1; n <= 6; ++n) {
        // The key help reuses each spot's map text, trimmed.
        const QString place = f_.text(QStringLiteral("map.spot%1").arg(n).toLatin1().constData()).trimmed();
        uses.push_back({KeyUse::Numbers, {n}, f_.text("keys.place").arg(place)});
    }
    return uses;
}

bool MapScreen::key(int key) {
    // Keys are taken only while the box is up; otherwise they go unhandled.
    if (!planBoxUp()) return false;
    switch (key) {
    case Qt::Key_Y:
        comKAKUNINYES_Click(f_);
        return true;
    // Return presses the default answer, NO, as in every Yes/No box.
    case Qt::Key_Return:
    case Qt::Key_Enter:
    case Qt::Key_N:
        comKAKUNINNO_Click(f_);
        return true;
    default:
        return false;
    }
}
