/*
 * Raises the episode title card and the blank card over the story window, and holds story clicks
 * back while they show. raiseCard places the caption, moves the card panel to the scene origin,
 * shuts the click lock and starts timWAIT, whose next tick in StoryScreen opens the lock again.
 * ReleaseCardLock opens it at once instead. CardScreen forwards clicks on the card to
 * ScriptDispatcher, and under skip it offers the next story step only if that step was seen
 * before.
 */
#include "TitleCard.h"

#include "StoryScreen.h"

#include "platform/Clock.h"
#include "platform/Widgets.h"
#include "content/Content.h"
#include "shell/FrmMain.h"

void BuildTitleText(FrmMain& f) {
    GameState& s = f.st;
    // A case index outside 0..12 leaves gTITLETEXT as it was and keeps titles inside its 13
    // entries; episode 0 of case 2 shows number 1, a line break, then titles[2].
    if (s.gCASE < 0 || s.gCASE > 12) return;
    s.gTITLETEXT = f.text("title.episodeNumber").arg(qint64(s.gEPISODE) + 1) + QStringLiteral("\r\n") +
                   f.ct.titles[static_cast<size_t>(s.gCASE)];
}

void ShowCardCaption(FrmMain& f, const QString& caption) {
    GameLabel* lblTITLE = CardOf(f).lblTITLE;
    // The geometry is set again on every call, replacing the 232,208 placement the card screen
    // gives the label at creation.
    lblTITLE->setGeometry(250, 240, 300, 120);
    lblTITLE->show();
    lblTITLE->setCaption(caption);
    f.picTITLE->move(0, 0);
    f.picTITLE->show();
}

namespace {

void raiseCard(FrmMain& f, const QString& caption) {
    ShowCardCaption(f, caption);
    // The lock is shut before the timer starts, so the first tick, one timWAIT interval (1500)
    // later, finds Shut and opens it.
    f.st.gCLICKLOCK = ClickLock::Shut;
    f.timWAIT->setEnabled(true);
}

} // namespace

void ShowTitleCard(FrmMain& f) {
    BuildTitleText(f);
    raiseCard(f, f.st.gTITLETEXT);
}

void ShowBlankCard(FrmMain& f) { raiseCard(f, QString()); }

// The timer is stopped before the lock opens, so a pending tick cannot find Open and shut the lock
// again.
void ReleaseCardLock(FrmMain& f) {
    f.timWAIT->setEnabled(false);
    f.st.gCLICKLOCK = ClickLock::Open;
}

CardScreen::CardScreen(FrmMain& f) : f_(f) {
    lblTITLE = NewLabel(f.picTITLE, 232, 208, 313, 145);
    lblTITLE->setAlignment(Qt::AlignHCenter | Qt::AlignTop);
    lblTITLE->setFontFace(QStringLiteral("VoskLchrF11"), 20.25);
    lblTITLE->setCaption(f.text("card.placeholder"));

    QObject::connect(f.picTITLE, &GamePanel::clicked, &f, [&f] { ScriptDispatcher(f); });
    QObject::connect(lblTITLE, &GameLabel::clicked, &f, [&f] { ScriptDispatcher(f); });
}

// Looks the card screen up in the frame's router, where createScreens registers it.
CardScreen& CardOf(const FrmMain& f) { return *f.router.find<CardScreen>(); }

QWidget* CardScreen::panel() const { return f_.picTITLE; }
void CardScreen::advance() { ScriptDispatcher(f_); }

// A card already seen goes by under skip without waiting for its lock: the step
// after it was run before, so the card was shown then.
std::optional<Screen::StoryStep> CardScreen::skipStep() const {
    std::optional<StoryStep> next = NextStoryStep(f_);
    if (next) next->onlyIfSeen = true;
    return next;
}

// Opening the lock first lets ScriptDispatcher pass its Shut check and run the step behind the
// card.
void CardScreen::skipOver() {
    ReleaseCardLock(f_);
    ScriptDispatcher(f_);
}

std::vector<Screen::KeyUse> CardScreen::keyUses() const {
    if (!StoryWouldGoOn(f_)) return {};
    return {{KeyUse::GoOn, {}, f_.text("keys.next")}};
}

std::optional<QPointF> CardScreen::waitPlace() const {
    // A fixed corner of the scene, because the card covers the whole scene.
    if (StoryWouldGoOn(f_)) return QPointF(770, 570);
    return std::nullopt;
}
