/*
 * Reads the content folder in two stages. loadInterface fills titles and texts, and loadStory
 * fills scripts, episodes, cases and the picture catalogue. load runs both, with every script read
 * and checked now. All problems are appended to errors and never thrown.
 */
#include "Content.h"

#include "ContentFiles.h"
#include "Json.h"

#include <QDir>
#include <QJsonArray>

Content Content::load(const QString& root, QStringList* errors) {
    Content c = loadInterface(root, errors);
    c.loadStory(root, errors, Scripts::AllNow);
    return c;
}

Content Content::loadInterface(const QString& root, QStringList* errors) {
    Content c;
    // Extra titles are ignored and missing ones stay empty. An unreadable file is reported twice:
    // once by ReadJsonObject and once here, since the array is then empty.
    const QJsonArray titles = ReadJsonObject(root + QStringLiteral("/titles.json"), errors).value(QStringLiteral("titles")).toArray();
    if (titles.size() != 13) errors->append(QStringLiteral("titles.json: 13 titles expected"));
    for (int i = 0; i < 13 && i < titles.size(); ++i) c.titles[i] = titles[i].toString();

    // Interface texts come in one file per screen family; keys are unique across them.
    const QDir textDir(root + QStringLiteral("/texts"));
    // Every .json file in texts, in name order. A repeated key is reported, and the later file's
    // value replaces it; non-string values are skipped silently.
    for (const QString& name : ContentFiles(textDir, u"", u".json")) {
        const QJsonObject texts = ReadJsonObject(textDir.filePath(name), errors);
        for (auto it = texts.begin(); it != texts.end(); ++it) {
            if (c.texts.contains(it.key()))
                errors->append(JsonPlace(name, it.key()) + QStringLiteral(": text key given twice: ") + it.key());
            if (it.value().isString()) c.texts.insert(it.key(), it.value().toString());
        }
    }
    return c;
}

void Content::loadStory(const QString& root, QStringList* errors, Scripts scripts) {
    const QString folder = root + QStringLiteral("/scripts");
    // AllNow reads and checks every script; otherwise open defers reading.
    story = scripts == Scripts::AllNow ? StoryLibrary::load(folder, errors) : StoryLibrary::open(folder, errors);
    episodes = ScriptMap::load(root + QStringLiteral("/episodes.json"), story, errors);
    cases = CaseBook::load(root + QStringLiteral("/cases"), errors);
    const QJsonObject catalogue = ReadJsonObject(root + QStringLiteral("/pictures.json"), errors);
    // If an id appears in two groups, the later group in this list is kept.
    for (const char* group : {"scenes", "portraits", "events", "interface"})
        for (const QString& id : catalogue.value(QLatin1String(group)).toObject().keys())
            pictures.insert(id, QLatin1String(group));
}
