/*
 * Holds the content check's rules over the story scripts and the rules that every text keeps
 * against the story bible. Each played script is walked one click at a time from its entry step,
 * with nextOf and lineOf describing where each step leads and what it leaves on screen.
 * writtenSteps and shownTexts list each step and each shown text once, in sorted script order, so
 * every rule reports in the same order on every run. The bible rules read their tables from the
 * outline with OutlineTable, and each Check function only appends problems to the report.
 */
#include "StoryRules.h"

#include "ContentCheck.h"
#include "ending/GalleryEntries.h"
#include "scenario/RouteWalk.h"
#include "content/Modes.h"
#include "content/ScriptMap.h"
#include "content/StoryLibrary.h"
#include "content/ContentFiles.h"
#include "content/Json.h"

#include <QDir>
#include <QFile>
#include <QJsonArray>
#include <QJsonDocument>
#include <QRegularExpression>
#include <algorithm>
#include <optional>
#include <set>

namespace {

using Op = Action::Op;

QString fileOf(const Step& step) { return CheckedContent::scriptFile(step.script); }

// Where a step leaves the step counter, and whether it hands over to
// something else than the next step of its script.
struct Next {
    int step = 0;
    bool handOver = false;
    bool stays = false;
};
// Actions are applied in order, so a later skip or jump overrides an earlier one: step 4 with
// "skip 3" leads to 7, and with "jump 2" after it leads to 2. A hand-over or a stay is only
// flagged here; the step number is still computed.
Next nextOf(const Step& step) {
    Next next{step.number + 1, false, false};
    for (const Action& a : step.actions) {
        switch (a.op) {
        case Op::Skip: next.step = step.number + a.n; break;
        case Op::Jump: next.step = a.n; break;
        case Op::Stay: next.stays = true; break;
        case Op::ToMap: case Op::Episode: case Op::ToSlides: next.handOver = true; break;
        default: break;
        }
    }
    return next;
}

// The message line after the step, if the step touches it.
std::optional<QString> lineOf(const Step& step) {
    // The last Line or Clear wins. nullopt means the step leaves the line alone, which is not the
    // same as Clear's empty string; LinesUnderCards relies on that difference.
    std::optional<QString> line;
    for (const Action& a : step.actions) {
        if (a.op == Op::Line) line = a.text;
        if (a.op == Op::Clear) line = QString();
    }
    return line;
}

bool has(const Step& step, Op op) {
    return std::any_of(step.actions.begin(), step.actions.end(), [op](const Action& a) { return a.op == op; });
}

// The scripts that episodes.json names, each once, with the case and mode that play it.
struct Played {
    const Script* script;
    int caseIndex, mode;
};
// A script named by several cases keeps only the first case and mode found, so it is walked once.
// Names with no script are skipped and never marked as named, because the lookup is tested before
// the insert.
std::vector<Played> playedScripts(const CheckedContent& c) {
    std::vector<Played> out;
    std::set<QString> named;
    for (const auto& [caseIndex, e] : c.content.episodes.episodes())
        for (const auto& [name, mode] : {std::pair{e.story, 1}, {e.routeStory, 1}, {e.right, 5}, {e.wrong, 6}})
            if (const Script* s = c.content.story.script(name); s && named.insert(name).second)
                out.push_back({s, caseIndex, mode});
    return out;
}

// One click after another from the script's first step to its hand-over.
void walk(const CheckedContent& c, const Script& script, int caseIndex, int mode, ContentReport& report) {
    // The entry step depends on the case and mode, so the same script can be entered at different
    // steps.
    const int entry = ScriptEntryStep(caseIndex, mode);
    if (!script.step(entry)) {
        report.add(CheckedContent::scriptFile(script.name), 0, QStringLiteral("the script has no step %1, where it is entered").arg(entry));
        return;
    }
    // The layout carries over from step to step. It starts Unknown, so an event picture shown
    // before any layout action is reported.
    enum class Layout { Unknown, Window, Full } layout = Layout::Unknown;
    std::set<int> seen;
    // Null only on the first pass. The entry step was already checked, so a missing step is always
    // reached through a previous step and `before` is set there.
    const Step* before = nullptr;
    for (int at = entry;;) {
        const Step* step = script.step(at);
        if (!step) {
            report.add(fileOf(*before), before->line,
                       QStringLiteral("step %1 goes on to step %2, which the script does not have: the story stops there")
                           .arg(before->number).arg(at));
            return;
        }
        // Without the seen set, a jump back to an earlier step would loop forever.
        if (!seen.insert(at).second) {
            report.add(fileOf(*step), step->line, QStringLiteral("the story comes back to step %1 and never ends").arg(at));
            return;
        }
        // The player sees the step once all of it has run.
        for (const Action& a : step->actions) {
            if (a.op == Op::LayoutW) layout = Layout::Window;
            if (a.op == Op::LayoutFS) layout = Layout::Full;
        }
        for (const Action& a : step->actions) {
            // Only the leading character of the picture name decides that it is an event picture.
            const bool event = a.text.startsWith(QLatin1Char('2')) || a.text.startsWith(QLatin1Char('3'));
            if (a.op == Op::Main && event && layout != Layout::Full)
                report.add(fileOf(*step), a.line,
                           QStringLiteral("event picture %1 is shown outside the full-screen layout (layout FS)").arg(a.text));
        }
        const Next next = nextOf(*step);
        // A stay ends the walk without further checks.
        if (next.stays) return;
        if (next.handOver) {
            for (const Action& a : step->actions) {
                if (a.op == Op::ToMap && !c.content.cases.find(caseIndex))
                    report.add(fileOf(*step), a.line, QStringLiteral("tomap: case %1 has no case file").arg(caseIndex));
                // At the entry step `before` is null, so a tomap in the first step walked is
                // always reported.
                if (a.op == Op::ToMap && !(before && has(*before, Op::CardTitle)))
                    report.add(fileOf(*step), a.line, QStringLiteral("tomap must follow the step with the title card"));
                if (a.op == Op::Episode && c.content.episodes.scriptFor(a.n, Mode::Story, 0).isEmpty())
                    report.add(fileOf(*step), a.line,
                               QStringLiteral("episode %1: case %1 has no story in episodes.json").arg(a.n));
            }
            return;
        }
        before = step;
        at = next.step;
    }
}

// Every step of every script, each written step once (a base script's steps
// stand in every script that takes them).
std::vector<const Step*> writtenSteps(const CheckedContent& c) {
    // Steps are keyed by the script they are written in, so a base script's steps, shared by
    // several scripts, are listed once. Sorting the names fixes which script lists them.
    std::vector<const Step*> out;
    std::set<std::pair<QString, int>> seen;
    QStringList names = c.content.story.names();
    names.sort();
    for (const QString& name : names)
        for (const auto& [number, step] : c.content.story.script(name)->steps)
            if (seen.insert({step.script, number}).second) out.push_back(&step);
    return out;
}

// One shown text and where it is written.
struct Shown {
    QString file;
    int line = 0;
    QString path;   // inside a JSON file; empty for a script line
    QString text;
};

// Paths use the same form as CheckedContent::jsonLine, for example "riddle/questions/2/answers/0".
// Only strings are collected; numbers, booleans and nulls are ignored.
void collectJson(const QJsonValue& value, const QString& path, QList<std::pair<QString, QString>>& out) {
    const QString prefix = path.isEmpty() ? path : path + QLatin1Char('/');
    if (value.isString()) {
        out.append({path, value.toString()});
    } else if (value.isArray()) {
        const QJsonArray array = value.toArray();
        for (qsizetype i = 0; i < array.size(); ++i) collectJson(array[i], prefix + QString::number(i), out);
    } else if (value.isObject()) {
        const QJsonObject object = value.toObject();
        for (auto it = object.begin(); it != object.end(); ++it) collectJson(it.value(), prefix + it.key(), out);
    }
}

// Every line of every script, and every string of the case and interface texts.
QList<Shown> shownTexts(const CheckedContent& c) {
    QList<Shown> out;
    for (const Step* step : writtenSteps(c))
        for (const Action& a : step->actions)
            if (a.op == Op::Line) out.append({fileOf(*step), a.line, QString(), a.text});
    for (const char* folder : {"cases", "texts"}) {
        const QDir dir(c.root + QLatin1Char('/') + QLatin1String(folder));
        for (const QString& name : ContentFiles(dir, u"", u".json")) {
            const QString file = QLatin1String(folder) + QLatin1Char('/') + name;
            // Read errors are discarded here; a file that cannot be read contributes no strings.
            QStringList ignored;
            QList<std::pair<QString, QString>> strings;
            collectJson(ReadJsonObject(dir.filePath(name), &ignored), QString(), strings);
            for (const auto& [path, text] : strings) out.append({file, c.jsonLine(file, path), path, text});
        }
    }
    return out;
}

// "ドール：「……」" -> {"ドール", "……」"}; narration has no speaker.
struct Spoken {
    QString speaker, speech;
};
std::optional<Spoken> spoken(const QString& line) {
    // The speaker may not hold brackets, a full-width colon or a newline, and the colon must be
    // followed directly by 「. The speech keeps its closing 」. DotMatchesEverything lets a speech
    // run over several lines.
    static const QRegularExpression prefix(QStringLiteral("^([^「」『』：\\n]+)：「(.*)$"),
                                           QRegularExpression::DotMatchesEverythingOption);
    const QRegularExpressionMatch m = prefix.match(line);
    if (!m.hasMatch()) return std::nullopt;
    return Spoken{m.captured(1), m.captured(2)};
}

// The bible's rules need the outline; without it they say so once.
bool haveOutline(const CheckedContent& c, ContentReport& report) {
    // Each bible rule calls this, so each rule that needs the outline reports it separately.
    if (c.outline.isEmpty()) report.add(QStringLiteral("story/outline.md"), 0, QStringLiteral("cannot be read"));
    return !c.outline.isEmpty();
}

} // namespace

