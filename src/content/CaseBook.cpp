/*
 * Reads the case files and common.json into CaseData records and checks them. load first gathers
 * every file whose name starts with "case" and ends with ".json" as a raw object keyed by its case
 * index. Each case then takes missing keys from the case named by "inherit", then from
 * common.json. The merged object goes through parse and then validate. Problems never stop the
 * load: each becomes a message in errors, usually led by JsonPlace's file@path, and the case is
 * stored anyway. hintFor and accepts answer lookups at play time.
 */
#include "CaseBook.h"

#include "RiddleBlanks.h"
#include "ContentFiles.h"
#include "Json.h"

#include <QDir>
#include <QFile>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>

namespace {

// Hint keys outside 1..kMaxHints are reported and dropped; a riddle may have 1..kMaxQuestions
// questions.
constexpr int kMaxHints = 15;      // gHINTFLAG1..gHINTFLAG15
constexpr int kMaxQuestions = 10;  // gANSWERNO1..gANSWERNO10

// A non-array gives an empty list, and a non-string element gives an empty string.
QStringList strings(const QJsonValue& v) {
    QStringList out;
    for (const QJsonValue& e : v.toArray()) out.append(e.toString());
    return out;
}

// Keys are hint numbers written as strings: {"3": "text"} gives 3 -> "text". Keys that are not
// integers, or lie outside 1..15, are reported with their path and skipped, and the others are
// kept.
QMap<int, QString> numbered(const QJsonValue& v, const QString& file, const QString& field, QStringList* errors) {
    QMap<int, QString> out;
    const QJsonObject o = v.toObject();
    for (auto it = o.begin(); it != o.end(); ++it) {
        bool ok = false;
        const int n = it.key().toInt(&ok);
        if (!ok || n < 1 || n > kMaxHints) {
            errors->append(JsonPlace(file, field + QLatin1Char('/') + it.key()) + QStringLiteral(": hint number outside 1..15: ") + it.key());
            continue;
        }
        out.insert(n, it.value().toString());
    }
    return out;
}

// Does no checks beyond row shape; absent keys give defaults (index -1, hintTotal 0, empty strings
// and lists), which validate then reports where they matter.
CaseData parse(const QJsonObject& o, const QString& where, QStringList* errors) {
    CaseData c;
    c.index = o.value(QStringLiteral("case")).toInt(-1);
    c.module = o.value(QStringLiteral("module")).toString();
    c.mapTitle = o.value(QStringLiteral("mapTitle")).toString();
    c.hintTotal = o.value(QStringLiteral("hintTotal")).toInt();
    c.header = o.value(QStringLiteral("header")).toString();
    c.briefing = strings(o.value(QStringLiteral("briefing")));
    const QJsonArray table = o.value(QStringLiteral("hintTable")).toArray();
    for (qsizetype i = 0; i < table.size(); ++i) {
        const QJsonArray r = table[i].toArray();
        // A row must be exactly [spot, visit, hint]; others are reported and skipped, and later
        // rows keep their own index in the path.
        if (r.size() != 3) {
            errors->append(JsonPlace(where, QStringLiteral("hintTable/%1").arg(i)) +
                           QStringLiteral(": a hint table row needs spot, visit and hint"));
            continue;
        }
        c.hintTable.append({r[0].toInt(), r[1].toInt(), r[2].toInt()});
    }
    c.hints = numbered(o.value(QStringLiteral("hints")), where, QStringLiteral("hints"), errors);
    c.relatedHints = numbered(o.value(QStringLiteral("relatedHints")), where, QStringLiteral("relatedHints"), errors);
    for (const QJsonValue& topic : o.value(QStringLiteral("talk")).toArray()) c.talk.append(strings(topic));

    const QJsonObject riddle = o.value(QStringLiteral("riddle")).toObject();
    c.riddleTitle = riddle.value(QStringLiteral("title")).toString();
    c.riddleBody = riddle.value(QStringLiteral("body")).toString();
    for (const QJsonValue& qv : riddle.value(QStringLiteral("questions")).toArray()) {
        const QJsonObject q = qv.toObject();
        CaseQuestion question;
        question.question = q.value(QStringLiteral("q")).toString();
        question.answers = strings(q.value(QStringLiteral("answers")));
        for (const QJsonValue& n : q.value(QStringLiteral("related")).toArray()) question.related.append(n.toInt());
        for (const QJsonValue& n : q.value(QStringLiteral("proof")).toArray()) question.proof.append(n.toInt());
        c.questions.append(question);
    }
    // An entry is one number or an array: key [2, [1, 3]] lets question 1 accept answer 2 and
    // question 2 accept 1 or 3.
    for (const QJsonValue& k : riddle.value(QStringLiteral("key")).toArray()) {
        QList<int> accepted;
        if (k.isArray()) {
            for (const QJsonValue& n : k.toArray()) accepted.append(n.toInt());
        } else {
            accepted.append(k.toInt());
        }
        c.key.append(accepted);
    }
    c.noHints = o.value(QStringLiteral("noHints")).toString();
    c.noRelated = o.value(QStringLiteral("noRelated")).toString();
    c.confirm = o.value(QStringLiteral("confirm")).toString();
    c.closing = o.value(QStringLiteral("closing")).toString();
    return c;
}

// Collects every problem rather than stopping at the first.
void validate(const CaseData& c, const QString& where, QStringList* errors) {
    // Each message names the value it is about, so the content check can give its line.
    auto fail = [&](const QString& path, const QString& what) {
        errors->append(JsonPlace(where, path) + QStringLiteral(": ") + what);
    };
    for (qsizetype i = 0; i < c.hintTable.size(); ++i) {
        const HintRule& r = c.hintTable[i];
        const QString row = QStringLiteral("hintTable/%1").arg(i);
        // Only spot is range-checked; visit is not.
        if (r.spot < 1 || r.spot > 6)
            fail(row + QStringLiteral("/0"), QStringLiteral("hint table row with spot %1 outside 1..6").arg(r.spot));
        // Every hint the table hands out must be a key of hints.
        if (!c.hints.contains(r.hint)) fail(row + QStringLiteral("/2"), QStringLiteral("hint %1 of the hint table has no text").arg(r.hint));
    }
    for (auto it = c.relatedHints.begin(); it != c.relatedHints.end(); ++it)
        if (!c.hints.contains(it.key()))
            fail(QStringLiteral("relatedHints/%1").arg(it.key()),
                 QStringLiteral("riddle wording of hint %1 without a hint text").arg(it.key()));
    // Zero questions are reported here, and the loops below then do nothing for them.
    const int n = int(c.questions.size());
    if (n < 1 || n > kMaxQuestions) fail(QStringLiteral("riddle/questions"), QStringLiteral("%1 questions (1..10 allowed)").arg(n));
    for (int q = 0; q < n; ++q) {
        const CaseQuestion& question = c.questions[q];
        const QString at = QStringLiteral("riddle/questions/%1/").arg(q);
        if (question.answers.size() != 4)
            fail(at + QStringLiteral("answers"),
                 QStringLiteral("question %1 has %2 answers instead of four").arg(q + 1).arg(question.answers.size()));
        for (int h : question.related)
            if (!c.hints.contains(h))
                fail(at + QStringLiteral("related"), QStringLiteral("question %1: related hint %2 has no text").arg(q + 1).arg(h));
    }
    // Each key entry is still checked below even when the count is wrong.
    if (c.key.size() != n)
        fail(QStringLiteral("riddle/key"), QStringLiteral("key has %1 entries for %2 questions").arg(c.key.size()).arg(n));
    for (int q = 0; q < c.key.size(); ++q) {
        const QString at = QStringLiteral("riddle/key/%1").arg(q);
        if (c.key[q].isEmpty()) fail(at, QStringLiteral("key entry %1 accepts no answer").arg(q + 1));
        for (int a : c.key[q])
            if (a < 1 || a > 4) fail(at, QStringLiteral("key entry %1 names answer %2").arg(q + 1).arg(a));
    }
    // Each {n} blank must name a question: with 3 questions, {4} is reported.
    for (const RiddleBlank& blank : FindRiddleBlanks(c.riddleBody)) {
        const int b = blank.number;
        if (b < 1 || b > n) fail(QStringLiteral("riddle/body"), QStringLiteral("riddle body blank {%1} outside 1..%2").arg(b).arg(n));
    }
    if (c.talk.isEmpty()) fail(QStringLiteral("talk"), QStringLiteral("no dialogue topic"));
    for (qsizetype t = 0; t < c.talk.size(); ++t)
        if (c.talk[t].isEmpty()) fail(QStringLiteral("talk/%1").arg(t), QStringLiteral("an empty dialogue topic"));
    if (c.briefing.size() != 2) fail(QStringLiteral("briefing"), QStringLiteral("the briefing needs two paragraphs"));
    // Merging ran before parse, so an empty value here means neither the case, its base nor
    // common.json gave it.
    const std::pair<const char*, const QString*> shared[] = {
        {"noHints", &c.noHints}, {"noRelated", &c.noRelated}, {"confirm", &c.confirm}, {"closing", &c.closing}};
    for (const auto& [field, value] : shared)
        if (value->isEmpty())
            fail(QLatin1String(field), QStringLiteral("%1 is missing here and in common.json").arg(QLatin1String(field)));
}

} // namespace

