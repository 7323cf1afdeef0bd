// The case book and the case engine: hint tables, verdicts, related hints,
// restarts, dialogue topics, content checks, and every case played by clicks.
#include "Harness.h"
#include "SourceContent.h"

#include "cases/CaseModule.h"
#include "content/RiddleBlanks.h"
#include "check/CaseRules.h"
#include "deduction/Deduction.h"
#include "deduction/Riddle.h"
#include "investigation/Map.h"
#include "platform/Widgets.h"
#include "scenario/TitleCard.h"
#include "scenario/ScriptRunner.h"

#include <QDir>
#include <QDirIterator>
#include <QFile>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QTest>


namespace {

// Joins the related-hint lines in the riddle panel's caption: relatedHints builds its expected
// text with it, and playEachCase splits on it to find empty lines.
const QString kBreak = QStringLiteral("\r\n");
// The text of an open blank in the riddle body. restartAtConfirmation counts it to count open
// blanks, and expects every gANSWERTEXT slot to hold it again after a restart.
const QString kUnanswered = QStringLiteral("　？　");
// Index 6 is left out. dayWithoutModuleOrSpot and noModuleDoesNothing set gCASE to 6 for a case
// that the engine does nothing for.
const QList<int> kCases{0, 1, 2, 3, 4, 5, 7, 8, 9, 10};

// Dereferences the book's lookup unchecked, so the index must be a case in the book. The callers
// pass kCases entries or literals from that list.
const CaseData& caseData(int index) { return *GameContent().cases.find(index); }

// Hint tables as the case catalogue gives them: "spot:visit>hint ...".
const char* hintTable(int caseIndex) {
    // Each item reads spot:visit>hint. For example, "2:16>8" means the 16th visit to spot 2 finds
    // hint 8. Cases 0 and 10 share one table.
    switch (caseIndex) {
    case 0:
    case 10: return "1:2>9 1:6>12 2:2>1 2:3>2 2:4>3 2:6>4 2:8>5 2:9>6 2:16>8 2:21>7 3:3>10 3:8>11";
    case 1: return "1:3>9 1:5>10 1:12>11 2:1>1 2:2>2 2:5>3 2:6>4 2:12>5 4:1>6 4:6>8 4:14>7";
    case 2: return "4:1>1 4:4>2 4:9>3 4:11>4 4:14>5 4:17>6 4:23>7 3:4>8 3:7>9";
    case 3: return "4:5>1 3:2>2 3:4>3 1:5>4";
    case 4: return "1:3>1 3:2>2 3:11>3 3:13>4 3:18>5 4:3>6 4:8>7 4:13>8 2:2>9 2:6>10 6:1>11 6:4>12";
    case 5: return "1:1>1 1:4>2 1:6>3 1:7>4 2:2>5 2:8>6 2:10>7";
    case 7: return "1:2>1 1:5>2 1:6>3 1:9>4 3:2>5 6:1>6 6:2>7 6:4>8 6:6>9 6:7>10 6:12>11 6:16>12";
    case 8: return "1:2>1 1:4>2 6:2>3 6:5>4 6:7>5 6:8>6 6:12>7 6:18>8 6:21>9";
    case 9: return "1:3>1 1:6>2 1:12>3 3:2>4 3:6>5 4:4>6 4:6>7 6:1>8 6:4>9 6:7>10";
    default: return "";
    }
}

// One hint rule: spot 1..6, the visit count on that spot that triggers it, and the hint number it
// sets.
struct Rule { int spot, visit, hint; };

// Splits on blanks, then on ':' and '>'. For example, "1:2>9" becomes {1, 2, 9}. An index without
// a table gives an empty string and so an empty list.
QList<Rule> rules(int caseIndex) {
    QList<Rule> out;
    for (const QString& item : QString::fromLatin1(hintTable(caseIndex)).split(QLatin1Char(' '), Qt::SkipEmptyParts)) {
        const QStringList a = item.split(QLatin1Char(':'));
        const QStringList b = a[1].split(QLatin1Char('>'));
        out.append({a[0].toInt(), b[0].toInt(), b[1].toInt()});
    }
    return out;
}

// Right answer numbers per question.
QList<int> answerKey(int caseIndex) {
    // Answer numbers are 1..4 and map to lblANS[a - 1]. Each list is as long as the case's
    // question list, which sharedAndInheritedContent checks.
    switch (caseIndex) {
    case 0:
    case 10: return {4, 1, 2, 3, 4};
    case 1: return {4, 3, 1, 3, 4};
    case 2: return {2, 3, 4, 1, 4, 1, 4};
    case 3: return {2};
    case 4: return {2, 1, 3, 3, 1};
    case 5: return {2, 4, 1};
    case 7: return {1, 1, 2};
    case 8: return {3, 2, 3, 1, 4, 1, 3};
    case 9: return {2, 4, 2, 1, 2};
    default: return {};
    }
}

// Goes straight to the riddle without ResetCaseState or any hint found. gMODE 3 is set before
// EnterRiddle, as the deduction screen would have it.
void enterRiddle(Harness& h, int caseIndex) {
    h.start();
    h.st().gCASE = caseIndex;
    h.st().gMODE = 3;
    EnterRiddle(*h.f);
}

// Each click answers the current question and moves gQUESTION on by one, so n answers leave it at
// n + 1 (verdict checks this).
void answer(Harness& h, const QList<int>& answers) {
    for (int a : answers) h.click(RiddleOf(*h.f).lblANS[a - 1]);
}

// Sets a value at a dotted path ("riddle.questions.0.answers") of a JSON object.
QJsonValue withValue(const QJsonValue& at, QStringList path, const QJsonValue& value) {
    // An empty path replaces the whole value. This ends the recursion once every segment has been
    // used.
    if (path.isEmpty()) return value;
    const QString head = path.takeFirst();
    // Inside an array the segment is an index. For example, the "0" in
    // "riddle.questions.0.answers" picks the first question.
    if (at.isArray()) {
        QJsonArray a = at.toArray();
        const int i = head.toInt();
        a[i] = withValue(a[i], path, value);
        return a;
    }
    QJsonObject o = at.toObject();
    // An Undefined value at the last segment removes the key. bookValidation passes Undefined for
    // an empty json column, so "noRelated" disappears from case1.json.
    if (path.isEmpty() && value.isUndefined()) o.remove(head);
    else o[head] = withValue(o.value(head), path, value);
    return o;
}

} // namespace

