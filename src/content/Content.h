#pragma once
// Everything the game reads from content/: story scripts, titles, interface
// texts and cases. Loaded at start-up from the compiled-in resources: the
// titles and texts before the window, the cases and the list of scripts once
// the title screen is up, each script when it is first played.
#include "CaseBook.h"
#include "ScriptMap.h"
#include "StoryLibrary.h"

#include <QHash>
#include <QString>
#include <QStringList>
#include <array>

struct Content {
    StoryLibrary story;
    ScriptMap episodes;               // which script a case and mode play
    std::array<QString, 13> titles;   // by case index 0..12
    QHash<QString, QString> texts;    // fixed interface texts by key
    CaseBook cases;
    // Every picture of data/ (pictures.json): its id and its group,
    // "scenes", "portraits", "events" or "interface".
    QHash<QString, QString> pictures;

    // Loads from a folder (":/content" for the compiled-in copy), every script
    // read and checked. Every problem found is appended to errors; the game
    // refuses to start with any.
    static Content load(const QString& root, QStringList* errors);
    // The two halves of load(): the titles and interface texts, which the
    // title screen shows, and the story scripts and cases. The game reads
    // each script when it first plays it, so that start-up and memory do not
    // grow with the story; the shipped scripts are all read and checked by
    // the tests and by --check-content.
    enum class Scripts { AtFirstNeed, AllNow };
    static Content loadInterface(const QString& root, QStringList* errors);
    void loadStory(const QString& root, QStringList* errors, Scripts scripts = Scripts::AtFirstNeed);
};
