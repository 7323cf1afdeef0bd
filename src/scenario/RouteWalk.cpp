/*
 * Walks every route through the story scripts from case 0, branching at each verdict, and records
 * the screen after every step on a route. Problems are collected as it goes: missing scripts,
 * unmapped steps, loops, dead ends, gallery pictures that are shown but not recorded, and, once
 * the walk is done, steps with content that no run reaches. Walker::run does the walk first and
 * then reports unreached steps, because that report reads the reached_ sets the walk fills.
 * DescribeRoutes then turns the result into text, printing a script's run once for all the routes
 * that play it the same way.
 */
#include "scenario/RouteWalk.h"

#include "ending/GalleryEntries.h"
#include "content/Modes.h"
#include "content/ScriptMap.h"
#include "content/StoryLibrary.h"

#include <QSet>
#include <map>
#include <set>

namespace {

using Op = Action::Op;

// Searches indices 1 to kGalleryEntryCount only, so slot 0 of kGalleryPicture is never compared; 0
// means the picture is not a gallery entry.
int galleryEntryOf(const QString& id) {
    for (int n = 1; n <= kGalleryEntryCount; ++n)
        if (id == QLatin1String(kGalleryPicture[n])) return n;
    return 0;
}

// A line made only of whitespace does not count, but setting any of the three pictures does, even
// to the picture already shown.
bool carriesSomething(const Step& step) {
    for (const Action& a : step.actions) {
        if (a.op == Op::Line && !a.text.trimmed().isEmpty()) return true;
        if (a.op == Op::Main || a.op == Op::Right || a.op == Op::Left) return true;
    }
    return false;
}

// How a script run ended.
struct HandOver {
    // Broken is the default, so a bare `return {}` from play means a broken run; follow stays
    // quiet about it because play has already recorded why.
    enum Kind { Map, Episode, Slides, Broken } kind = Broken;
    int nextCase = -1;
};

class Walker {
public:
    Walker(const StoryLibrary& story, const ScriptMap& episodes) : story_(story), episodes_(episodes) {}

    // The first case starts from an empty route, whose screen is the window layout "W". Problems
    // pass through a set because one fault is found again on every route through it; sorting makes
    // the report order independent of the walk order.
    RouteWalk run() {
        WalkedRoute start;
        walkCase(start, 0, false, screenOf(start));
        reportUnreached();
        for (const QString& p : problemSet_) walk_.problems.append(p);
        walk_.problems.sort();
        return std::move(walk_);
    }

private:
    void problem(const QString& text) { problemSet_.insert(text); }

    // The screen as the route left it: what the next script starts from.
    static WalkedStep screenOf(const WalkedRoute& route) {
        // Pictures, layout, line and card carry over into the next script; only the per-step notes
        // (before, handOver, locked) are dropped.
        WalkedStep screen = route.steps.empty() ? WalkedStep{} : route.steps.back();
        screen.before.clear();
        screen.handOver.clear();
        screen.locked = false;
        if (screen.layout.isEmpty()) screen.layout = QStringLiteral("W");
        return screen;
    }

    // The hand-over to the map clears the line and takes the card away; the
    // investigation leaves the story window's pictures as they were.
    static WalkedStep afterMap(const WalkedRoute& route) {
        WalkedStep screen = screenOf(route);
        screen.line.clear();
        screen.card.clear();
        return screen;
    }

    // The verdict raises the closing card over the story window in its window
    // layout, portraits and message frame shown, before the next script plays.
    static WalkedStep afterVerdict(const WalkedRoute& route, bool right) {
        WalkedStep screen = afterMap(route);
        screen.layout = QStringLiteral("W");
        screen.frameHidden = false;
        screen.card = QStringLiteral("closing");
        screen.before = right ? QStringLiteral("right verdict: the closing card over the window layout")
                              : QStringLiteral("wrong verdict: the closing card over the window layout");
        return screen;
    }

