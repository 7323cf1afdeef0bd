// The story bible against the story: the cast sheet and the glossary of
// content/story/outline.md are read as tables, and every line of every
// script and every case text is held against them. Also no line may be set
// in a step whose card covers it.
#include "Harness.h"

#include "content/StoryLibrary.h"

#include <QDir>
#include <QFile>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QRegularExpression>
#include <QTest>
#include <algorithm>
#include <map>
#include <optional>

namespace {

using Op = Action::Op;

// One shown text and where it comes from.
struct Text {
    QString where;
    QString text;
};

// The rows of the Markdown table under "## <heading>", header and rule left out.
QList<QStringList> outlineTable(const QString& outline, const QString& heading) {
    QList<QStringList> rows;
    const QStringList lines = outline.split(QLatin1Char('\n'));
    const qsizetype start = lines.indexOf(QStringLiteral("## ") + heading);
    if (start < 0) return rows;
    bool inTable = false;
    for (qsizetype i = start + 1; i < lines.size(); ++i) {
        const QString line = lines[i].trimmed();
        if (line.startsWith(QLatin1String("## "))) break;
        if (!line.startsWith(QLatin1Char('|'))) {
            if (inTable) break;
            continue;
        }
        if (!inTable) {   // the header row; the rule follows
            inTable = true;
            ++i;
            continue;
        }
        QStringList cells = line.mid(1, line.size() - 2).split(QLatin1Char('|'));
        for (QString& c : cells) c = c.trimmed();
        rows.append(cells);
    }
    return rows;
}

const QString& outline() {
    static const QString text = [] {
        QFile file(QStringLiteral(OXT_SOURCE_DIR "/content/story/outline.md"));
        return file.open(QIODevice::ReadOnly) ? QString::fromUtf8(file.readAll()) : QString();
    }();
    return text;
}

// Speaker prefix -> first person ("" where the sheet gives none).
std::map<QString, QString> castSheet() {
    std::map<QString, QString> cast;
    for (const QStringList& row : outlineTable(outline(), QStringLiteral("Cast sheet")))
        if (row.size() >= 2) cast[row[0]] = row[1] == QStringLiteral("—") ? QString() : row[1];
    return cast;
}

// Forbidden variant -> the word to use.
std::map<QString, QString> forbiddenTerms() {
    std::map<QString, QString> terms;
    for (const QStringList& row : outlineTable(outline(), QStringLiteral("Glossary"))) {
        if (row.size() < 2) continue;
        for (const QString& never : row[1].split(QRegularExpression(QStringLiteral("[、,]")), Qt::SkipEmptyParts))
            terms[never.trimmed()] = row[0];
    }
    return terms;
}

void collectJson(const QJsonValue& value, const QString& where, QList<Text>& out) {
    if (value.isString()) out.append({where, value.toString()});
    else if (value.isArray()) {
        const QJsonArray array = value.toArray();
        for (qsizetype i = 0; i < array.size(); ++i) collectJson(array[i], where + QLatin1Char('/') + QString::number(i), out);
    } else if (value.isObject()) {
        const QJsonObject object = value.toObject();
        for (auto it = object.begin(); it != object.end(); ++it) collectJson(it.value(), where + QLatin1Char('/') + it.key(), out);
    }
}

// Every line of every script, and every string of the case and interface texts.
const QList<Text>& allTexts() {
    static const QList<Text> texts = [] {
        QList<Text> out;
        const auto& scripts = GameContent().story.all();
        for (auto it = scripts.begin(); it != scripts.end(); ++it)
            for (const auto& [number, step] : it->steps)
                for (const Action& a : step.actions)
                    if (a.op == Op::Line)
                        out.append({QStringLiteral("%1.story:%2").arg(it.key()).arg(step.line), a.text});
        for (const QString& folder : {QStringLiteral(":/content/cases"), QStringLiteral(":/content/texts")})
            for (const QString& name : QDir(folder).entryList({QStringLiteral("*.json")}, QDir::Files)) {
                QFile file(folder + QLatin1Char('/') + name);
                if (file.open(QIODevice::ReadOnly)) collectJson(QJsonDocument::fromJson(file.readAll()).object(), name, out);
            }
        return out;
    }();
    return texts;
}

// "ドール：「……」" -> {"ドール", "……」"}; narration has no speaker.
struct Spoken {
    QString speaker, speech;
};
std::optional<Spoken> spoken(const QString& line) {
    static const QRegularExpression prefix(QStringLiteral("^([^「」『』：\\n]+)：「(.*)$"),
                                           QRegularExpression::DotMatchesEverythingOption);
    const QRegularExpressionMatch m = prefix.match(line);
    if (!m.hasMatch()) return std::nullopt;
    return Spoken{m.captured(1), m.captured(2)};
}

// The first persons a speech uses. Quoted words (『』) are someone else's. A
// pronoun counts only where it stands as a word: followed by a particle or a
// mark, and not glued to the kanji or kana before it (私服, くわしい, 余計).
QStringList firstPersonsIn(QString speech) {
    static const QRegularExpression quoted(QStringLiteral("『[^』]*』"));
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
        for (qsizetype at = speech.indexOf(p); at >= 0; at = speech.indexOf(p, at + 1)) {
            if (!after.match(speech.mid(at + p.size())).hasMatch()) continue;
            if (at > 0) {
                const QChar before = speech[at - 1];
                const bool kana = p[0].unicode() >= 0x3040 && p[0].unicode() < 0x30a0;
                const bool beforeKana = before.unicode() >= 0x3040 && before.unicode() < 0x30a0;
                const bool beforeKanji = before.unicode() >= 0x4e00 && before.unicode() < 0xa000;
                if (kana && beforeKana && !particles.contains(before)) continue;
                if (!kana && beforeKanji) continue;
            }
            if (!found.contains(p)) found.append(p);
        }
    }
    // わたし is also the tail of わたくし, and so on: keep the longest form only.
    if (found.contains(QStringLiteral("わたくし"))) found.removeAll(QStringLiteral("わたし"));
    return found;
}

