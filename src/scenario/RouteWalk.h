#pragma once
// The story read as a player meets it: every route from a new game to an
// ending, script after script in play order, one step per click, with the
// line and the pictures on screen after each step. Used by the writers' tool
// (tools/routewalk) and by the content checks.
#include <QString>
#include <QStringList>
#include <vector>

class ScriptMap;
class StoryLibrary;

// One click of a route.
struct WalkedStep {
    QString script;
    int step = 0;
    QString layout;              // "W" or "FS"
    QString main, right, left;   // picture ids on screen after the step
    QString line;                // the message line after the step
    bool lineSet = false;        // the step itself set the line
    std::vector<int> unlocked;   // gallery entries the step records
};

// One path through the game: the verdicts taken ("0R 1W 2R 3R 5 ...") and its steps.
struct WalkedRoute {
    QString verdicts;
    QStringList scripts;
    std::vector<WalkedStep> steps;
};

struct RouteWalk {
    std::vector<WalkedRoute> routes;
    // What a writer must look at: a step that carries a line or a picture
    // but no route reaches, a run that leaves its script or loops, a gallery
    // picture shown on a route that never records it.
    QStringList problems;
};

// Walks every route of the story, each case playing the scripts `episodes`
// gives it. A case whose two verdicts play the same epilogue (case 5) is
// walked once.
RouteWalk WalkRoutes(const StoryLibrary& story, const ScriptMap& episodes);

// The walk as text, one route after the other, one line per step.
QString DescribeRoutes(const RouteWalk& walk);