    // Plays one script from `first` to its hand-over, starting from the screen
    // `from`, and appends the steps to the route.
    HandOver play(WalkedRoute& route, const QString& name, int first, WalkedStep from, bool& routeFlag) {
        // The name is listed on the route even when the script is missing, so the route text shows
        // where it broke.
        route.scripts.append(name);
        const Script* script = story_.script(name);
        if (!script) {
            problem(QStringLiteral("%1: the script is missing").arg(name));
            return {};
        }
        // Steps seen in this one run: reaching the same step twice means the run never ends, so it
        // is reported and broken off.
        std::set<int> seen;
        int at = first;
        while (true) {
            const Step* step = script->step(at);
            if (!step) {
                problem(QStringLiteral("%1: the run reaches unmapped step %2").arg(name).arg(at));
                return {};
            }
            if (!seen.insert(at).second) {
                problem(QStringLiteral("%1: the run loops at step %2").arg(name).arg(at));
                return {};
            }
            // Keyed by script name; reportUnreached compares these sets with each played script's
            // steps.
            reached_[name].insert(at);
            // Each step starts from the screen before it. lineSet and unlocked are reset so they
            // describe only this step; describeStep relies on lineSet to tell a new line from a
            // kept one.
            WalkedStep shown = from;
            shown.script = name;
            shown.step = at;
            shown.lineSet = false;
            shown.locked = false;
            shown.unlocked.clear();
            HandOver handOver;
            bool ends = false;
            // Actions apply in order and later ones win: Line then Clear leaves no line, and a
            // Jump after a Skip decides the next step. With no jump, step 10 goes to 11; Skip 2
            // sends it to 12.
            int next = at + 1;
            for (const Action& a : step->actions) {
                switch (a.op) {
                case Op::Line: shown.line = a.text; shown.lineSet = true; break;
                case Op::Clear: shown.line.clear(); break;
                case Op::Main: shown.main = a.text; break;
                case Op::Right: shown.right = a.text; break;
                case Op::Left: shown.left = a.text; break;
                case Op::LayoutW: shown.layout = QStringLiteral("W"); shown.frameHidden = false; break;
                case Op::LayoutFS: shown.layout = QStringLiteral("FS"); shown.frameHidden = false; break;
                case Op::HideFrame: shown.frameHidden = true; break;
                case Op::CardTitle: shown.card = QStringLiteral("title"); shown.locked = true; break;
                case Op::CardBlank: shown.card = QStringLiteral("blank"); shown.locked = true; break;
                case Op::CardBlack: shown.card = QStringLiteral("black"); break;
                case Op::HideCard: shown.card.clear(); break;
                case Op::Unlock: shown.unlocked.push_back(a.n); break;
                case Op::Skip: next = at + a.n; break;
                case Op::Jump: next = a.n; break;
                case Op::Stay: next = at; break;
                case Op::Route: routeFlag = true; break;
                case Op::ToMap:
                    handOver.kind = HandOver::Map;
                    shown.handOver = QStringLiteral("map");
                    ends = true;
                    break;
                case Op::Episode:
                    handOver = {HandOver::Episode, a.n};
                    shown.handOver = QStringLiteral("episode %1").arg(a.n);
                    ends = true;
                    break;
                case Op::ToSlides:
                    handOver.kind = HandOver::Slides;
                    shown.handOver = QStringLiteral("slides");
                    ends = true;
                    break;
                default: break;
                }
            }
            route.steps.push_back(shown);
            // The hand-over step is still recorded, with every action in it applied, before the
            // run ends.
            if (ends) return handOver;
            // The before note only labels the first step a script shows.
            from = shown;
            from.before.clear();
            at = next;
        }
    }