// Most slots come in pairs: the _data slot fills a table and the slot of the same name runs once
// per row.
class TestCases : public QObject {
    Q_OBJECT
private slots:
    void riddleBlanks_data();
    void riddleBlanks();
    void bookValidation_data();
    void bookValidation();
    void sharedAndInheritedContent();
    void hintTables_data();
    void hintTables();
    void dayWithoutModuleOrSpot();
    void verdict_data();
    void verdict();
    void relatedHints_data();
    void relatedHints();
    void restartAtConfirmation_data();
    void restartAtConfirmation();
    void talkTopics_data();
    void talkTopics();
    void noModuleDoesNothing();
    void playEachCase_data();
    void playEachCase();
    void proofsFoundEarly_data();
    void proofsFoundEarly();
};

// The rows fix the blank syntax. Only ASCII digits count, the innermost braces win, and scanning
// restarts after a broken blank ("{12{3}" finds only {3}). A digit run too long for a number is
// still a blank, with number 0.
void TestCases::riddleBlanks_data() {
    QTest::addColumn<QString>("body");
    QTest::addColumn<QString>("blanks");  // each blank as written, '=', its number
    QTest::newRow("two") << QStringLiteral("…（{1}）の（{12}）…") << QStringLiteral("{1}=1 {12}=12");
    QTest::newRow("side by side") << QStringLiteral("{1}{2}") << QStringLiteral("{1}=1 {2}=2");
    QTest::newRow("twice") << QStringLiteral("{3} and {3}") << QStringLiteral("{3}=3 {3}=3");
    QTest::newRow("empty") << QStringLiteral("{}") << QString();
    QTest::newRow("letter") << QStringLiteral("{x}") << QString();
    QTest::newRow("unterminated") << QStringLiteral("（{3") << QString();
    QTest::newRow("full-width digit") << QStringLiteral("{１}") << QString();
    QTest::newRow("inside braces") << QStringLiteral("{{2}}") << QStringLiteral("{2}=2");
    QTest::newRow("after a broken one") << QStringLiteral("{12{3}") << QStringLiteral("{3}=3");
    QTest::newRow("zero") << QStringLiteral("{0}") << QStringLiteral("{0}=0");
    QTest::newRow("too big for a number") << QStringLiteral("{99999999999}") << QStringLiteral("{99999999999}=0");
}

// The blanks that the riddle panel fills and the case book checks.
void TestCases::riddleBlanks() {
    // The found text is cut from the body by each blank's start and length, so the positions are
    // checked as well as the numbers.
    QFETCH(QString, body);
    QFETCH(QString, blanks);
    QStringList found;
    for (const RiddleBlank& b : FindRiddleBlanks(body))
        found.append(body.mid(b.start, b.length) + QLatin1Char('=') + QString::number(b.number));
    QCOMPARE(found.join(QLatin1Char(' ')), blanks);
}

