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

int main(int argc, char** argv) {
    QCoreApplication app(argc, argv);
    QStringList args = app.arguments().mid(1);
    const bool problemsOnly = args.removeAll(QStringLiteral("--problems")) > 0;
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