    // Goes on from the start of case `caseIndex`, branching at every verdict.
    // Which script each case plays is content (episodes.json).
    void walkCase(WalkedRoute route, int caseIndex, bool routeFlag, WalkedStep entry) {
        // The route comes in by value, so each branch extends its own copy and the branches build
        // separate routes recursively.
        const auto it = episodes_.episodes().find(caseIndex);
        if (it == episodes_.episodes().end() || it->second.story.isEmpty()) {
            problem(QStringLiteral("a script leads to case %1, which has no story").arg(caseIndex));
            return;
        }
        const EpisodeScripts& e = it->second;
        // The route flag chooses variant 1 or 0 of the story; it is written into the verdicts only
        // for cases that have a route story, where it changes what plays.
        const QString name = episodes_.scriptFor(caseIndex, Mode::Story, routeFlag ? 1 : 0);
        if (!e.routeStory.isEmpty()) route.verdicts += QStringLiteral("%1/%2 ").arg(caseIndex).arg(routeFlag ? 1 : 0);
        // Stories enter at ScriptEntryStep(caseIndex, 1) and epilogues at 5 for a right verdict or
        // 6 for a wrong one. routeFlag is passed by reference, so an Op::Route in this story
        // affects which scripts later cases play.
        const HandOver end = play(route, name, ScriptEntryStep(caseIndex, 1), std::move(entry), routeFlag);
        if (end.kind == HandOver::Slides) {   // an ending story
            route.ending = caseIndex;
            finish(route);
            return;
        }
        if (end.kind != HandOver::Map) {
            follow(route, name, end, routeFlag);
            return;
        }
        if (e.right.isEmpty()) {
            problem(QStringLiteral("%1 hands over to the map, but case %2 has no epilogue").arg(name).arg(caseIndex));
            return;
        }
        // One shared epilogue makes one branch instead of two, and its verdict is written without
        // an R or W.
        if (e.right == e.wrong) {   // the same epilogue after either verdict
            WalkedRoute next = route;
            next.verdicts += QString::number(caseIndex) + QLatin1Char(' ');
            bool flag = routeFlag;
            WalkedStep closed = afterVerdict(route, true);
            closed.before = QStringLiteral("either verdict: the closing card over the window layout");
            const HandOver after = play(next, e.right, ScriptEntryStep(caseIndex, 5), closed, flag);
            follow(next, e.right, after, flag);
            return;
        }
        // Each branch copies the route and the flag, so a Route op played in one verdict's
        // epilogue does not leak into the other.
        for (const bool right : {true, false}) {
            WalkedRoute next = route;
            next.verdicts += QString::number(caseIndex) + QLatin1Char(right ? 'R' : 'W') + QLatin1Char(' ');
            bool flag = routeFlag;
            const QString epilogue = right ? e.right : e.wrong;
            // The screen still comes from the route before the verdict, since nothing of the
            // missing epilogue plays.
            if (epilogue.isEmpty()) {   // a wrong verdict without an epilogue goes to the ending of case 13
                walkCase(next, 13, flag, afterVerdict(route, right));
                continue;
            }
            const HandOver after = play(next, epilogue, ScriptEntryStep(caseIndex, right ? 5 : 6), afterVerdict(route, right), flag);
            follow(next, epilogue, after, flag);
        }
    }

    void follow(WalkedRoute& route, const QString& name, const HandOver& end, bool routeFlag) {
        // Only an episode hand-over continues; a map or slides hand-over here, from an epilogue or
        // a follow-on story, is a dead end.
        if (end.kind == HandOver::Episode) walkCase(route, end.nextCase, routeFlag, screenOf(route));
        else if (end.kind != HandOver::Broken) problem(name + QStringLiteral(" does not lead to another episode"));
    }

    // Called once for each route that reaches an ending, before the route is stored.
    void finish(WalkedRoute& route) {
        route.verdicts = route.verdicts.trimmed();
        // Every gallery picture shown on the route is recorded somewhere on it.
        std::set<int> recorded;
        // Entries recorded anywhere on the route count, whether before or after the picture is
        // shown.
        for (const WalkedStep& s : route.steps) recorded.insert(s.unlocked.begin(), s.unlocked.end());
        QString shownBefore;
        for (const WalkedStep& s : route.steps) {
            // A picture held over several steps is checked once: shown at steps 3, 4 and 5, only
            // step 3 is reported.
            if (s.main == shownBefore) continue;
            shownBefore = s.main;
            const int entry = galleryEntryOf(s.main);
            if (entry && !recorded.count(entry))
                problem(QStringLiteral("%1 %2: picture %3 is shown but gallery entry %4 is not recorded on every route through it")
                            .arg(s.script).arg(s.step).arg(s.main).arg(entry));
        }
        walk_.routes.push_back(std::move(route));
    }

    // Steps with a line or a picture that no route reaches. A script that is
    // never played itself (a base that lends its steps) is judged by those
    // who take them.
    void reportUnreached() {
        for (const auto& [name, script] : story_.all()) {
            const auto played = reached_.find(name);
            // Scripts never played are skipped here; their steps are judged through the scripts
            // that take them.
            if (played == reached_.end()) continue;
            for (const auto& [number, step] : script.steps)
                if (!played->second.count(number) && carriesSomething(step))
                    problem(QStringLiteral("%1 %2: never reached, but it carries a line or a picture")
                                .arg(name).arg(number));
        }
    }

    const StoryLibrary& story_;
    const ScriptMap& episodes_;
    RouteWalk walk_;
    std::map<QString, std::set<int>> reached_;
    QSet<QString> problemSet_;
};

} // namespace

// A new Walker is built on every call, so no state survives between calls.
RouteWalk WalkRoutes(const StoryLibrary& story, const ScriptMap& episodes) { return Walker(story, episodes).run(); }