// Each row names a dotted path into case1.json and a JSON literal for it; the expected error is
// matched as a substring.
void TestCases::bookValidation_data() {
    QTest::addColumn<QString>("path");
    QTest::addColumn<QString>("json");      // new value; empty removes the key
    QTest::addColumn<QString>("error");     // expected error text; empty: no error
    // Each row changes one value of case1.json.
    QTest::newRow("as shipped") << QString() << QString() << QString();
    QTest::newRow("key entry with two answers") << QStringLiteral("riddle.key") << QStringLiteral("[4, [1, 2], 1, 3, 4]") << QString();
    // With noRelated removed, case 1 must take the shared line. The body checks that it is
    // non-empty and equal to case 2's.
    QTest::newRow("shared line from common.json") << QStringLiteral("noRelated") << QString() << QString();
    QTest::newRow("hint without text") << QStringLiteral("hintTable") << QStringLiteral("[[1, 3, 9], [2, 2, 13]]")
                                       << QStringLiteral("hint 13 of the hint table has no text");
    QTest::newRow("spot 7") << QStringLiteral("hintTable") << QStringLiteral("[[7, 1, 1]]")
                            << QStringLiteral("spot 7 outside 1..6");
    QTest::newRow("spot 0") << QStringLiteral("hintTable") << QStringLiteral("[[0, 1, 1]]")
                            << QStringLiteral("spot 0 outside 1..6");
    QTest::newRow("three answers") << QStringLiteral("riddle.questions.2.answers") << QStringLiteral("[\"a\", \"b\", \"c\"]")
                                   << QStringLiteral("question 3 has 3 answers instead of four");
    QTest::newRow("five answers") << QStringLiteral("riddle.questions.0.answers") << QStringLiteral("[\"a\", \"b\", \"c\", \"d\", \"e\"]")
                                  << QStringLiteral("question 1 has 5 answers instead of four");
    QTest::newRow("short key") << QStringLiteral("riddle.key") << QStringLiteral("[4, 1, 2, 3]")
                               << QStringLiteral("key has 4 entries for 5 questions");
    QTest::newRow("blank past the last question") << QStringLiteral("riddle.body") << QStringLiteral("\"（{1}）と（{6}）\"")
                                                  << QStringLiteral("blank {6} outside 1..5");
    QTest::newRow("blank 0") << QStringLiteral("riddle.body") << QStringLiteral("\"（{0}）\"")
                             << QStringLiteral("blank {0} outside 1..5");
    QTest::newRow("related hint without text") << QStringLiteral("riddle.questions.4.related") << QStringLiteral("[11, 14]")
                                               << QStringLiteral("question 5: related hint 14 has no text");
    QTest::newRow("answer 5 in the key") << QStringLiteral("riddle.key") << QStringLiteral("[4, 1, 2, 3, 5]")
                                         << QStringLiteral("key entry 5 names answer 5");
}

void TestCases::bookValidation() {
    QFETCH(QString, path);
    QFETCH(QString, json);
    QFETCH(QString, error);
    // Works on a copy of every bundled case file, so that one file can be edited while the others
    // still load.
    QTemporaryDir dir;
    QDirIterator it(QStringLiteral(":/content/cases"), {QStringLiteral("*.json")}, QDir::Files);
    while (it.hasNext()) {
        it.next();
        QFile::copy(it.filePath(), dir.filePath(it.fileName()));
        // Copies out of Qt resources come out read-only; without this, reopening case1.json for
        // writing would fail.
        QFile::setPermissions(dir.filePath(it.fileName()), QFile::ReadOwner | QFile::WriteOwner);
    }
    if (!path.isEmpty()) {
        QFile file(dir.filePath(QStringLiteral("case1.json")));
        QVERIFY(file.open(QIODevice::ReadOnly));
        QJsonObject o = QJsonDocument::fromJson(file.readAll()).object();
        file.close();
        // Wrapped in brackets because QJsonDocument::fromJson parses only an array or object at
        // the top, while a row may give a bare string or number.
        const QJsonValue value = json.isEmpty()
                                     ? QJsonValue(QJsonValue::Undefined)
                                     : QJsonDocument::fromJson("[" + json.toUtf8() + "]").array().at(0);
        o = withValue(o, path.split(QLatin1Char('.')), value).toObject();
        // Truncate, so that shorter output leaves none of the old file's tail behind.
        QVERIFY(file.open(QIODevice::WriteOnly | QIODevice::Truncate));
        file.write(QJsonDocument(o).toJson());
    }
    QStringList errors;
    // load collects every problem it finds into the list rather than stopping.
    const CaseBook book = CaseBook::load(dir.path(), &errors);
    if (error.isEmpty()) {
        QVERIFY2(errors.isEmpty(), qPrintable(errors.join(QLatin1Char('\n'))));
    } else {
        // A broken row must give exactly one error, and that error must begin with the file's
        // name.
        QVERIFY2(errors.size() == 1 && errors[0].contains(error), qPrintable(errors.join(QLatin1Char('\n'))));
        QVERIFY(errors[0].startsWith(QStringLiteral("case1.json")));
    }
    // In this row the second question's key entry is [1, 2], so answers 1 and 2 are both accepted
    // and 3 is not.
    if (QTest::currentDataTag() == QLatin1String("key entry with two answers")) {
        QVERIFY(book.find(1)->accepts(2, 1));
        QVERIFY(book.find(1)->accepts(2, 2));
        QVERIFY(!book.find(1)->accepts(2, 3));
    }
    if (QTest::currentDataTag() == QLatin1String("shared line from common.json")) {
        QVERIFY(!book.find(1)->noRelated.isEmpty());
        QCOMPARE(book.find(1)->noRelated, book.find(2)->noRelated);
    }
}

