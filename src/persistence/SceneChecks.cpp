#include "SceneChecks.h"

#include "SceneSnapshot.h"
#include "content/Content.h"
#include "content/Modes.h"
#include "shell/GameState.h"

#include <QRect>
#include <algorithm>

namespace {

using Shot = SceneSnapshot;

int caseOf(const Shot& s) { return int(s.record.field[25]); }
int modeOf(const Shot& s) { return int(s.record.field[27]); }
int routeOf(const Shot& s) { return int(s.record.field[28]); }

// The story window stands at the scene's corner in its own size (the frame
// makes it a little larger than the scene); what it holds lies in the scene.
const QRect kStoryWindow(0, 0, 817, 601);
const QRect kScene(0, 0, 800, 600);
const QString kWindowPicture = QStringLiteral("parts/window.asf");

bool storyMode(int mode) { return mode == Mode::Story || mode == Mode::EpilogueRight || mode == Mode::EpilogueWrong; }

// An ending's story has run: its last step left the mode at 2, and the next
// click starts the slides.
bool slidesNext(const Shot& s) {
    return caseOf(s) >= CaseIndex::FirstEnding && caseOf(s) <= CaseIndex::LastEnding && modeOf(s) == Mode::Map;
}

// "data/<id>.asf" for an id of the catalogue.
bool catalogued(const Content& ct, const QString& picture) {
    static const QString folder = QStringLiteral("data/"), suffix = QStringLiteral(".asf");
    return picture.startsWith(folder) && picture.endsWith(suffix) &&
           ct.pictures.contains(picture.mid(folder.size(), picture.size() - folder.size() - suffix.size()));
}

bool inScene(const QRect& place) { return place.isValid() && kScene.contains(place); }

} // namespace

bool StorySceneReachable(const Content& ct, const SceneSnapshot& s) {
    if (slidesNext(s)) {
        if (!s.script.isEmpty() || s.step != 1) return false;
    } else {
        if (!storyMode(modeOf(s)) || s.script.isEmpty()) return false;
        if (ct.episodes.scriptFor(caseOf(s), modeOf(s), routeOf(s)) != s.script) return false;
        const Script* script = ct.story.script(s.script);
        if (!script || !script->step(s.step)) return false;
    }
    const Shot::Control& window = s.controls[Shot::Window];
    if (!window.shown || window.place != kStoryWindow) return false;
    if (!window.picture.isEmpty() && window.picture != kWindowPicture) return false;
    for (int i = Shot::Main; i < Shot::Controls; ++i) {
        const Shot::Control& c = s.controls[size_t(i)];
        if (!inScene(c.place) || (!c.picture.isEmpty() && !catalogued(ct, c.picture))) return false;
    }
    return inScene(s.line.place);
}

bool EnteredSceneReachable(const Content& ct, const SceneSnapshot& s) {
    return (modeOf(s) == Mode::Map || modeOf(s) == Mode::Deduction) && ct.cases.find(caseOf(s)) != nullptr;
}

bool DeskSceneReachable(const Content& ct, const SceneSnapshot& s) {
    const CaseData* c = modeOf(s) == Mode::Deduction ? ct.cases.find(caseOf(s)) : nullptr;
    if (!c) return false;
    return !s.talking || (s.talkTopic < c->talk.size() && s.talkLine <= c->talk[s.talkTopic].size());
}

bool RiddleSceneReachable(const Content& ct, const SceneSnapshot& s) {
    const CaseData* c = modeOf(s) == Mode::Deduction ? ct.cases.find(caseOf(s)) : nullptr;
    const int questions = c ? int(c->questions.size()) : 0;
    return questions > 0 && s.question <= questions + 1;
}

bool SceneReachable(const Content& ct, const SceneSnapshot& s) {
    // The slides are counted from 2 once an ending's story has run, and from
    // nothing before.
    if (s.endStep != (s.screen == Shot::Screen::Story && slidesNext(s) ? 2 : 0)) return false;
    // Days are planned on the map only.
    const bool onMap = s.screen == Shot::Screen::Record && modeOf(s) == Mode::Map;
    if (!onMap && std::any_of(s.plan.begin(), s.plan.end(), [](int spot) { return spot != 0; })) return false;
    switch (s.screen) {
    case Shot::Screen::Story: return StorySceneReachable(ct, s);
    case Shot::Screen::Record: return EnteredSceneReachable(ct, s);
    case Shot::Screen::Deduction: return DeskSceneReachable(ct, s);
    case Shot::Screen::Riddle: return RiddleSceneReachable(ct, s);
    }
    return false;
}
