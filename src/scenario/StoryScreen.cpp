/*
 * Turns story clicks into script steps and answers the shell's questions about the story window.
 * ScriptDispatcher is the single entry for a click: it ignores clicks while a card's lock is shut,
 * brings a hidden message window back from step 43 on, starts the ending slides once an ending
 * case is in Map mode, and otherwise runs the selected script's current step. StoryWouldGoOn and
 * NextStoryStep repeat these checks without acting, so the wait marker, auto line, skip and key
 * hints match what a click would do.
 */
#include "StoryScreen.h"

#include "ScriptRunner.h"
#include "content/StoryLibrary.h"
#include "ending/Ending.h"
#include "platform/Clock.h"
#include "platform/Widgets.h"
#include "shell/FrmMain.h"
#include "shell/Loaders.h"

namespace {

// Map mode is left out, so the ending-slides state produces no auto line and no story step.
bool storyMode(int mode) { return mode == Mode::Story || mode == Mode::EpilogueRight || mode == Mode::EpilogueWrong; }

// An ending case handed over to Map mode is waiting for its slides, not for another script step.
bool endingSlidesNext(const GameState& s) {
    return s.gCASE >= CaseIndex::FirstEnding && s.gCASE <= CaseIndex::LastEnding && s.gMODE == Mode::Map;
}

} // namespace

void ScriptDispatcher(FrmMain& f) {
    GameState& s = f.st;
    // A shut lock swallows the click entirely, including the window restore below.
    if (s.gCLICKLOCK == ClickLock::Shut) return;
    // A click while the message window is hidden only brings it back, from step 43 on.
    if (s.gSTEP >= 43 && !shown(f.imgMSSG[0])) {
        f.imgMSSG[0]->show();
        f.lblMAIN[0]->show();
        return;
    }
    // Checked before SelectScript, so in this state a click never runs a script step.
    if (endingSlidesNext(s)) {
        StartEndingSlides(f, s.gCASE);
        return;
    }
    if (const Script* script = SelectScript(f)) RunScriptStep(f, *script);
}

// Makes the same checks as ScriptDispatcher without acting: a shut lock gives false, pending
// slides give true, and otherwise the selected script must have a step numbered gSTEP.
bool StoryWouldGoOn(const FrmMain& f) {
    const GameState& s = f.st;
    if (s.gCLICKLOCK == ClickLock::Shut) return false;
    if (endingSlidesNext(s)) return true;
    const Script* script = SelectScript(f);
    return script && script->step(s.gSTEP);
}

// A tick while Open shuts the lock. A tick while Shut opens it, stops the timer and emits
// waitChanged, so the click-wait marker appears without any input.
void timWAIT_Timer(FrmMain& f) {
    GameState& s = f.st;
    if (s.gCLICKLOCK == ClickLock::Open) {
        s.gCLICKLOCK = ClickLock::Shut;
    } else if (s.gCLICKLOCK == ClickLock::Shut) {
        s.gCLICKLOCK = ClickLock::Open;
        f.timWAIT->setEnabled(false);
        emit f.waitChanged();
    }
}

StoryScreen::StoryScreen(FrmMain& f) : f_(f) {
    // Bottom first: main picture, portraits, click area, frame, text.
    f.imgMAIN[0] = NewImage(f.winOPEN, 24, 16, 591, 384, true);
    f.imgRIGHT[0] = NewImage(f.winOPEN, 40, 448, 111, 131);
    f.imgLEFT[0] = NewImage(f.winOPEN, 648, 448, 111, 131);
    ClickMAP = NewImage(f.winOPEN, 632, 8, 177, 209);
    f.imgMSSG[0] = NewImage(f.winOPEN, 176, 448, 441, 120);
    f.lblMAIN[0] = NewLabel(f.winOPEN, 192, 472, 409, 81);
    f.lblMAIN[0]->setFontFace(QStringLiteral("VoskLchrFont15x"), 12);
    f.lblMAIN[0]->setCaption(f.text("story.firstLine"));

    // Panel clicks, ClickMAP clicks and the shared controls all go through the one dispatcher, so
    // each of them obeys the lock and the hidden-window rule.
    auto go = [&f] { ScriptDispatcher(f); };
    QObject::connect(f.winOPEN, &GamePanel::clicked, &f, go);
    QObject::connect(ClickMAP, &GameImage::clicked, &f, go);
    BindSharedControls(f, 0, go);
    // The card's lock is opened by this handler, installed here, even while the card panel lies on
    // top.
    f.timWAIT->onTick = [&f] { timWAIT_Timer(f); };
}

QWidget* StoryScreen::panel() const { return f_.winOPEN; }
void StoryScreen::advance() { ScriptDispatcher(f_); }
void StoryScreen::escape() { HideMessageWindow(f_); }

std::optional<QPointF> StoryScreen::waitPlace() const {
    // The marker is placed at the message frame's corner only when a click would go on and both
    // the frame and its text are visible.
    if (StoryWouldGoOn(f_) && shown(f_.imgMSSG[0]) && shown(f_.lblMAIN[0])) return MarkerCorner(f_.scene, f_.imgMSSG[0]);
    return std::nullopt;
}

const GameLabel* StoryScreen::autoLine() const {
    // In Map mode (the ending slides) this gives null even though StoryWouldGoOn is true.
    if (storyMode(f_.st.gMODE) && StoryWouldGoOn(f_) && shown(f_.imgMSSG[0])) return f_.lblMAIN[0];
    return nullptr;
}

// The lock is not checked, so a card can report which step lies behind it while it is still
// locked.
std::optional<Screen::StoryStep> NextStoryStep(const FrmMain& f) {
    if (!storyMode(f.st.gMODE) || endingSlidesNext(f.st)) return std::nullopt;
    const Script* script = SelectScript(f);
    if (!script || !script->step(f.st.gSTEP)) return std::nullopt;
    return Screen::StoryStep{script->name, f.st.gSTEP};
}

std::optional<Screen::StoryStep> StoryScreen::skipStep() const {
    // While a card's lock is shut, nothing is offered for skipping here; CardScreen::skipStep
    // covers that case.
    if (!StoryWouldGoOn(f_)) return std::nullopt;
    return NextStoryStep(f_);
}

std::vector<QWidget*> StoryScreen::textWindow() const { return {f_.imgMSSG[0], f_.lblMAIN[0]}; }

std::vector<Screen::KeyUse> StoryScreen::keyUses() const {
    std::vector<KeyUse> uses;
    if (StoryWouldGoOn(f_)) uses.push_back({KeyUse::GoOn, {}, f_.text("keys.next")});
    // Esc hides the message only over a full-screen picture, as a right click does.
    if (!shown(f_.imgRIGHT[0]) && shown(f_.imgMSSG[0]))
        uses.push_back({KeyUse::Back, {}, f_.text("keys.hideOverPicture")});
    return uses;
}
