#include "Ending.h"

#include "audio/Music.h"
#include "persistence/Progress.h"
#include "platform/Clock.h"
#include "platform/Widgets.h"
#include "platform/Pictures.h"
#include "shell/FrmMain.h"
#include "shell/Loaders.h"

// Two series of seven slides: A after the endings of cases 12 and 13
// (parts/ed01.asf .. ed07.asf, track 2), B after the ending of case 11
// (parts/ed11.asf .. ed17.asf, track 3). gCASE holds 14 during A and 15
// during B; gENDSTEP is the number of the next slide, 8 once the seventh
// is up.

namespace {

constexpr int kSeriesA = CaseIndex::SlidesA;
constexpr int kSeriesB = CaseIndex::SlidesB;
constexpr int kSlides = 7;
constexpr int kLastSlideEntry = 7;   // gallery entry of the last slide of series B

void showSlide(FrmMain& f, int series, int k) {
    const int first = series == kSeriesB ? 10 : 0;
    LoadInto(f, f.picEND, f.partsFile(QStringLiteral("ed%1.asf").arg(first + k, 2, 10, QLatin1Char('0'))));
}

} // namespace

void StartEndingSlides(FrmMain& f, int caseIndex) {
    GameState& s = f.st;
    const int series = caseIndex == 11 ? kSeriesB : kSeriesA;
    f.sv.pictures.dropAll();   // the story is over; the slides come one by one
    f.setMenuEnabled(f.menuLOAD, false);
    f.picOP->hide();
    // The slides cover the story window below them.
    f.picEND->move(0, 0);
    f.picEND->show();
    showSlide(f, series, 1);
    s.gENDSTEP = 2;
    f.picTITLE->hide();
    SelectTrack(f, series == kSeriesB ? 3 : 2);
    f.setMenuEnabled(f.menuTITLE, false);
    // A timer left running by an earlier ending in this session would bring
    // slide 2 early; a fresh countdown keeps it 12 seconds after slide 1.
    f.timENDING->setEnabled(false);
    f.timENDING->setEnabled(true);
    s.gCASE = series;
}

void timENDING_Timer(FrmMain& f) {
    GameState& s = f.st;
    // The return after the ending leaves this timer running; outside a
    // slideshow its ticks do nothing at all, the menus included.
    if (s.gCASE != kSeriesA && s.gCASE != kSeriesB) return;
    f.setMenuEnabled(f.menuTITLE, false);
    const int k = s.gENDSTEP;
    if (k < 1 || k > kSlides) return;
    if (s.gCASE == kSeriesB) {
        showSlide(f, kSeriesB, k);
        s.gENDSTEP = k + 1;
        if (k == kSlides) UnlockPicture(f, kLastSlideEntry);
    } else if (s.gCASE == kSeriesA) {
        showSlide(f, kSeriesA, k);
        s.gENDSTEP = k + 1;
    }
    if (s.gENDSTEP == kSlides + 1) emit f.waitChanged();
}

void picEND_Click(FrmMain& f) {
    if (f.st.gENDSTEP == kSlides + 1) f.ways.toTitleAfterEnding();
}

EndingScreen::EndingScreen(FrmMain& f) : f_(f) {
    QObject::connect(f.picEND, &GamePanel::clicked, &f, [&f] { picEND_Click(f); });
    f.timENDING->onTick = [&f] { timENDING_Timer(f); };
}

QWidget* EndingScreen::panel() const { return f_.picEND; }
void EndingScreen::advance() { picEND_Click(f_); }

std::vector<Screen::KeyUse> EndingScreen::keyUses() const {
    if (!waitPlace()) return {};
    return {{KeyUse::GoOn, {}, f_.text("keys.toTitle")}};
}

std::optional<QPointF> EndingScreen::waitPlace() const {
    if (f_.st.gENDSTEP == kSlides + 1) return QPointF(770, 570);
    return std::nullopt;
}