void CheckStoryFlow(const CheckedContent& c, ContentReport& report) {
    // Scripts are walked in the order of playedScripts, and each walk reports its own problems.
    for (const Played& p : playedScripts(c)) walk(c, *p.script, p.caseIndex, p.mode, report);
    // Every script is played or lends its steps to one that is.
    std::set<QString> used;
    for (const Played& p : playedScripts(c)) used.insert(p.script->name);
    const QStringList bases = c.baseScripts();
    QStringList names = c.content.story.names();
    names.sort();
    for (const QString& name : names)
        if (!used.count(name) && !bases.contains(name))
            report.add(CheckedContent::scriptFile(name), 0, QStringLiteral("no case plays this script (episodes.json)"));
}

void CheckPictures(const CheckedContent& c, ContentReport& report) {
    const QHash<QString, QString>& catalog = c.content.pictures;
    for (const Step* step : writtenSteps(c))
        for (const Action& a : step->actions) {
            if (a.op != Op::Main && a.op != Op::Right && a.op != Op::Left) continue;
            const QString group = catalog.value(a.text);
            // An empty group means the name is not in the catalog. Otherwise, "portraits" must
            // match exactly the Right and Left actions: a portrait as Main is wrong, and so is any
            // other group as Right or Left.
            if (group.isEmpty())
                report.add(fileOf(*step), a.line, QStringLiteral("picture %1 is not in pictures.json").arg(a.text));
            else if ((group == QLatin1String("portraits")) != (a.op != Op::Main))
                report.add(fileOf(*step), a.line,
                           a.op == Op::Main ? QStringLiteral("%1 is a portrait, not a main picture").arg(a.text)
                                            : QStringLiteral("%1 is a picture of %2, not a portrait").arg(a.text, group));
        }
}