// Where a step leaves the step counter.
int nextStep(const Step& step) {
    int next = step.number + 1;
    for (const Action& a : step.actions) {
        if (a.op == Op::Skip) next = step.number + a.n;
        if (a.op == Op::Jump) next = a.n;
    }
    return next;
}

std::optional<QString> lineOf(const Step& step) {
    std::optional<QString> line;
    for (const Action& a : step.actions) {
        if (a.op == Op::Line) line = a.text;
        if (a.op == Op::Clear) line = QString();
    }
    return line;
}

// Lists every problem, then fails with their number.
bool allClear(const QStringList& problems, const char* what) {
    for (const QString& p : problems) qWarning("%s", qPrintable(p));
    if (problems.isEmpty()) return true;
    qWarning("%lld %s", qlonglong(problems.size()), what);
    return false;
}

} // namespace

class TestStory : public QObject {
    Q_OBJECT
private slots:
    void outlineHoldsTheTables();
    void firstPersonsAreWords_data();
    void firstPersonsAreWords();
    void glossaryTermsAreKept();
    void speakersAreInTheCast();
    void speakersKeepTheirFirstPerson();
    void cardsHideTheirLine_data();
    void cardsHideTheirLine();
    void noLineIsSetUnderACard();
};

void TestStory::outlineHoldsTheTables() {
    QVERIFY2(!outline().isEmpty(), "content/story/outline.md cannot be read");
    const auto cast = castSheet();
    QVERIFY(cast.count(QStringLiteral("ドール")) && cast.count(QStringLiteral("メアリ")));
    QCOMPARE(cast.at(QStringLiteral("ドール")), QStringLiteral("僕"));
    QVERIFY(!forbiddenTerms().empty());
    for (const QString& heading : {QStringLiteral("Calendar and timeline"), QStringLiteral("Route table")})
        QVERIFY2(!outlineTable(outline(), heading).isEmpty(), qPrintable(heading + QStringLiteral(" has no table")));
}

// The pronoun finder itself: real first persons found, look-alikes left alone.
void TestStory::firstPersonsAreWords_data() {
    QTest::addColumn<QString>("speech");
    QTest::addColumn<QStringList>("found");
    QTest::newRow("plain") << QStringLiteral("僕は行くよ。」") << QStringList{QStringLiteral("僕")};
    QTest::newRow("plural") << QStringLiteral("わたしたちの事務所です。」") << QStringList{QStringLiteral("わたし")};
    QTest::newRow("after a particle") << QStringLiteral("それはわしの役目だ。」") << QStringList{QStringLiteral("わし")};
    QTest::newRow("at the end") << QStringLiteral("悪いのは、私。」") << QStringList{QStringLiteral("私")};
    QTest::newRow("inside words") << QStringLiteral("私服で、余計なことを、くわしく。おれいに、手紙をわたして。」") << QStringList{};
    QTest::newRow("quoted") << QStringLiteral("あの男は『わしがやる』と言った。」") << QStringList{};
    QTest::newRow("formal") << QStringLiteral("わたくしが参ります。」") << QStringList{QStringLiteral("わたくし")};
}