// Checks which content case 10 takes over from case 0 and which dialogue and lines the later cases
// share.
void TestCases::sharedAndInheritedContent() {
    const CaseData& c0 = caseData(0);
    const CaseData& c10 = caseData(10);
    // Case 10 is case 0 in all but its dialogue, map title and counter.
    QCOMPARE(c10.header, c0.header);
    QCOMPARE(c10.briefing, c0.briefing);
    QCOMPARE(c10.hints, c0.hints);
    QCOMPARE(c10.riddleBody, c0.riddleBody);
    QCOMPARE(c10.riddleTitle, c0.riddleTitle);
    QCOMPARE(c10.questions.size(), c0.questions.size());
    QCOMPARE(c10.questions[3].question, QStringLiteral("反対派の会合場所は？"));
    QCOMPARE(c10.hintTotal, 11);
    QVERIFY(c10.talk != c0.talk);
    QCOMPARE(c10.talk.size(), 3);
    // Shared dialogue of the later cases.
    QCOMPARE(caseData(8).talk, caseData(7).talk);
    QCOMPARE(caseData(9).talk[0], caseData(7).talk[0]);
    QVERIFY(caseData(9).talk[1] != caseData(7).talk[1]);
    QCOMPARE(c10.talk[0], caseData(4).talk[0]);
    QCOMPARE(c10.talk[1], caseData(4).talk[1]);
    QCOMPARE(caseData(8).riddleTitle, caseData(7).riddleTitle);
    // Cases 2 to 9 share the common lines (case 10 inherits case 0's own).
    for (int i : {3, 4, 5, 7, 8, 9}) {
        QCOMPARE(caseData(i).noHints, caseData(2).noHints);
        QCOMPARE(caseData(i).closing, caseData(2).closing);
        QCOMPARE(caseData(i).confirm, caseData(2).confirm);
    }
    // Every hint text opens with two full-width blanks and a bullet, which bulletHeads measures as
    // a head of 3.
    for (int i : kCases) {
        const CaseData& c = caseData(i);
        QCOMPARE(c.questions.size(), answerKey(i).size());
        for (const auto& [n, t] : c.hints.asKeyValueRange()) {
            Q_UNUSED(n);
            QVERIFY2(t.startsWith(QStringLiteral("　　・")), qPrintable(t));
        }
    }
}

// One row per case and spot 1..6, so spots without rules are checked to find nothing.
void TestCases::hintTables_data() {
    QTest::addColumn<int>("caseIndex");
    QTest::addColumn<int>("spot");
    for (int c : kCases)
        for (int spot = 1; spot <= 6; ++spot)
            QTest::addRow("case %d, spot %d", c, spot) << c << spot;
}

// Every weekday of a week on one spot, for five weeks (25 visits): each visit
// is compared with its own exact count, two days of one week can both find
// hints, and visits past the highest rule find nothing.
void TestCases::hintTables() {
    QFETCH(int, caseIndex);
    QFETCH(int, spot);
    // Only this spot's rules matter. A visit without a rule maps to hint 0.
    QMap<int, int> expected;   // visit -> hint
    for (const Rule& r : rules(caseIndex))
        if (r.spot == spot) expected[r.visit] = r.hint;
    // At least five weeks, and at least five visits past the highest rule. Case 0, spot 2 has its
    // highest rule at visit 21, so it gets max(25, 26) = 26 visits.
    const int visits = std::max(25, expected.isEmpty() ? 0 : expected.lastKey() + 5);

    Harness h;
    h.start();
    GameState& s = h.st();
    s.gCASE = caseIndex;
    ResetCaseState(*h.f);
    // The five weekday handlers, indexed by k - 1.
    void (*const days[])(FrmMain&) = {DayMonday, DayTuesday, DayWednesday, DayThursday, DayFriday};
    int found = 0;
    for (int visit = 1; visit <= visits; ++visit) {
        // Cycles through the weekdays 1..5: visit 7 gives k = 2 and runs DayTuesday.
        const int k = (visit - 1) % 5 + 1;
        s.gDAYSPOT[k] = spot;
        // "stale" proves that the day handler writes "yes" or "no" itself rather than keeping an
        // old value.
        s.gHINTHIT[k] = QStringLiteral("stale");
        days[k - 1](*h.f);
        // Each day call raises the spot's visit count by exactly one.
        QCOMPARE(int(s.gVISIT[spot]), visit);
        const int hint = expected.value(visit);
        QCOMPARE(s.gHINTHIT[k], hint ? QStringLiteral("yes") : QStringLiteral("no"));
        if (hint) {
            ++found;
            QCOMPARE(int(s.gHINTFLAG[hint]), 1);
        }
        QCOMPARE(int(s.gHINTCOUNT), found);
    }
    // The sum of flags 1..15 equals the hints found, so no rule sets a flag other than its own.
    int flags = 0;
    for (int n = 1; n <= 15; ++n) flags += s.gHINTFLAG[n];
    QCOMPARE(flags, found);
    // Spots 1..7 other than the planned one are never counted.
    for (int other = 1; other <= 7; ++other)
        if (other != spot) QCOMPARE(int(s.gVISIT[other]), 0);
}

