/*
 * Builds a table from case index to the story scripts of that case, read from the JSON object
 * under "scripts". Each named script is checked against a StoryLibrary, and scriptFor later
 * answers which script a case and mode play. Problems go into the caller's list while loading goes
 * on, so a bad entry is skipped or kept without stopping the rest.
 */
#include "ScriptMap.h"

#include "Modes.h"
#include "StoryLibrary.h"
#include "content/Json.h"

#include <QFileInfo>

namespace {

struct Slot {
    const char* key;
    QString EpisodeScripts::*name;
};
const Slot kSlots[] = {
    {"story", &EpisodeScripts::story},
    {"routeStory", &EpisodeScripts::routeStory},
    {"right", &EpisodeScripts::right},
    {"wrong", &EpisodeScripts::wrong},
};

} // namespace

ScriptMap ScriptMap::load(const QString& path, const StoryLibrary& story, QStringList* errors) {
    ScriptMap map;
    const QString file = QFileInfo(path).fileName();
    const QJsonObject scripts = ReadJsonObject(path, errors).value(QStringLiteral("scripts")).toObject();
    for (auto it = scripts.begin(); it != scripts.end(); ++it) {
        const QString where = QStringLiteral("scripts/") + it.key();
        bool number = false;
        const int caseIndex = it.key().toInt(&number);
        // Keys must read as non-negative integers: "3" gives case 3, while "-1" or "x" is reported
        // and skipped.
        if (!number || caseIndex < 0) {
            errors->append(JsonPlace(file, where) + QStringLiteral(": not a case index"));
            continue;
        }
        EpisodeScripts entry;
        const QJsonObject o = it.value().toObject();
        for (auto field = o.begin(); field != o.end(); ++field) {
            const Slot* slot = nullptr;
            for (const Slot& s : kSlots)
                if (field.key() == QLatin1String(s.key)) slot = &s;
            const QString at = JsonPlace(file, where + QLatin1Char('/') + field.key());
            if (!slot) {
                errors->append(at + QStringLiteral(": unknown key (story, routeStory, right or wrong)"));
                continue;
            }
            const QString name = field.value().toString();
            // A name the library lacks is reported but still stored, so scriptFor can return it.
            if (!story.contains(name)) errors->append(at + QStringLiteral(": no script named \"%1\"").arg(name));
            entry.*slot->name = name;
        }
        // Keys "1" and "01" both give case 1; whichever the iteration reaches later replaces the
        // other.
        map.episodes_[caseIndex] = entry;
    }
    if (map.episodes_.empty()) errors->append(file + QStringLiteral(": no scripts"));
    return map;
}

int ScriptEntryStep(int caseIndex, int mode) {
    if (mode == Mode::EpilogueRight || mode == Mode::EpilogueWrong) return 101;
    return caseIndex == 0 ? 0 : 1;
}

QString ScriptMap::scriptFor(int caseIndex, int mode, int route) const {
    const auto it = episodes_.find(caseIndex);
    if (it == episodes_.end()) return QString();
    const EpisodeScripts& e = it->second;
    switch (mode) {
    // The route story plays only when route equals 1 and it is set; any other route value plays
    // the plain story.
    case Mode::Story: return route == 1 && !e.routeStory.isEmpty() ? e.routeStory : e.story;
    case Mode::EpilogueRight: return e.right;
    case Mode::EpilogueWrong: return e.wrong;
    default: return QString();
    }
}