// Linear search; when two rows match, the first wins. A result of 0 means none, and validated
// hints are at least 1, since hints keys are 1..15.
int CaseData::hintFor(int spot, int visit) const {
    for (const HintRule& r : hintTable)
        if (r.spot == spot && r.visit == visit) return r.hint;
    return 0;
}

// The 1-based question maps to key[question - 1], so accepts(0, x) and questions beyond the key
// are false.
bool CaseData::accepts(int question, int answerNo) const {
    if (question < 1 || question > key.size()) return false;
    return key[question - 1].contains(answerNo);
}

CaseBook CaseBook::load(const QString& folder, QStringList* errors) {
    CaseBook book;
    const QDir dir(folder);
    const QJsonObject common = ReadJsonObject(dir.filePath(QStringLiteral("common.json")), errors);

    // Raw objects first, so that "inherit" can take keys from any other file.
    std::map<int, std::pair<QString, QJsonObject>> raw;
    // The list comes sorted by name, so "case10.json" precedes "case2.json" and keeps an index
    // that both give.
    for (const QString& name : ContentFiles(dir, u"case", u".json")) {
        const QJsonObject o = ReadJsonObject(dir.filePath(name), errors);
        // Skipped without a further message; a failed read was already reported.
        if (o.isEmpty()) continue;
        const int index = o.value(QStringLiteral("case")).toInt(-1);
        if (index < 0) {
            errors->append(name + QStringLiteral(": no case index"));
            continue;
        }
        if (raw.count(index)) {
            errors->append(name + QStringLiteral(": case %1 given twice").arg(index));
            continue;
        }
        raw[index] = {name, o};
    }

    // std::map visits cases in index order. Inheritance is one level: a base that itself inherits
    // is refused, which rules out chains and cycles. Precedence runs from the case's own keys, to
    // the base's, to common.json.
    for (auto& [index, entry] : raw) {
        const QString& name = entry.first;
        // A copy, so a case inheriting from this one sees its unmerged keys.
        QJsonObject o = entry.second;
        if (o.contains(QStringLiteral("inherit"))) {
            const int from = o.value(QStringLiteral("inherit")).toInt(-1);
            auto base = raw.find(from);
            if (base == raw.end() || base->second.second.contains(QStringLiteral("inherit"))) {
                errors->append(name + QStringLiteral(": cannot inherit from case %1").arg(from));
            } else {
                const QJsonObject& b = base->second.second;
                for (auto it = b.begin(); it != b.end(); ++it)
                    if (!o.contains(it.key())) o.insert(it.key(), it.value());
            }
        }
        for (auto it = common.begin(); it != common.end(); ++it)
            if (!o.contains(it.key())) o.insert(it.key(), it.value());
        CaseData c = parse(o, name, errors);
        validate(c, name, errors);
        book.cases_[index] = std::move(c);
    }
    // Only these ten indexes are required; other indexes are neither required nor refused.
    for (int index : {0, 1, 2, 3, 4, 5, 7, 8, 9, 10})
        if (!book.cases_.count(index)) errors->append(QStringLiteral("content/cases: case %1 is missing").arg(index));
    return book;
}

const CaseData* CaseBook::find(int caseIndex) const {
    auto it = cases_.find(caseIndex);
    // The pointer stays valid only while this CaseBook lives and is not reloaded.
    return it == cases_.end() ? nullptr : &it->second;
}

QList<int> CaseBook::indexes() const {
    QList<int> out;
    for (const auto& entry : cases_) out.append(entry.first);
    return out;
}