// Spot 0 on a day means nothing is planned. The handler reports "no" and counts no visit.
void TestCases::dayWithoutModuleOrSpot() {
    Harness h;
    h.start();
    GameState& s = h.st();
    s.gCASE = 0;
    s.gDAYSPOT[3] = 0;   // never planned
    s.gHINTHIT[3] = QStringLiteral("yes");
    DayWednesday(*h.f);
    QCOMPARE(s.gHINTHIT[3], QStringLiteral("no"));
    for (int spot = 1; spot <= 7; ++spot) QCOMPARE(int(s.gVISIT[spot]), 0);
    // For case 6 a planned day changes neither the visit count nor the hint count.
    s.gCASE = 6;
    s.gDAYSPOT[1] = 2;
    s.gVISIT[2] = 1;
    s.gHINTHIT[1] = QStringLiteral("no");
    DayMonday(*h.f);
    QCOMPARE(int(s.gVISIT[2]), 1);
    QCOMPARE(int(s.gHINTCOUNT), 0);
}

// A wrong answer comes from rotating the right one with a % 4 + 1 (4 becomes 1, 2 becomes 3).
// Single-question keys get no "last wrong" row, since it would equal the first.
void TestCases::verdict_data() {
    QTest::addColumn<int>("caseIndex");
    QTest::addColumn<QList<int>>("answers");
    QTest::addColumn<bool>("right");
    for (int c : kCases) {
        const QList<int> key = answerKey(c);
        QTest::addRow("case %d right", c) << c << key << true;
        QList<int> first = key, last = key;
        first[0] = key[0] % 4 + 1;
        last[key.size() - 1] = key.last() % 4 + 1;
        QTest::addRow("case %d first wrong", c) << c << first << false;
        if (key.size() > 1) QTest::addRow("case %d last wrong", c) << c << last << false;
    }
    // Case 8's key has 1 at question 4. Answering 2 there must fail even with every other answer
    // right.
    QTest::newRow("case 8, question 4 answer 2") << 8 << QList<int>{3, 2, 3, 2, 4, 1, 3} << false;
    QTest::newRow("case 1, 4 3 1 3 3") << 1 << QList<int>{4, 3, 1, 3, 3} << false;
    QTest::newRow("case 7, 2 1 2") << 7 << QList<int>{2, 1, 2} << false;
}

void TestCases::verdict() {
    QFETCH(int, caseIndex);
    QFETCH(QList<int>, answers);
    QFETCH(bool, right);
    Harness h;
    enterRiddle(h, caseIndex);
    answer(h, answers);
    QCOMPARE(int(h.st().gQUESTION), answers.size() + 1);
    QCOMPARE(RiddleOf(*h.f).lblANS[0]->caption(), QStringLiteral("はい"));
    QCOMPARE(RiddleOf(*h.f).lblANS[1]->caption(), QStringLiteral("いいえ"));
    QCOMPARE(RiddleOf(*h.f).lblSITUMON->caption(), caseData(caseIndex).confirm);
    // Clicks はい at the confirmation step to give the verdict.
    h.click(RiddleOf(*h.f).lblANS[0]);

    // For cases 7 to 9 a wrong verdict moves to case 13 at mode 1, step 1. Any other verdict keeps
    // the case, with mode 5 for right, mode 6 for wrong and step 101.
    const bool royal = caseIndex >= 7 && caseIndex <= 9;
    GameState& s = h.st();
    if (right || !royal) {
        QCOMPARE(s.gCASE, caseIndex);
        QCOMPARE(s.gMODE, qint16(right ? 5 : 6));
        QCOMPARE(s.gSTEP, qint16(101));
    } else {
        QCOMPARE(s.gCASE, 13);
        QCOMPARE(s.gMODE, qint16(1));
        QCOMPARE(s.gSTEP, qint16(1));
    }
    // The same closing card for either verdict, over the story window.
    QCOMPARE(CardOf(*h.f).lblTITLE->caption(), caseData(caseIndex).closing);
    QCOMPARE(CardOf(*h.f).lblTITLE->geometry(), QRect(250, 240, 300, 120));
    QVERIFY(shown(CardOf(*h.f).lblTITLE));
    QVERIFY(shown(h.f->picTITLE));
    QCOMPARE(h.f->picTITLE->pos(), QPoint(0, 0));
    QVERIFY(!shown(h.f->picRIDDLE));
    QVERIFY(shown(h.f->winOPEN));
    QCOMPARE(h.f->imgMAIN[0]->geometry(), QRect(18, 19, 588, 387));
}

