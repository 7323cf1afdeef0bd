#pragma once
// Everything the game reads from content/: story scripts, titles, interface
// texts and cases. Loaded once at start-up from the compiled-in resources.
#include "cases/CaseBook.h"
#include "scenario/StoryLibrary.h"

#include <QHash>
#include <QString>
#include <QStringList>
#include <array>

struct Content {
    StoryLibrary story;
    std::array<QString, 13> titles;   // by case index 0..12
    QHash<QString, QString> texts;    // fixed interface texts by key
    CaseBook cases;

    // Loads from a folder (":/content" for the compiled-in copy). Every problem
    // found is appended to errors; the game refuses to start with any.
    static Content load(const QString& root, QStringList* errors);
};