void CheckGallery(const CheckedContent& c, ContentReport& report) {
    // 0 means the picture is not a gallery picture. Entries run from 1 to kGalleryEntryCount and
    // index kGalleryPicture directly.
    auto entryOf = [](const QString& id) {
        for (int n = 1; n <= kGalleryEntryCount; ++n)
            if (id == QLatin1String(kGalleryPicture[size_t(n)])) return n;
        return 0;
    };
    // Which steps record each entry; a picture shown without its record is
    // only a second showing when some step records it.
    std::map<int, std::vector<std::pair<const Step*, const Action*>>> recordedBy;
    std::vector<std::pair<const Step*, const Action*>> shownOnly;
    for (const Step* step : writtenSteps(c)) {
        std::set<int> shown;
        for (const Action& a : step->actions)
            if (a.op == Op::Main && entryOf(a.text)) shown.insert(entryOf(a.text));
        for (const Action& a : step->actions) {
            if (a.op == Op::Unlock) {
                // An unlock is accepted only when the same step also shows that entry's picture as
                // Main. Accepted records are kept in writtenSteps order, so records[0] is the
                // first by sorted script name.
                if (a.n < 1 || a.n > kGalleryEntryCount)
                    report.add(fileOf(*step), a.line, QStringLiteral("unlock %1: the gallery has entries 1 to 46").arg(a.n));
                else if (!shown.count(a.n))
                    report.add(fileOf(*step), a.line,
                               QStringLiteral("unlock %1 without showing its picture %2 in the step")
                                   .arg(a.n).arg(QLatin1String(kGalleryPicture[size_t(a.n)])));
                else
                    recordedBy[a.n].push_back({step, &a});
            }
            if (a.op == Op::Main && entryOf(a.text)) {
                const int n = entryOf(a.text);
                const bool here = std::any_of(step->actions.begin(), step->actions.end(),
                                              [n](const Action& u) { return u.op == Op::Unlock && u.n == n; });
                // The showing is held until every step has been seen, because a step written later
                // may still record the entry.
                if (!here) shownOnly.push_back({step, &a});
            }
        }
    }
    // Every record after the first is reported, each pointing back at the first one.
    for (const auto& [n, records] : recordedBy)
        for (size_t i = 1; i < records.size(); ++i)
            report.add(fileOf(*records[i].first), records[i].second->line,
                       QStringLiteral("gallery entry %1 is recorded again (first at %2:%3)")
                           .arg(n).arg(fileOf(*records[0].first)).arg(records[0].second->line));
    // A showing without an unlock in its step is fine as long as some other step records the
    // entry.
    for (const auto& [step, a] : shownOnly)
        if (!recordedBy.count(entryOf(a->text)))
            report.add(fileOf(*step), a->line,
                       QStringLiteral("gallery picture %1 is shown, but no step records it (unlock %2)")
                           .arg(a->text).arg(entryOf(a->text)));
}

