/*
 * Runs the story one step per click. SelectScript finds a script by the case, mode and route in
 * the game state, and RunScriptStep applies each action of the step numbered gSTEP to the frame's
 * widgets and state. Unless the step reports that it sets gSTEP itself, the counter then moves on
 * by one. After every step, the pictures named by the coming steps are queued for decoding.
 * Hand-over actions change the mode, case or route, so the next SelectScript call returns a
 * different script.
 */
#include "ScriptRunner.h"

#include "content/StoryLibrary.h"
#include "TitleCard.h"
#include "audio/Music.h"
#include "investigation/Map.h"
#include "persistence/Progress.h"
#include "platform/Pictures.h"
#include "platform/Widgets.h"
#include "content/Content.h"
#include "shell/FrmMain.h"
#include "shell/Loaders.h"

namespace {

using Op = Action::Op;

// ResetCaseState runs after the mode becomes Map and before EnterInvestigationMap, so the map is
// entered with the case's hints and visits already cleared.
void handOverToMap(FrmMain& f) {
    GameState& s = f.st;
    f.lblMAIN[0]->setCaption(QString());
    s.gSTEP = 1;
    s.gMODE = Mode::Map;
    ResetCaseState(f);
    EnterInvestigationMap(f);
    f.winOPEN->hide();
    f.picTYOUSA->show();
    f.picTITLE->hide();
    SelectTrack(f, 4);
}

// The picture loaders take only the frame, so each picture id reaches them through gPICNAME, set
// just before the call.
void apply(FrmMain& f, const Action& a) {
    GameState& s = f.st;
    switch (a.op) {
    // Message line
    case Op::Line: f.lblMAIN[0]->setCaption(a.text); break;
    case Op::Clear: f.lblMAIN[0]->setCaption(QString()); break;
    case Op::HideFrame: f.imgMSSG[0]->hide(); break;
    // Pictures and layouts
    case Op::Main: s.gPICNAME = a.text; LoadMainPicture(f); break;
    case Op::Right: s.gPICNAME = a.text; LoadRightPortrait(f); break;
    case Op::Left: s.gPICNAME = a.text; LoadLeftPortrait(f); break;
    case Op::LayoutW: ShowWindowLayout(f); break;
    case Op::LayoutFS: ShowFullScreenLayout(f); break;
    // Cards
    case Op::CardTitle: ShowTitleCard(f); break;
    case Op::CardBlank: ShowBlankCard(f); break;
    // A black card gets no click lock and no timWAIT, unlike ShowTitleCard and ShowBlankCard, so
    // the next click goes on at once.
    case Op::CardBlack:
        CardOf(f).lblTITLE->setCaption(QString());
        f.picTITLE->move(0, 0);
        f.picTITLE->show();
        break;
    case Op::HideCard: f.picTITLE->hide(); break;
    // Music and gallery
    case Op::Music: SelectTrack(f, a.n); break;
    case Op::MusicStop: StopMusic(f); break;
    case Op::Unlock: UnlockPicture(f, a.n); break;
    // Step flow
    case Op::Skip: s.gSTEP = static_cast<qint16>(s.gSTEP + a.n); break;
    case Op::Jump: s.gSTEP = static_cast<qint16>(a.n); break;
    case Op::Stay: break;
    // Hand-overs
    case Op::Route: s.gROUTE = 1; break;
    case Op::ToMap: handOverToMap(f); break;
    // Restarts the story at step 1 for case n and counts the episode up, which changes the number
    // BuildTitleText shows.
    case Op::Episode:
        s.gSTEP = 1;
        s.gMODE = Mode::Story;
        s.gCASE = a.n;
        CountUp(s.gEPISODE, CountLimit::Short);
        break;
    case Op::EndPanel: f.picEND->move(0, 0); break;
    // For an ending case, Map mode makes endingSlidesNext true, so the next story click starts the
    // slides instead of a script step.
    case Op::ToSlides:
        s.gSTEP = 1;
        s.gMODE = Mode::Map;
        s.gENDSTEP = 2;
        break;
    }
}

// The pictures of the next few steps are decoded on helper threads while the
// player reads, so that the click that shows one does not wait for its decode.
void prefetchComingPictures(FrmMain& f, const Script& script) {
    // The steps looked at are gSTEP as already advanced (the one the next click runs) and the one
    // after it.
    constexpr int kStepsAhead = 2;
    QStringList paths;
    for (int n = f.st.gSTEP; n < f.st.gSTEP + kStepsAhead; ++n) {
        const Step* next = script.step(n);
        // A step number past the script's end is passed over, so fewer pictures are queued near
        // the end, and none if both steps are missing.
        if (!next) continue;
        for (const Action& a : next->actions)
            if (a.op == Op::Main || a.op == Op::Right || a.op == Op::Left) paths.append(f.dataPicture(a.text));
    }
    if (!paths.isEmpty()) f.sv.pictures.prefetch(paths);
}

} // namespace

// The signal goes out before any action runs, so listeners get the step being run, not one that a
// Skip or Jump in it leads to.
void RunScriptStep(FrmMain& f, const Script& script) {
    const Step* step = script.step(f.st.gSTEP);
    if (!step) return;
    emit f.scriptStepRun(script.name, f.st.gSTEP);
    for (const Action& a : step->actions) apply(f, a);
    // When the step sets gSTEP itself, its value is kept as the actions left it; otherwise step 7
    // is followed by step 8.
    if (!step->changesStep()) f.st.gSTEP = static_cast<qint16>(f.st.gSTEP + 1);
    prefetchComingPictures(f, script);
}

// An empty name from the episode map means no script is mapped for this case, mode and route, and
// the caller gets null.
const Script* SelectScript(const FrmMain& f) {
    const GameState& s = f.st;
    const QString name = f.ct.episodes.scriptFor(s.gCASE, s.gMODE, s.gROUTE);
    return name.isEmpty() ? nullptr : f.ct.story.script(name);
}

void ResetCaseState(FrmMain& f) { ClearCaseState(f.st); }
