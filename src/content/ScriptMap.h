#pragma once
// Which story script a click on the story window plays, read from
// content/episodes.json: per case index, the story of mode 1 (a prologue,
// episode 6 or an ending), the epilogues of modes 5 and 6, and the story
// played instead in mode 1 once the route flag is set.
#include <QString>
#include <QStringList>
#include <map>

class StoryLibrary;

struct EpisodeScripts {
    QString story;        // mode 1
    QString routeStory;   // mode 1 with the route flag set; empty: the same story
    QString right;        // mode 5
    QString wrong;        // mode 6
};

// The step a script is entered at: an epilogue (modes 5 and 6) at 101, a
// story at 1, but the story of case 0 at 0, where a new game starts.
int ScriptEntryStep(int caseIndex, int mode);

class ScriptMap {
public:
    // Every name must be a script of `story`; a problem is appended to errors.
    static ScriptMap load(const QString& path, const StoryLibrary& story, QStringList* errors);
    // The script's name, or empty when this case and mode play none.
    QString scriptFor(int caseIndex, int mode, int route) const;
    const std::map<int, EpisodeScripts>& episodes() const { return episodes_; }

private:
    std::map<int, EpisodeScripts> episodes_;
};