void CheckReached(const CheckedContent& c, ContentReport& report) {
    std::set<std::pair<QString, int>> reached;
    for (const WalkedRoute& route : WalkRoutes(c.content.story, c.content.episodes).routes)
        for (const WalkedStep& s : route.steps) reached.insert({s.script, s.step});
    // A script no route plays is judged by the flow rule; a base's steps by the scripts that take them.
    std::set<QString> played;
    // The scripts are only those the route walker reaches at least once. A script no route touches
    // at all is left to the flow rule.
    for (const auto& entry : reached) played.insert(entry.first);
    for (const QString& name : played) {
        const Script* script = c.content.story.script(name);
        if (!script) continue;
        for (const auto& [number, step] : script->steps) {
            if (reached.count({name, number})) continue;
            // Unreached steps are allowed when they hold only blank lines or no line or picture at
            // all, for example pure control steps.
            const bool carries = std::any_of(step.actions.begin(), step.actions.end(), [](const Action& a) {
                return (a.op == Op::Line && !a.text.trimmed().isEmpty()) || a.op == Op::Main || a.op == Op::Right ||
                       a.op == Op::Left;
            });
            if (carries)
                report.add(fileOf(step), step.line,
                           QStringLiteral("step %1 of %2 is never reached, but it carries a line or a picture").arg(number).arg(name));
        }
    }
}

