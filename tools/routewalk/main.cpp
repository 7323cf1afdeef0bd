// routewalk: prints every route of the story in play order, one step a line
// with the pictures on screen and the message line, then what a writer must
// look at (steps nobody reaches, gallery pictures never recorded).
//
//   routewalk [--problems] [SCRIPTS_FOLDER]
//
// Without a folder it reads the scripts built into the game; a folder's
// scripts are played as the episodes.json beside it says. The exit status
// is 1 when there is a problem to look at.
#include "scenario/RouteWalk.h"
#include "content/ScriptMap.h"
#include "content/StoryLibrary.h"

#include <QCoreApplication>
#include <QStringList>
#include <cstdio>

namespace {

const char kUsage[] =
    "usage: routewalk [--problems] [SCRIPTS_FOLDER]\n"
    "\n"
    "Prints every route of the story from a new game to its ending: first the\n"
    "routes, numbered, with the verdicts taken and the scripts played, then each\n"
    "script once in play order with the routes that reach it, one step a line:\n"
    "\n"
    "   step [layout main Rright Lleft, frame, card, gallery] message line\n"
    "\n"
    "W is the window layout with its two portraits, FS the full-screen layout;\n"
    "a title or blank card locks clicks for a moment, and the closing card of a\n"
    "verdict stands before an epilogue. A script that routes enter with other\n"
    "pictures on screen is printed once for each. Last come the problems a\n"
    "writer must look at: steps with a line or a picture that no route reaches,\n"
    "runs that leave their script, gallery pictures a route shows unrecorded.\n"
    "\n"
    "  --problems       print only the problems\n"
    "  SCRIPTS_FOLDER   walk these scripts, played as the episodes.json beside\n"
    "                   the folder says, instead of the game's own\n"
    "  -h, --help       print this help\n"
    "\n"
    "Exit status: 0 without problems, 1 with problems, 2 when the scripts\n"
    "cannot be read.\n";

} // namespace

int main(int argc, char** argv) {
    QCoreApplication app(argc, argv);
    QStringList args = app.arguments().mid(1);
    if (args.contains(QStringLiteral("--help")) || args.contains(QStringLiteral("-h"))) {
        std::fputs(kUsage, stdout);
        return 0;
    }
    const bool problemsOnly = args.removeAll(QStringLiteral("--problems")) > 0;
    for (const QString& arg : args)
        if (arg.startsWith(QLatin1Char('-'))) {
            std::fprintf(stderr, "routewalk: unknown option %s\n\n%s", qPrintable(arg), kUsage);
            return 2;
        }
    if (args.size() > 1) {
        std::fprintf(stderr, "routewalk: one scripts folder at most\n\n%s", kUsage);
        return 2;
    }
    const QString folder = args.isEmpty() ? QStringLiteral(":/content/scripts") : args.first();

    QStringList errors;
    const StoryLibrary story = StoryLibrary::load(folder, &errors);
    const ScriptMap episodes = ScriptMap::load(folder + QStringLiteral("/../episodes.json"), story, &errors);
    for (const QString& e : errors) std::fprintf(stderr, "%s\n", qPrintable(e));
    if (!errors.isEmpty()) return 2;

    const RouteWalk walk = WalkRoutes(story, episodes);
    const QString text = problemsOnly ? walk.problems.join(QLatin1Char('\n')) + QLatin1Char('\n') : DescribeRoutes(walk);
    std::fputs(text.toUtf8().constData(), stdout);
    return walk.problems.isEmpty() ? 0 : 1;
}
