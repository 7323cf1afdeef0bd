#include "WeekRun.h"

#include "audio/Music.h"
#include "cases/CaseModule.h"
#include "deduction/Deduction.h"
#include "platform/Clock.h"
#include "platform/Pictures.h"
#include "platform/Widgets.h"
#include "shell/FrmMain.h"
#include "shell/Loaders.h"

#include <QTimer>

namespace {

constexpr int kStripDecodeAfterMs = 40;

constexpr int kFrameHeight = 88;
constexpr int kLastTick = 33;

// The tick of weekday k's strip on which the day is announced.
int announceTick(int k) { return k == 1 ? 1 : 11; }

QString announcement(const FrmMain& f, int k, int spot) {
    const QByteArray key = QByteArrayLiteral("week.announce.") + QByteArray::number(k) + '.' + QByteArray::number(spot);
    return f.text(key.constData());
}

QString stripFile(const FrmMain& f, int spot, const QString& hit) {
    return f.partsFile(QStringLiteral("%1").arg(spot, 2, 10, QLatin1Char('0')) + hit + QStringLiteral("_all.asf"));
}

QString stripFile(const FrmMain& f, int k) { return stripFile(f, f.st.gDAYSPOT[k], f.st.gHINTHIT[k]); }

// A strip is decoded on a helper thread in the pause before its day (Monday's
// in the tenth of a second before the first tick, once the day has run and its
// outcome is known), and shown from its first tick; once it rests, only its
// last frame is kept and the next day's strip is decoded. A whole strip is
// several megabytes, so only one is held at a time.
void showStrip(FrmMain& f, int k) {
    const DeductionScreen& d = DeductionOf(f);
    GameImage* strip = d.aniStrip[k];
    if (strip->picture().isNull()) strip->setPicture(f.sv.pictures.take(strip->pictureSource()));
}

void restStrip(FrmMain& f, int k) {
    const DeductionScreen& d = DeductionOf(f);
    GameImage* strip = d.aniStrip[k];
    const int top = (kLastTick - 1) * kFrameHeight;
    if (strip->picture().height() > kFrameHeight)
        strip->setPicture(strip->picture().copy(0, top, strip->picture().width(), kFrameHeight), QPoint(0, top));
    f.sv.pictures.prefetch({k < 5 ? d.aniStrip[k + 1]->pictureSource() : f.picTYOUSA->pictureSource()});
}

} // namespace

void RunConfirmedWeek(FrmMain& f) {
    GameState& s = f.st;
    s.gHINTCOUNTPREV = s.gHINTCOUNT;
    f.lblMAIN[1]->setCaption(QString());
    EnterDeductionScreen(f);
    f.setMenuEnabled(f.menuLOAD, false);
    f.setMenuEnabled(f.menuTITLE, false);
    f.picSUIRI->show();
    f.picTYOUSA->hide();
    // The map is not seen again before the week is over, and the strips need
    // the room: its picture goes for the playback and is decoded ahead again
    // once the last strip rests.
    f.picTYOUSA->setPicture(QPixmap());
    f.sv.pictures.forget(f.picTYOUSA->pictureSource());

    LoadDeductionPictures(f);

    s.gMODE = Mode::Deduction;
    s.gWEEKNO += 1;

    if (HasCaseModule(s.gCASE)) {
        DayMonday(f);
        DayTuesday(f);
        DayWednesday(f);
        DayThursday(f);
        DayFriday(f);
    }

    const DeductionScreen& d = DeductionOf(f);
    for (int k = 1; k <= 5; ++k) {
        d.aniStrip[k]->setPicture(QPixmap());
        d.aniStrip[k]->setPictureSource(stripFile(f, k));
    }
    // Monday's strip is decoded once the desk is on the screen: begun at
    // once, its decode takes a core from drawing the desk and from the
    // display server. The first tick is a tenth of a second away.
    // Not when the first tick came first and took the strip already.
    QTimer::singleShot(kStripDecodeAfterMs, &f, [&f, strip = d.aniStrip[1]] {
        if (strip->picture().isNull()) f.sv.pictures.prefetch({strip->pictureSource()});
    });
    f.tim[1]->setEnabled(true);
}

void StripTimer(FrmMain& f, int k) {
    GameState& s = f.st;
    if (k == 1) {
        f.setMenuEnabled(f.menuSAVE, false);
        f.setMenuEnabled(f.menuLOAD, false);
    }
    int& c = s.gFRAMECOUNT[k];
    if (c == 1) showStrip(f, k);
    const int spot = s.gDAYSPOT[k];
    if (c == announceTick(k) && spot >= 1 && spot <= 6) f.lblMAIN[1]->setCaption(announcement(f, k, spot));

    const DeductionScreen& d = DeductionOf(f);
    d.ani[k]->show();
    d.aniStrip[k]->move(d.aniStrip[k]->x(), d.aniStrip[k]->y() - kFrameHeight);
    c += 1;

    if (c != kLastTick) return;
    restStrip(f, k);
    f.tim[k]->setEnabled(false);
    c = 1;
    if (k < 5) {
        f.tim[k + 1]->setEnabled(true);
    } else {
        f.setMenuEnabled(f.menuSAVE, true);
        f.setMenuEnabled(f.menuLOAD, true);
        f.setMenuEnabled(f.menuTITLE, true);
        d.Click_Suiri->setEnabled(true);
    }
    if (s.gHINTHIT[k] == QLatin1String("yes")) f.lblMAIN[1]->setCaption(f.text("week.found"));
    else if (s.gHINTHIT[k] == QLatin1String("no")) f.lblMAIN[1]->setCaption(f.text("week.nothing"));
    if (k == 5) emit f.waitChanged();
}