void TestCases::relatedHints_data() {
    QTest::addColumn<int>("caseIndex");
    QTest::addColumn<int>("question");
    QTest::addColumn<QList<int>>("found");
    QTest::addColumn<QList<int>>("lines");   // hint whose riddle wording stands on each line, 0 = empty line
    // Hint 2 is related but not found, so the middle line is empty. Hint 9 is found but not
    // related to question 3, so it does not appear.
    QTest::newRow("case 0 Q3, hints 1 and 3") << 0 << 3 << QList<int>{1, 3, 9} << QList<int>{1, 0, 3};
    QTest::newRow("case 4 Q4, only hint 8") << 4 << 4 << QList<int>{8} << QList<int>{0, 0, 8, 0, 0};
    QTest::newRow("case 10 Q4, only hint 8") << 10 << 4 << QList<int>{8} << QList<int>{0, 8, 0, 0};
    QTest::newRow("case 7 Q2, only hint 3") << 7 << 2 << QList<int>{3} << QList<int>{0, 3, 0};
    QTest::newRow("case 1 Q3, hint 1 in its second wording") << 1 << 3 << QList<int>{1, 7} << QList<int>{1, 0, 0, 7};
    QTest::newRow("case 9 Q1, hint 8") << 9 << 1 << QList<int>{8, 10} << QList<int>{8, 0, 10};
    // An empty lines column means the panel shows the case's noRelated text instead.
    QTest::newRow("case 2 Q1, nothing related found") << 2 << 1 << QList<int>{2, 3} << QList<int>{};
    QTest::newRow("case 5 Q1, nothing found") << 5 << 1 << QList<int>{} << QList<int>{};
    // Case 3 has a single question, so question 2 is the confirmation step, which shows noRelated.
    QTest::newRow("case 3 confirmation step") << 3 << 2 << QList<int>{1, 2, 3, 4} << QList<int>{};
}

void TestCases::relatedHints() {
    QFETCH(int, caseIndex);
    QFETCH(int, question);
    QFETCH(QList<int>, found);
    QFETCH(QList<int>, lines);
    Harness h;
    h.start();
    h.st().gCASE = caseIndex;
    ResetCaseState(*h.f);
    // Sets each flag and raises the count, as a found hint leaves them.
    for (int n : found) {
        h.st().gHINTFLAG[n] = 1;
        h.st().gHINTCOUNT += 1;
    }
    h.st().gMODE = 3;
    EnterRiddle(*h.f);
    // Any answer moves on, so the first answer is clicked until the wanted question shows.
    for (int q = 1; q < question; ++q) h.click(RiddleOf(*h.f).lblANS[0]);
    QCOMPARE(int(h.st().gQUESTION), question);
    const CaseData& c = caseData(caseIndex);
    QString expected = c.noRelated;
    if (!lines.isEmpty()) {
        QStringList parts;
        for (int n : lines) parts.append(n ? c.relatedText(n) : QString());
        expected = parts.join(kBreak);
    }
    QCOMPARE(RiddleOf(*h.f).lblKANREN->caption(), expected);
    // The wording is checked to the exact blank before the break.
    if (caseIndex == 9) QVERIFY(expected.startsWith(QStringLiteral("　　・副議長は王女の行方を知らないようです。 \r\n")));
    if (caseIndex == 1) QVERIFY(c.relatedText(1) != c.hints[1]);
    // The hint texts now hold the riddle panel's wording; the hint list writes its own back.
    for (int n : found) QCOMPARE(h.st().gHINTTEXT[n], c.relatedText(n));
}

void TestCases::restartAtConfirmation_data() {
    QTest::addColumn<int>("caseIndex");
    QTest::addColumn<int>("blanks");   // blanks in the body
    QTest::newRow("case 2, question 2 twice in the body") << 2 << 8;
    QTest::newRow("case 3, a single question") << 3 << 1;
    QTest::newRow("case 8") << 8 << 7;
}