namespace {

// "[W 0105 R1011 L1001 title card, clicks locked]": the screen after a step.
QString screenOf(const WalkedStep& s) {
    // The side portraits are part of the description only in the window layout "W"; the
    // full-screen layout shows the main picture alone.
    QString screen = s.layout + QLatin1Char(' ') + s.main;
    if (s.layout == QLatin1String("W")) screen += QStringLiteral(" R%1 L%2").arg(s.right, s.left);
    if (s.frameHidden) screen += QStringLiteral(" no frame");
    if (!s.card.isEmpty()) screen += QStringLiteral(" %1 card").arg(s.card);
    if (s.locked) screen += QStringLiteral(", clicks locked");
    for (int entry : s.unlocked) screen += QStringLiteral(" +gallery%1").arg(entry);
    return screen;
}

QString describeStep(const WalkedStep& s) {
    QString out;
    if (!s.before.isEmpty()) out += QStringLiteral("     (%1)\n").arg(s.before);
    // A line set by this step prints as its text, which may be empty. Otherwise an empty line
    // prints as "(no line)" and one left over from earlier as "(line kept)".
    const QString line = s.lineSet ? s.line : (s.line.isEmpty() ? QStringLiteral("(no line)") : QStringLiteral("(line kept)"));
    // The step number is right-aligned in four columns.
    out += QStringLiteral("%1 [%2] %3\n").arg(s.step, 4).arg(screenOf(s), line);
    if (!s.handOver.isEmpty()) out += QStringLiteral("     -> %1\n").arg(s.handOver);
    return out;
}

// The slideshow that follows an ending story.
QString slidesAfter(int ending) {
    // Ending 11 has its own slides; every other ending gets the ed01 to ed07 set.
    if (ending == 11) return QStringLiteral("     slides ed11 to ed17, 12 s each; the last records gallery entry 7\n");
    return QStringLiteral("     slides ed01 to ed07, 12 s each\n");
}

// "1-4, 6, 9-10"
QString routeNumbers(const std::vector<int>& numbers, int total) {
    // Expects ascending numbers, which DescribeRoutes gives it. When every route is listed it says
    // so. {1,2,3,4,6,9,10} out of 12 routes gives "routes 1-4, 6, 9-10".
    if (int(numbers.size()) == total) return QStringLiteral("every route");
    QStringList parts;
    for (size_t i = 0; i < numbers.size();) {
        size_t j = i;
        while (j + 1 < numbers.size() && numbers[j + 1] == numbers[j] + 1) ++j;
        parts.append(j == i ? QString::number(numbers[i]) : QStringLiteral("%1-%2").arg(numbers[i]).arg(numbers[j]));
        i = j + 1;
    }
    return (numbers.size() == 1 ? QStringLiteral("route ") : QStringLiteral("routes ")) + parts.join(QStringLiteral(", "));
}

} // namespace

QString DescribeRoutes(const RouteWalk& walk) {
    // Each script as a route plays it; routes that play it alike share one text.
    struct Run {
        QString script, text;
        std::vector<int> routes;
    };
    std::vector<Run> runs;
    // Keyed by script and text: the same script played differently on two routes gives two runs.
    // Each key maps to an index in runs, which keeps the order runs were first met.
    std::map<std::pair<QString, QString>, size_t> runOf;
    QString out = QStringLiteral("== routes\n");
    const int total = int(walk.routes.size());
    for (int r = 0; r < total; ++r) {
        const WalkedRoute& route = walk.routes[size_t(r)];
        out += QStringLiteral("%1  %2\n    %3\n").arg(r + 1, 3).arg(route.verdicts, route.scripts.join(QStringLiteral(" > ")));
        // Splits a route's steps into stretches of one script; a script played twice on one route
        // makes two stretches.
        for (size_t i = 0; i < route.steps.size();) {
            const QString script = route.steps[i].script;
            QString text;
            for (; i < route.steps.size() && route.steps[i].script == script; ++i) text += describeStep(route.steps[i]);
            // Only the route's last stretch gets the slides, and only when the route ends in an
            // ending case; the walk leaves route.ending at 0 otherwise.
            if (i == route.steps.size() && route.ending) text += slidesAfter(route.ending);
            const auto [it, added] = runOf.insert({{script, text}, runs.size()});
            if (added) runs.push_back({script, text, {}});
            runs[it->second].routes.push_back(r + 1);
        }
    }
    for (const Run& run : runs)
        out += QStringLiteral("== %1: %2\n").arg(run.script, routeNumbers(run.routes, total)) + run.text;
    // Problems come last and only when there are any.
    if (!walk.problems.isEmpty()) out += QStringLiteral("== problems\n") + walk.problems.join(QLatin1Char('\n')) + QLatin1Char('\n');
    return out;
}
