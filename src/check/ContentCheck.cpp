/*
 * Checks a content folder against named rules and reports each problem with a file and line.
 * CheckedContent loads the content once and keeps the loaders' errors, the story outline and the
 * first file found for each case index. Every rule reads it and adds to one ContentReport, which
 * drops exact duplicates. Locations come from JsonValueLines, a tolerant scan that maps
 * slash-joined JSON paths to the line where each value starts, cached per file by jsonLine.
 * RunContentCheck prints the problems and returns 0 with none, 1 with some and 2 without a folder.
 */
#include "ContentCheck.h"

#include "CaseRules.h"
#include "StoryRules.h"
#include "content/StoryLibrary.h"
#include "content/ContentFiles.h"
#include "content/Json.h"

#include <QDir>
#include <QFile>
#include <QJsonArray>
#include <QJsonDocument>
#include <QRegularExpression>
#include <QSet>
#include <QTextStream>

namespace {

// A file that cannot be opened gives the same empty bytes as an empty file.
QByteArray readFile(const QString& path) {
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

// The file below the content folder that a loader's message names: a path
// below the folder, or a bare file name from one of its folders.
QString fileBelow(const QString& root, QString named) {
    // Tried in order: a path under root (with root "/r", "/r/cases/a.json" gives "cases/a.json"),
    // then a "content/" prefix cut by its 8 characters, then any other path as written, then a
    // bare name looked up in the root and three subfolders, where the first that exists wins.
    if (named.startsWith(root + QLatin1Char('/'))) return named.mid(root.size() + 1);
    if (named.startsWith(QLatin1String("content/"))) return named.mid(8);
    if (named.contains(QLatin1Char('/'))) return named;
    for (const char* folder : {"", "scripts/", "cases/", "texts/"}) {
        const QString below = QLatin1String(folder) + named;
        if (QFile::exists(root + QLatin1Char('/') + below)) return below;
    }
    return named;
}

// A loader's message as a problem: "file:line: what", "file@path: what" or
// "file: what".
ContentProblem fromLoadError(const CheckedContent& c, const QString& error) {
    static const QRegularExpression shape(QStringLiteral("^(.*?)(?:@([^:]*)|:(\\d+))?: (.*)$"),
                                          QRegularExpression::DotMatchesEverythingOption);
    const QRegularExpressionMatch m = shape.match(error);
    if (!m.hasMatch()) return {QString(), 0, error};
    QString file = fileBelow(c.root, m.captured(1));
    // Empty when there is no line part, so toInt gives 0, which means no line.
    int line = m.captured(3).toInt();
    if (m.capturedStart(2) >= 0) {
        const QString path = m.captured(2);
        int caseIndex = -1;
        // There is no break, so if several case indexes share the file the last one listed wins. A
        // file that belongs to no case gets a plain path lookup.
        for (int index : c.content.cases.indexes())
            if (c.caseFile(index) == file) caseIndex = index;
        if (caseIndex >= 0) std::tie(file, line) = c.caseValue(caseIndex, path);
        else line = c.jsonLine(file, path);
    }
    return {file, line, m.captured(4)};
}

// What the loaders refuse: the game would not start with any of it.
void checkLoading(const CheckedContent& c, ContentReport& report) {
    for (const QString& error : c.loadErrors) {
        const ContentProblem p = fromLoadError(c, error);
        report.add(p.file, p.line, p.what);
    }
}

// The "%1"... of a text, which the game fills in.
QSet<QString> markersOf(const QString& text) {
    // A set, so repeated markers collapse: only which markers occur is compared, not how often.
    static const QRegularExpression marker(QStringLiteral("%\\d+"));
    QSet<QString> out;
    for (auto it = marker.globalMatch(text); it.hasNext();) out.insert(it.next().captured());
    return out;
}

// Interface texts against the ones this build of the game shows: every key is
// still given, with the same places for the numbers and names it fills in.
void checkTexts(const CheckedContent& c, ContentReport& report) {
    QStringList errors;
    const Content shipped = Content::loadInterface(QStringLiteral(":/content"), &errors);
    // Without reference texts from the built-in resources there is nothing to compare, so the rule
    // reports nothing.
    if (shipped.texts.isEmpty()) return;
    QHash<QString, QString> fileOf;
    const QDir dir(c.root + QStringLiteral("/texts"));
    // Keeps only top-level keys, since nested paths contain '/' and the empty path is the root
    // object itself. When two files give a key, the file read last wins.
    for (const QString& name : ContentFiles(dir, u"", u".json"))
        for (const QString& key : JsonValueLines(readFile(dir.filePath(name))).keys())
            if (!key.isEmpty() && !key.contains(QLatin1Char('/'))) fileOf.insert(key, QStringLiteral("texts/") + name);
    // Sorted so the report order does not depend on hash order.
    QStringList keys = shipped.texts.keys();
    keys.sort();
    for (const QString& key : keys) {
        if (!c.content.texts.contains(key)) {
            // Written but not read: the file itself is broken, which loading reports.
            if (fileOf.contains(key)) continue;
            report.add(QStringLiteral("texts"), 0, QStringLiteral("no file gives the text \"%1\", which the game shows").arg(key));
            continue;
        }
        const QSet<QString> want = markersOf(shipped.texts.value(key));
        if (markersOf(c.content.texts.value(key)) != want) {
            QStringList sorted(want.begin(), want.end());
            sorted.sort();
            const QString file = fileOf.value(key, QStringLiteral("texts"));
            // The problem is placed at the key's line in the file that writes it, and the message
            // lists the markers the shipped text holds.
            report.add(file, c.jsonLine(file, key),
                       QStringLiteral("\"%1\" must hold %2 where the game fills in its values")
                           .arg(key, sorted.isEmpty() ? QStringLiteral("no %n") : sorted.join(QStringLiteral(", "))));
        }
    }
}

} // namespace

QString ContentProblem::text() const {
    if (file.isEmpty()) return what;
    // A line of 0 means no line, which gives "file: what".
    return line > 0 ? QStringLiteral("%1:%2: %3").arg(file).arg(line).arg(what) : QStringLiteral("%1: %2").arg(file, what);
}

CheckedContent::CheckedContent(const QString& folder) : root(folder) {
    content = Content::load(root, &loadErrors);
    outline = QString::fromUtf8(readFile(root + QStringLiteral("/story/outline.md")));
    const QDir cases(root + QStringLiteral("/cases"));
    for (const QString& name : ContentFiles(cases, u"case", u".json")) {
        QStringList ignored;
        // Read errors are not reported here. A file without a "case" of 0 or more is skipped, and
        // the first file in listing order keeps its index.
        const int index = ReadJsonObject(cases.filePath(name), &ignored).value(QStringLiteral("case")).toInt(-1);
        if (index >= 0 && !caseFiles_.contains(index)) caseFiles_.insert(index, QStringLiteral("cases/") + name);
    }
}

int CheckedContent::jsonLine(const QString& file, const QString& path) const {
    auto it = jsonLines_.find(file);
    // Each file is scanned once, on first request; a path the file lacks gives 0.
    if (it == jsonLines_.end()) it = jsonLines_.insert(file, JsonValueLines(readFile(root + QLatin1Char('/') + file)));
    return it->value(path, 0);
}

std::pair<QString, int> CheckedContent::caseValue(int caseIndex, const QString& path) const {
    const QString own = caseFile(caseIndex);
    QStringList files{own};
    QStringList ignored;
    const QJsonObject o = ReadJsonObject(root + QLatin1Char('/') + own, &ignored);
    // The inherited case's file is searched after the case's own file and before
    // cases/common.json.
    if (o.contains(QStringLiteral("inherit"))) files.append(caseFile(o.value(QStringLiteral("inherit")).toInt(-1)));
    files.append(QStringLiteral("cases/common.json"));
    // The value itself where some file writes it, else the nearest value around it in the case's own file.
    for (const QString& file : files)
        if (const int line = file.isEmpty() ? 0 : jsonLine(file, path)) return {file, line};
    // Walks up the path in the case's own file: "riddle/questions/2/proof" tries
    // "riddle/questions/2", then "riddle/questions", then "riddle". If none is found, the line is
    // 0.
    for (QString around = path; around.contains(QLatin1Char('/'));) {
        around = around.section(QLatin1Char('/'), 0, -2);
        if (const int line = jsonLine(own, around)) return {own, line};
    }
    return {own, 0};
}

QString CheckedContent::scriptFile(const QString& script) { return QStringLiteral("scripts/") + script + QStringLiteral(".story"); }

QStringList CheckedContent::baseScripts() const {
    QStringList bases;
    const QDir dir(root + QStringLiteral("/scripts"));
    for (const QString& name : ContentFiles(dir, u"", u".story")) {
        // Collects distinct, non-empty bases in the order the scripts are listed.
        const QString base = StoryLibrary::baseOf(QString::fromUtf8(readFile(dir.filePath(name))));
        if (!base.isEmpty() && !bases.contains(base)) bases.append(base);
    }
    return bases;
}

void ContentReport::add(const QString& file, int line, const QString& what) {
    const ContentProblem p{file, line, what};
    // A base script's step is checked once for every script that takes it.
    for (const ContentProblem& q : problems)
        if (q.file == p.file && q.line == p.line && q.what == p.what) return;
    problems.append(p);
}

const std::vector<ContentRule>& ContentRules() {
    // Rules run in this order, and CheckContent selects them by these names.
    static const std::vector<ContentRule> rules = {
        {"load", "what the game refuses to start with: syntax, unknown directives, broken case tables", checkLoading},
        {"texts", "every interface text the game shows is given, with its %1... kept", checkTexts},
        {"flow", "each script is played, runs from its first step to a hand-over, and hands over to what exists",
         CheckStoryFlow},
        {"reached", "every step with a line or a picture is reached on some route from a new game", CheckReached},
        {"pictures", "every picture is in pictures.json, portraits only in the portrait places", CheckPictures},
        {"gallery", "a step that shows a gallery picture records its entry, once in the whole story", CheckGallery},
        {"cards", "no line is set in a step whose card covers it", CheckCardsHideNoLine},
        {"cast", "every speaker is on the outline's cast sheet", CheckSpeakers},
        {"first-person", "speakers keep the first person of the cast sheet", CheckFirstPersons},
        {"glossary", "no text uses a variant the outline's glossary forbids", CheckGlossary},
        {"proofs", "the hints of every riddle question can be found, within a few weeks", CheckProofs},
    };
    return rules;
}

QList<ContentProblem> CheckContent(const CheckedContent& content, const QStringList& rules) {
    ContentReport report;
    for (const ContentRule& rule : ContentRules())
        if (rules.isEmpty() || rules.contains(QLatin1String(rule.name))) rule.check(content, report);
    return report.problems;
}

int RunContentCheck(const QString& root, QTextStream& out) {
    // The exit code is 2 for a missing folder, 1 when there are problems and 0 when there are
    // none.
    if (!QFileInfo(root).isDir()) {
        out << root << ": no such folder\n";
        return 2;
    }
    const CheckedContent content(QDir(root).absolutePath());
    // Rules get the absolute path, but output shows the path as given, cleaned, before each
    // problem that names a file.
    const QString shown = QDir::cleanPath(root);
    const QList<ContentProblem> problems = CheckContent(content);
    for (const ContentProblem& p : problems)
        out << (p.file.isEmpty() ? QString() : shown + QLatin1Char('/')) << p.text() << '\n';
    if (problems.isEmpty()) out << shown << ": content is clean (" << ContentRules().size() << " rules)\n";
    else out << problems.size() << (problems.size() == 1 ? " problem\n" : " problems\n");
    return problems.isEmpty() ? 0 : 1;
}

QHash<QString, int> JsonValueLines(const QByteArray& text) {
    // One open object or array. It holds the current key, or the index of the latest element,
    // which starts at -1 so the first element is 0.
    struct Level {
        bool object;
        QString key;
        int index = -1;
    };
    std::vector<Level> levels;
    QHash<QString, int> lines;
    int line = 1;
    // Records the path of a value that begins here, first moving the index on when inside an
    // array; the first line seen for a path is kept. For example, {"a": [1, {"b": 2}]} records "",
    // "a", "a/0", "a/1" and "a/1/b".
    auto valueStarts = [&] {
        if (!levels.empty() && !levels.back().object) ++levels.back().index;
        QStringList path;
        for (const Level& l : levels) path.append(l.object ? l.key : QString::number(l.index));
        const QString at = path.join(QLatin1Char('/'));
        if (!lines.contains(at)) lines.insert(at, line);
    };
    for (qsizetype i = 0; i < text.size(); ++i) {
        const char ch = text[i];
        if (ch == '\n') {
            ++line;
        } else if (ch == '"') {
            const qsizetype start = i;
            // Skips to the closing quote, stepping over the character after each backslash.
            for (++i; i < text.size() && text[i] != '"'; ++i)
                if (text[i] == '\\') ++i;
            // A key is the string before a ':' (so a missing ',' loses no key).
            qsizetype after = i + 1;
            while (after < text.size() && QByteArrayView(" \t\r\n").contains(text[after])) ++after;
            if (!levels.empty() && levels.back().object && after < text.size() && text[after] == ':') {
                // Wrapped in brackets so the JSON parser decodes the key's escapes.
                const QByteArray quoted = "[" + text.mid(start, i - start + 1) + "]";
                levels.back().key = QJsonDocument::fromJson(quoted).array().at(0).toString();
            } else {
                valueStarts();
            }
        } else if (ch == '{' || ch == '[') {
            valueStarts();
            levels.push_back({ch == '{', QString(), -1});
        } else if (ch == '}' || ch == ']') {
            // A stray closer with nothing open is ignored.
            if (!levels.empty()) levels.pop_back();
        } else if (ch == '-' || (ch >= '0' && ch <= '9') || ch == 't' || ch == 'f' || ch == 'n') {
            valueStarts();
            while (i + 1 < text.size() && !QByteArrayView(",]}\n \t\r").contains(text[i + 1])) ++i;
        }
    }
    return lines;
}