void TestCases::restartAtConfirmation() {
    QFETCH(int, caseIndex);
    QFETCH(int, blanks);
    Harness h;
    enterRiddle(h, caseIndex);
    const CaseData& c = caseData(caseIndex);
    const QString fresh = RiddleOf(*h.f).lblHONBUN->caption();
    // Case 2 has 8 blanks for 7 questions, because question 2 stands twice in the body.
    QCOMPARE(fresh.count(kUnanswered), blanks);
    QVERIFY(!fresh.contains(QLatin1Char('{')));
    QCOMPARE(RiddleOf(*h.f).lblDAIMEI->caption(), c.riddleTitle);

    // Wrong answers everywhere, then the empty labels of the confirmation step.
    QList<int> wrong;
    // Rotates each right answer, so every answer given is wrong.
    for (int a : answerKey(caseIndex)) wrong.append(a % 4 + 1);
    answer(h, wrong);
    const QString filled = RiddleOf(*h.f).lblHONBUN->caption();
    QCOMPARE(filled.count(kUnanswered), 0);
    const int n = int(c.questions.size());
    // The last answer's text has filled its blank in the body.
    QVERIFY(filled.contains(c.questions[n - 1].answers[wrong.last() - 1]));
    // At the confirmation step the third and fourth labels are empty. Clicking them changes
    // neither the question, the body nor the mode.
    for (int empty : {2, 3}) {
        QCOMPARE(RiddleOf(*h.f).lblANS[empty]->caption(), QString());
        h.click(RiddleOf(*h.f).lblANS[empty]);
        QCOMPARE(int(h.st().gQUESTION), n + 1);
        QCOMPARE(RiddleOf(*h.f).lblHONBUN->caption(), filled);
        QCOMPARE(h.st().gMODE, qint16(3));
    }

    // いいえ: back to question 1 with every blank open again.
    h.click(RiddleOf(*h.f).lblANS[1]);
    // いいえ starts the riddle over at question 1.
    QCOMPARE(int(h.st().gQUESTION), 1);
    QCOMPARE(RiddleOf(*h.f).lblHONBUN->caption(), fresh);
    // All ten answer slots are cleared, not only the ones this case uses.
    for (int q = 1; q <= 10; ++q) {
        QCOMPARE(h.st().gANSWERTEXT[q], kUnanswered);
        QCOMPARE(int(h.st().gANSWERNO[q]), 0);
    }
    QCOMPARE(RiddleOf(*h.f).lblSITUMON->caption(), c.questions[0].question);
    for (int i = 0; i < 4; ++i) QCOMPARE(RiddleOf(*h.f).lblANS[i]->caption(), c.questions[0].answers[i]);
    QVERIFY(shown(h.f->picRIDDLE));

    // The earlier answers no longer count.
    answer(h, answerKey(caseIndex));
    h.click(RiddleOf(*h.f).lblANS[0]);
    // The right answers given after the restart win the verdict, so none of the earlier wrong
    // answers is kept.
    QCOMPARE(h.st().gMODE, qint16(5));
}

void TestCases::talkTopics_data() {
    QTest::addColumn<int>("caseIndex");
    QTest::addColumn<int>("topics");
    QTest::addColumn<int>("lines");
    // Each row gives a case, its number of topics and the lines per topic.
    const int shape[][3] = {{0, 3, 2}, {1, 2, 3}, {2, 3, 2}, {3, 2, 2}, {4, 3, 2},
                            {5, 2, 2}, {7, 2, 2}, {8, 2, 2}, {9, 2, 2}, {10, 3, 2}};
    for (const auto& row : shape) QTest::addRow("case %d", row[0]) << row[0] << row[1] << row[2];
}

// Each call shows the next line; the call after a topic's last line ends it;
// after the last topic comes topic 0 again.
void TestCases::talkTopics() {
    QFETCH(int, caseIndex);
    QFETCH(int, topics);
    QFETCH(int, lines);
    const CaseData& c = caseData(caseIndex);
    QCOMPARE(c.talk.size(), topics);
    Harness h;
    h.start();
    h.st().gCASE = caseIndex;
    // Runs one round more than there are topics, so topic 0 is played a second time after the last
    // topic.
    for (int round = 0; round <= topics; ++round) {
        const int topic = round % topics;
        QCOMPARE(c.talk[topic].size(), lines);
        for (int line = 0; line < lines; ++line) {
            TalkStep(*h.f);
            QCOMPARE(h.st().gTALKING, 1);
            QCOMPARE(h.f->lblMAIN[1]->caption(), c.talk[topic][line]);
            QVERIFY(c.talk[topic][line].contains(QStringLiteral("：「")));
        }
        // The call after a topic's last line ends the talk: gTALKING drops to 0, the line resets
        // and the topic moves on.
        TalkStep(*h.f);
        QCOMPARE(h.st().gTALKING, 0);
        QCOMPARE(h.st().gTALKLINE, quint8(0));
        QCOMPARE(int(h.st().gTALKTOPIC), (topic + 1) % topics);
        QVERIFY(h.f->lblMAIN[1]->caption().isEmpty());
    }
}

// Sets up case 0's riddle first, so the panel holds text; then case 6 is set to check that each
// handler leaves it as it is.
void TestCases::noModuleDoesNothing() {
    Harness h;
    h.start();
    h.st().gCASE = 0;
    h.st().gMODE = 3;
    EnterRiddle(*h.f);
    const QString body = RiddleOf(*h.f).lblHONBUN->caption();
    DeductionOf(*h.f).lblHINT->setCaption(QStringLiteral("before"));
    h.st().gCASE = 6;
    ShowBriefing(*h.f);
    ShowHints(*h.f);
    TalkStep(*h.f);
    QCOMPARE(DeductionOf(*h.f).lblHINT->caption(), QStringLiteral("before"));
    QCOMPARE(h.st().gTALKING, 0);
    // Without a module an answer click only counts the question up.
    const int q = h.st().gQUESTION;
    h.click(RiddleOf(*h.f).lblANS[0]);
    QCOMPARE(int(h.st().gQUESTION), q + 1);
    QCOMPARE(RiddleOf(*h.f).lblHONBUN->caption(), body);
    QCOMPARE(int(h.st().gANSWERNO[1]), 0);
}

