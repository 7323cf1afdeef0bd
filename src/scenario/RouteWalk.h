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
    QString before;              // what the game did before this click: a verdict's closing card
    QString layout;              // "W" or "FS"
    QString main, right, left;   // picture ids on screen after the step
    QString line;                // the message line after the step
    bool lineSet = false;        // the step itself set the line
    bool frameHidden = false;    // the message frame is hidden
    QString card;                // the card over the scene: "title", "blank", "black", "closing" or none
    bool locked = false;         // the step raised a card that ignores clicks for a moment
    QString handOver;            // "map", "episode N", "slides" on the last step of a script
    std::vector<int> unlocked;   // gallery entries the step records
};

// One path through the game: the verdicts taken ("0R 1W 2R 3R 5 ...") and its steps.
struct WalkedRoute {
    QString verdicts;
    QStringList scripts;
    std::vector<WalkedStep> steps;
    int ending = 0;              // the ending's case index (11 to 13) the route closes with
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

// The walk as text: the routes, numbered, then every script run once in play
// order with the routes that reach it (a script that the routes enter with
// different pictures on screen is printed once for each), one line per step.
QString DescribeRoutes(const RouteWalk& walk);