QList<int> LinesUnderCards(const Script& script) {
    QList<int> hidden;
    for (const auto& [number, step] : script.steps) {
        const bool card = has(step, Op::CardTitle) || has(step, Op::CardBlank);
        const auto line = lineOf(step);
        // Only card steps that set a non-empty line count; a Clear gives an empty line and is
        // skipped.
        if (!card || !line || line->isEmpty()) continue;
        // Unless it only repeats the line that the step before left on screen.
        bool repeated = false;
        // Any step whose next step is this one counts, wherever it is written. A predecessor that
        // neither sets nor clears the line gives nullopt and never matches. This scans every step
        // for each card step.
        for (const auto& [n, before] : script.steps)
            repeated = repeated || (nextOf(before).step == number && lineOf(before) == line);
        if (!repeated) hidden.append(number);
    }
    return hidden;
}

void CheckCardsHideNoLine(const CheckedContent& c, ContentReport& report) {
    QStringList names = c.content.story.names();
    names.sort();
    for (const QString& name : names) {
        // The names come from the story itself, so each lookup finds its script.
        const Script& script = *c.content.story.script(name);
        for (int number : LinesUnderCards(script)) {
            const Step& step = *script.step(number);
            report.add(fileOf(step), step.line,
                       QStringLiteral("step %1: the card covers its line at once: %2").arg(number).arg(*lineOf(step)));
        }
    }
}

QList<QStringList> OutlineTable(const QString& outline, const QString& heading) {
    QList<QStringList> rows;
    const QStringList lines = outline.split(QLatin1Char('\n'));
    // The heading must be an entire untrimmed line, for example "## Cast sheet". With no such
    // heading, no rows are returned.
    const qsizetype start = lines.indexOf(QStringLiteral("## ") + heading);
    if (start < 0) return rows;
    bool inTable = false;
    for (qsizetype i = start + 1; i < lines.size(); ++i) {
        const QString line = lines[i].trimmed();
        if (line.startsWith(QLatin1String("## "))) break;
        // Text between the heading and the table is skipped. The first non-table line after the
        // table ends it, and so does the next "## " heading.
        if (!line.startsWith(QLatin1Char('|'))) {
            if (inTable) break;
            continue;
        }
        if (!inTable) {   // the header row; the rule follows
            inTable = true;
            // Skips the line after the header as the rule row, without looking at it.
            ++i;
            continue;
        }
        // Drops the outer pipes: "| a | b |" becomes " a | b ", which splits into "a" and "b".
        QStringList cells = line.mid(1, line.size() - 2).split(QLatin1Char('|'));
        for (QString& cell : cells) cell = cell.trimmed();
        rows.append(cells);
    }
    return rows;
}

std::map<QString, QString> CastSheet(const QString& outline) {
    std::map<QString, QString> cast;
    for (const QStringList& row : OutlineTable(outline, QStringLiteral("Cast sheet")))
        if (row.size() >= 2) cast[row[0]] = row[1] == QStringLiteral("—") ? QString() : row[1];
    return cast;
}

std::map<QString, QString> ForbiddenTerms(const QString& outline) {
    std::map<QString, QString> terms;
    for (const QStringList& row : OutlineTable(outline, QStringLiteral("Glossary"))) {
        if (row.size() < 2) continue;
        // The second column lists variants separated by 、 or a comma. A variant listed in two rows
        // maps to the word of the later row.
        for (const QString& never : row[1].split(QRegularExpression(QStringLiteral("[、,]")), Qt::SkipEmptyParts))
            terms[never.trimmed()] = row[0];
    }
    return terms;
}