void TestStory::firstPersonsAreWords() {
    QFETCH(QString, speech);
    QFETCH(QStringList, found);
    QCOMPARE(firstPersonsIn(speech), found);
}

void TestStory::glossaryTermsAreKept() {
    // The answers of the riddles are fixed texts of the case tables and stay as they are.
    static const QRegularExpression answer(QStringLiteral("/riddle/questions/\\d+/answers/"));
    const auto terms = forbiddenTerms();
    QStringList bad;
    for (const Text& t : allTexts())
        if (!t.where.contains(answer))
            for (const auto& [never, use] : terms)
                if (t.text.contains(never)) bad.append(QStringLiteral("%1: %2 (use %3)").arg(t.where, never, use));
    QVERIFY(allClear(bad, "forbidden terms"));
}

void TestStory::speakersAreInTheCast() {
    const auto cast = castSheet();
    QStringList bad;
    for (const Text& t : allTexts())
        if (const auto s = spoken(t.text); s && !cast.count(s->speaker))
            bad.append(QStringLiteral("%1: %2").arg(t.where, s->speaker));
    QVERIFY(allClear(bad, "speakers missing from the cast sheet"));
}

void TestStory::speakersKeepTheirFirstPerson() {
    const auto cast = castSheet();
    QStringList bad;
    for (const Text& t : allTexts()) {
        const auto s = spoken(t.text);
        if (!s || !cast.count(s->speaker) || cast.at(s->speaker).isEmpty()) continue;
        for (const QString& p : firstPersonsIn(s->speech))
            if (p != cast.at(s->speaker))
                bad.append(QStringLiteral("%1: %2 says %3, not %4").arg(t.where, s->speaker, p, cast.at(s->speaker)));
    }
    QVERIFY(allClear(bad, "lines with another first person"));
}

// A card covers the message window at once: a line set in the same step is never
// read, unless it only repeats the line that the step before left on screen.
static QStringList hiddenLines(const Script& script) {
    QStringList bad;
    for (const auto& [number, step] : script.steps) {
        const bool card = std::any_of(step.actions.begin(), step.actions.end(), [](const Action& a) {
            return a.op == Op::CardTitle || a.op == Op::CardBlank;
        });
        const auto line = lineOf(step);
        if (!card || !line || line->isEmpty()) continue;
        bool repeated = false;
        for (const auto& [n, before] : script.steps)
            repeated = repeated || (nextStep(before) == number && lineOf(before) == line);
        if (!repeated) bad.append(QStringLiteral("%1.story:%2 step %3: %4").arg(script.name).arg(step.line).arg(number).arg(*line));
    }
    return bad;
}

// The rule itself on small scripts: which closing steps hide their line.
void TestStory::cardsHideTheirLine_data() {
    QTest::addColumn<QString>("text");
    QTest::addColumn<int>("hidden");
    const QString head = QStringLiteral("@101\n> 一行目。\n> 二行目。\n@103\n");
    QTest::newRow("new line under a blank card") << head + QStringLiteral("card blank\nepisode 2\n> 三行目。\n") << 1;
    QTest::newRow("new line under a title card") << head + QStringLiteral("card title\n> 三行目。\n") << 1;
    QTest::newRow("the line on screen repeated") << head + QStringLiteral("card blank\nepisode 2\n> 二行目。\n") << 0;
    QTest::newRow("repeat of a line not on screen") << head + QStringLiteral("card blank\nepisode 2\n> 一行目。\n") << 1;
    QTest::newRow("no line") << head + QStringLiteral("card blank\nepisode 2\n.\n") << 0;
    QTest::newRow("plain black card") << head + QStringLiteral("card black\n> 三行目。\n") << 0;
    QTest::newRow("reached by a jump") << QStringLiteral("@101\n> 一行目。\n@102\njump 400\n> 二行目。\n@400\ncard blank\n> 二行目。\n") << 0;
}

void TestStory::cardsHideTheirLine() {
    QFETCH(QString, text);
    QFETCH(int, hidden);
    QStringList errors;
    const Script script = StoryLibrary::parse(QStringLiteral("fixture"), text, nullptr, &errors);
    QVERIFY2(errors.isEmpty(), qPrintable(errors.join(QLatin1Char('\n'))));
    QCOMPARE(hiddenLines(script).size(), hidden);
}

void TestStory::noLineIsSetUnderACard() {
    QStringList bad;
    const auto& scripts = GameContent().story.all();
    for (auto it = scripts.begin(); it != scripts.end(); ++it) bad += hiddenLines(*it);
    QVERIFY(allClear(bad, "lines hidden by a card"));
}

QTEST_MAIN(TestStory)
#include "tst_story.moc"