void TestCases::playEachCase_data() {
    QTest::addColumn<int>("caseIndex");
    for (int c : kCases) QTest::addRow("case %d", c) << c;
}

// A whole case from the map to the verdict, by clicks only. The weeks are
// planned from the hint table: every spot gets as many visits as its highest
// rule needs; days left over go to spot 5 where no rule uses it.
void TestCases::playEachCase() {
    QFETCH(int, caseIndex);
    const QList<Rule> table = rules(caseIndex);
    // Indexed by spot 1..6; slot 0 stays unused. It holds the highest visit any rule needs on each
    // spot.
    std::array<int, 7> need{};
    for (const Rule& r : table) need[r.spot] = std::max(need[r.spot], r.visit);
    QList<int> days;
    for (int spot = 1; spot <= 6; ++spot)
        for (int v = 0; v < need[spot]; ++v) days.append(spot);
    // Spot 5 has no rule in any listed case, so it takes the days left over. Case 3, for example,
    // needs 5 + 4 + 5 = 14 days, and one filler day makes 3 weeks.
    int filler = 5;
    while (need[filler] > 0) filler = filler % 6 + 1;
    while (days.size() % 5) days.append(filler);

    Harness h;
    h.start();
    GameState& s = h.st();
    s.gCASE = caseIndex;
    s.gMODE = 2;
    ResetCaseState(*h.f);
    EnterInvestigationMap(*h.f);
    // Every week plans exactly five days, because of the padding above.
    const int weeks = int(days.size()) / 5;
    for (int week = 0; week < weeks; ++week) {
        // Weeks after the first are started from the deduction screen's next button.
        if (week > 0) h.click(DeductionOf(*h.f).comNEXT);
        QCOMPARE(s.gMODE, qint16(2));
        QVERIFY(shown(h.f->picTYOUSA));
        // Clicking a spot's picture plans the next day of the week on that spot.
        for (int d = 0; d < 5; ++d) h.click(MapOf(*h.f).imgSPOT[days[week * 5 + d] - 1]);
        h.click(MapOf(*h.f).comKAKUNINYES);
        QCOMPARE(s.gMODE, qint16(3));
        // Lets 16 seconds pass on the harness clock before the click that leads to the week's
        // results.
        h.clock.advance(16000);
        h.clickAt(400, 510);
        QCOMPARE(s.gRESULTSHOWN, qint16(1));
    }
    // The week counter rises by one per week played, starting from 12 here.
    QCOMPARE(s.gWEEKNO, 12 + weeks);
    // Each rule in a table names a different hint, so the count equals the number of rules.
    QCOMPARE(int(s.gHINTCOUNT), table.size());
    for (const Rule& r : table) QVERIFY2(s.gHINTFLAG[r.hint] == 1, qPrintable(QString::number(r.hint)));

    h.click(DeductionOf(*h.f).comSUIRI);
    QVERIFY(shown(h.f->picRIDDLE));
    const QList<int> key = answerKey(caseIndex);
    const CaseData& c = caseData(caseIndex);
    for (int q = 0; q < key.size(); ++q) {
        QCOMPARE(RiddleOf(*h.f).lblSITUMON->caption(), c.questions[q].question);
        // Every hint has been found: each related line holds text.
        if (!c.questions[q].related.isEmpty())
            QVERIFY(!RiddleOf(*h.f).lblKANREN->caption().split(kBreak).contains(QString()));
        h.click(RiddleOf(*h.f).lblANS[key[q] - 1]);
    }
    // はい at the confirmation step; the right answers give mode 5.
    h.click(RiddleOf(*h.f).lblANS[0]);
    QCOMPARE(s.gMODE, qint16(5));
    QCOMPARE(s.gSTEP, qint16(101));
    QCOMPARE(s.gCASE, caseIndex);
    QVERIFY(shown(h.f->picTITLE));
}

void TestCases::proofsFoundEarly_data() {
    QTest::addColumn<int>("caseIndex");
    for (int c : kCases) QTest::addRow("case %d", c) << c;
}

// Every hint a question leans on can be found, and the hints that settle each
// answer come within a few weeks (the content check's rule, case by case).
void TestCases::proofsFoundEarly() {
    // The check itself lives in CheckCaseProofs; any problem it reports for this case fails the
    // row.
    QFETCH(int, caseIndex);
    ContentReport report;
    CheckCaseProofs(SourceContent(), caseIndex, report);
    QVERIFY(NoProblems(report.problems));
}

QTEST_MAIN(TestCases)
#include "tst_cases.moc"