QStringList FirstPersonsIn(QString speech) {
    static const QRegularExpression quoted(QStringLiteral("『[^』]*』"));
    // Quoted words are removed first, so a pronoun inside 『』 never counts.
    speech.remove(quoted);
    static const QStringList pronouns = {
        QStringLiteral("わたくし"), QStringLiteral("わたし"), QStringLiteral("あたし"), QStringLiteral("本官"),
        QStringLiteral("ぼく"), QStringLiteral("おれ"), QStringLiteral("わし"), QStringLiteral("僕"),
        QStringLiteral("私"), QStringLiteral("俺"), QStringLiteral("余"),
    };
    static const QRegularExpression after(QStringLiteral(
        "^(?:は|が|の|も|を|に|と|で|へ|や|だ|じゃ|なら|なんか|なんて|しか|ら|たち|ども|、|。|！|？|…|」|）|\\s|$)"));
    static const QString particles = QStringLiteral("はがもをにとでのへやねよさ");
    QStringList found;
    for (const QString& p : pronouns) {
        // Searching again from at + 1 also finds occurrences that overlap.
        for (qsizetype at = speech.indexOf(p); at >= 0; at = speech.indexOf(p, at + 1)) {
            // The text after the pronoun must start with a particle, a mark, whitespace or the
            // end. For "ぼくは", は follows, so ぼく counts.
            if (!after.match(speech.mid(at + p.size())).hasMatch()) continue;
            if (at > 0) {
                const QChar before = speech[at - 1];
                // Only the hiragana block counts as kana. A kana pronoun directly after hiragana
                // counts only when that hiragana is one of the particles; a kanji pronoun directly
                // after a CJK ideograph never counts.
                const bool kana = p[0].unicode() >= 0x3040 && p[0].unicode() < 0x30a0;
                const bool beforeKana = before.unicode() >= 0x3040 && before.unicode() < 0x30a0;
                const bool beforeKanji = before.unicode() >= 0x4e00 && before.unicode() < 0xa000;
                if (kana && beforeKana && !particles.contains(before)) continue;
                if (!kana && beforeKanji) continue;
            }
            // The result lists pronouns in the order of the list above, each once.
            if (!found.contains(p)) found.append(p);
        }
    }
    // わたし is also the tail of わたくし, and so on: keep the longest form only.
    if (found.contains(QStringLiteral("わたくし"))) found.removeAll(QStringLiteral("わたし"));
    return found;
}

void CheckSpeakers(const CheckedContent& c, ContentReport& report) {
    if (!haveOutline(c, report)) return;
    const auto cast = CastSheet(c.outline);
    for (const Shown& t : shownTexts(c))
        if (const auto s = spoken(t.text); s && !cast.count(s->speaker))
            report.add(t.file, t.line, QStringLiteral("%1 is not on the cast sheet").arg(s->speaker));
}

void CheckFirstPersons(const CheckedContent& c, ContentReport& report) {
    if (!haveOutline(c, report)) return;
    const auto cast = CastSheet(c.outline);
    for (const Shown& t : shownTexts(c)) {
        const auto s = spoken(t.text);
        // Unknown speakers are the speakers rule's concern. Speakers whose sheet entry is empty
        // may use any first person.
        if (!s || !cast.count(s->speaker) || cast.at(s->speaker).isEmpty()) continue;
        for (const QString& p : FirstPersonsIn(s->speech))
            if (p != cast.at(s->speaker))
                report.add(t.file, t.line, QStringLiteral("%1 says %2, not %3").arg(s->speaker, p, cast.at(s->speaker)));
    }
}

void CheckGlossary(const CheckedContent& c, ContentReport& report) {
    if (!haveOutline(c, report)) return;
    // The answers of the riddles are fixed texts of the case tables and stay as they are.
    static const QRegularExpression answer(QStringLiteral("^riddle/questions/\\d+/answers/"));
    const auto terms = ForbiddenTerms(c.outline);
    for (const Shown& t : shownTexts(c))
        if (!t.path.contains(answer))
            for (const auto& [never, use] : terms)
                if (t.text.contains(never)) report.add(t.file, t.line, QStringLiteral("%1 (use %2)").arg(never, use));
}
