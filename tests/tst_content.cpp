// The content check: the content of the sources passes every rule, and a
// writer's slips are reported with the file and line that hold them.
#include "Harness.h"
#include "SourceContent.h"

#include <QDirIterator>
#include <QFile>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QTemporaryDir>
#include <QTest>
#include <QRegularExpression>
#include <QSet>
#include <QTextStream>
#include <algorithm>
#include <functional>

namespace {

// A short ending that keeps every rule, in place of the real one in the fixtures.
const QString kEnding = QStringLiteral(
    "@1\n"
    "layout W\n"
    "main 0015\n"
    "> 霧の街に、もう探偵の出番はなかった。\n"
    "@2\n"
    "toslides\n"
    ".\n");

// A copy of the sources' content folder that the test may change.
class ContentCopy {
public:
    // Copies each file under content/ into the temporary folder at the same relative path. The
    // parent folder is made first so that the copy has somewhere to land. Each copy is then made
    // owner-readable and owner-writable so the tests can overwrite it. Last, ending_13.story is
    // replaced with kEnding, so every row starts from the short ending whose line numbers the
    // expected problems count.
    ContentCopy() {
        const QString source = QStringLiteral(OXT_SOURCE_DIR "/content");
        QDirIterator it(source, QDir::Files, QDirIterator::Subdirectories);
        while (it.hasNext()) {
            const QString from = it.next();
            const QString to = dir.filePath(QDir(source).relativeFilePath(from));
            QDir().mkpath(QFileInfo(to).path());
            QFile::copy(from, to);
            QFile::setPermissions(to, QFile::ReadOwner | QFile::WriteOwner);
        }
        write(QStringLiteral("scripts/ending_13.story"), kEnding);
    }
    QString root() const { return dir.path(); }
    // An unreadable or missing file gives an empty string, which makes the "lacks" check in
    // slipsAreFoundWhereTheyAre fail with the file's name.
    QString read(const QString& file) const {
        QFile f(dir.filePath(file));
        return f.open(QIODevice::ReadOnly) ? QString::fromUtf8(f.readAll()) : QString();
    }
    // Replaces the whole file. If the file cannot be opened, nothing is written and no error is
    // raised.
    void write(const QString& file, const QString& text) {
        QFile f(dir.filePath(file));
        if (f.open(QIODevice::WriteOnly | QIODevice::Truncate)) f.write(text.toUtf8());
    }
    // Runs every rule over the copy and keeps the problems in the order CheckContent reports them.
    // The tests compare these lists as whole lists, so both order and count matter.
    QStringList problems() const {
        QStringList out;
        for (const ContentProblem& p : CheckContent(CheckedContent(root()))) out.append(p.text());
        return out;
    }

private:
    // QTemporaryDir removes the folder when the ContentCopy is destroyed, so each test or data row
    // works on a fresh copy.
    QTemporaryDir dir;
};

} // namespace

class TestContent : public QObject {
    Q_OBJECT
private slots:
    void contentIsClean();
    void slipsAreFoundWhereTheyAre_data();
    void slipsAreFoundWhereTheyAre();
    void caseProblemsPointAtTheirValue_data();
    void caseProblemsPointAtTheirValue();
    void commandLineReport();
    void everyTextTheCodeShowsIsGiven();
};

// Every rule over content/, as `oxtquandrel --check-content content` runs them.
void TestContent::contentIsClean() { QVERIFY(NoProblems(CheckContent(SourceContent()))); }

// Each row names a file, the text to replace in it, the replacement and the exact problems
// expected. at() builds "file:line: message" against kEnding, whose lines are: 1 "@1", 2 "layout
// W", 3 "main 0015", 4 the spoken line, 5 "@2", 6 "toslides", 7 ".".
void TestContent::slipsAreFoundWhereTheyAre_data() {
    QTest::addColumn<QString>("file");
    QTest::addColumn<QString>("from");       // text replaced; empty: `to` is the whole file
    QTest::addColumn<QString>("to");
    QTest::addColumn<QStringList>("problems");
    const QString ending = QStringLiteral("scripts/ending_13.story");
    auto at = [&](int line, const QString& what) { return QStringLiteral("%1:%2: %3").arg(ending).arg(line).arg(what); };
    auto change = [&](const char* tag, const QString& from, const QString& to, const QStringList& problems) {
        QTest::newRow(tag) << ending << from << to << problems;
    };
    // The baseline row: kEnding written unchanged must report nothing, which every other row
    // relies on.
    change("as written", QString(), kEnding, {});
    change("unknown directive", QStringLiteral("main 0015"), QStringLiteral("mian 0015"),
           {at(3, QStringLiteral("mian: unknown directive"))});
    change("jump to a step the script lacks", QStringLiteral("@2\n"), QStringLiteral("@3\n"),
           {at(4, QStringLiteral("step 1 goes on to step 2, which the script does not have: the story stops there"))});
    change("a step no route reaches", QStringLiteral("toslides\n.\n"), QStringLiteral("toslides\n.\n@5\n> 誰も読まない。\n"),
           {at(9, QStringLiteral("step 5 of ending_13 is never reached, but it carries a line or a picture"))});
    change("picture not in the catalogue", QStringLiteral("0015"), QStringLiteral("0999"),
           {at(3, QStringLiteral("picture 0999 is not in pictures.json"))});
    change("portrait as main picture", QStringLiteral("0015"), QStringLiteral("1003"),
           {at(3, QStringLiteral("1003 is a portrait, not a main picture"))});
    change("event picture in the window layout", QStringLiteral("0015"), QStringLiteral("2032"),
           {at(3, QStringLiteral("event picture 2032 is shown outside the full-screen layout (layout FS)"))});
    change("gallery picture without its record", QStringLiteral("layout W\nmain 0015"), QStringLiteral("layout FS\nmain 2017"),
           {at(3, QStringLiteral("gallery picture 2017 is shown, but no step records it (unlock 7)"))});
    change("record without its picture", QStringLiteral("main 0015\n"), QStringLiteral("main 0015\nunlock 7\n"),
           {at(4, QStringLiteral("unlock 7 without showing its picture 2017 in the step"))});
    change("speaker off the cast sheet", QStringLiteral("> 霧"), QStringLiteral("> 怪人：「霧"),
           {at(4, QStringLiteral("怪人 is not on the cast sheet"))});
    change("another first person", QStringLiteral("> 霧"), QStringLiteral("> ドール：「俺は霧"),
           {at(4, QStringLiteral("ドール says 俺, not 僕"))});
    change("a word the glossary forbids", QStringLiteral("霧の街"), QStringLiteral("スラムの街"),
           {at(4, QStringLiteral("スラム (use 貧民街)"))});
    change("line under a card", QStringLiteral("toslides\n.\n"), QStringLiteral("card blank\ntoslides\n> 幕。\n"),
           {at(8, QStringLiteral("step 2: the card covers its line at once: 幕。"))});
    // A whole new file, reported with no line number because the problem is with the file as a
    // whole.
    QTest::newRow("script nobody plays") << QStringLiteral("scripts/extra.story") << QString() << kEnding
                                         << QStringList{QStringLiteral("scripts/extra.story: no case plays this script (episodes.json)")};
    // One change here gives two problems, in this order: the missing script is named at its line
    // in episodes.json, and ending_13 is left with no case playing it.
    QTest::newRow("episodes name a missing script")
        << QStringLiteral("episodes.json") << QStringLiteral("\"ending_13\"") << QStringLiteral("\"ending_14\"")
        << QStringList{QStringLiteral("episodes.json:15: no script named \"ending_14\""),
                       QStringLiteral("scripts/ending_13.story: no case plays this script (episodes.json)")};
    // The whole texts file is rewritten. Dropping "backlog.empty" and the %1 from
    // "settings.unreadable" gives two problems from a single change.
    QTest::newRow("a text gone, another without its %1")
        << QStringLiteral("texts/comforts.json") << QString()
        << QStringLiteral("{\n  \"settings.unreadable\": \"設定ファイルを読めませんでした。\",\n"
                          "  \"backlog.heading\": \"これまでの会話\"\n}\n")
        << QStringList{QStringLiteral("texts: no file gives the text \"backlog.empty\", which the game shows"),
                       QStringLiteral("texts/comforts.json:2: \"settings.unreadable\" must hold %1 where the game fills in its values")};
    QTest::newRow("JSON slip") << QStringLiteral("texts/gallery.json") << QStringLiteral("\",\n  \"gallery.end\"")
                               << QStringLiteral("\"\n  \"gallery.end\"")
                               << QStringList{QStringLiteral("texts/gallery.json:7: unterminated object")};
}

// One slip at a time in a copy of the content: exactly its problems are
// reported, each with the file and line a writer opens.
void TestContent::slipsAreFoundWhereTheyAre() {
    QFETCH(QString, file);
    QFETCH(QString, from);
    QFETCH(QString, to);
    QFETCH(QStringList, problems);
    ContentCopy copy;
    // For whole-file rows (empty from), the replacement is the entire file.
    QString text = to;
    if (!from.isEmpty()) {
        text = copy.read(file);
        // Checks that the fixture still holds the text to replace; otherwise the replacement would
        // silently do nothing and the row would fail with a confusing list.
        QVERIFY2(text.contains(from), qPrintable(file + QStringLiteral(" lacks ") + from));
        // Replaces only the first occurrence, whereas QString::replace(from, to) would change
        // every one.
        text.replace(text.indexOf(from), from.size(), to);
    }
    copy.write(file, text);
    QCOMPARE(copy.problems(), problems);
}

// caseIndex picks cases/case<N>.json. path is dotted, and its numeric parts index arrays:
// "hintTable.1" sets the second entry of hintTable to [7, 1, 2]. lineHolds is a substring the
// reported line must contain.
void TestContent::caseProblemsPointAtTheirValue_data() {
    QTest::addColumn<int>("caseIndex");
    QTest::addColumn<QString>("path");      // dotted path of the value changed
    QTest::addColumn<QString>("json");
    QTest::addColumn<QString>("file");      // where the problem is reported
    QTest::addColumn<QString>("lineHolds"); // what the reported line holds
    QTest::newRow("three answers") << 1 << QStringLiteral("riddle.questions.2.answers") << QStringLiteral("[\"a\", \"b\", \"c\"]")
                                   << QStringLiteral("cases/case1.json") << QStringLiteral("\"answers\"");
    QTest::newRow("spot 7") << 2 << QStringLiteral("hintTable.1") << QStringLiteral("[7, 1, 2]")
                            << QStringLiteral("cases/case2.json") << QStringLiteral("7");
    QTest::newRow("key too short") << 4 << QStringLiteral("riddle.key") << QStringLiteral("[2]")
                                   << QStringLiteral("cases/case4.json") << QStringLiteral("\"key\"");
    QTest::newRow("proof never found") << 5 << QStringLiteral("riddle.questions.0.proof") << QStringLiteral("[15]")
                                       << QStringLiteral("cases/case5.json") << QStringLiteral("\"proof\"");
}

// The case files are JSON: a problem names the line of the value it is about.
void TestContent::caseProblemsPointAtTheirValue() {
    QFETCH(int, caseIndex);
    QFETCH(QString, path);
    QFETCH(QString, json);
    QFETCH(QString, file);
    QFETCH(QString, lineHolds);
    ContentCopy copy;
    const QString caseFile = QStringLiteral("cases/case%1.json").arg(caseIndex);
    // Parses the case file. An unparseable file gives an empty object.
    QJsonValue o = QJsonDocument::fromJson(copy.read(caseFile).toUtf8()).object();
    // Sets the value at the dotted path.
    std::function<QJsonValue(const QJsonValue&, QStringList)> set = [&](const QJsonValue& at, QStringList rest) -> QJsonValue {
        // Wrapping the value in brackets lets bare scalars such as 7 parse, since QJsonDocument
        // only accepts an object or an array at the top level.
        if (rest.isEmpty()) return QJsonDocument::fromJson("[" + json.toUtf8() + "]").array().at(0);
        const QString head = rest.takeFirst();
        // Qt's JSON containers are values, so each level is copied, changed and returned for its
        // parent to store. Numeric heads index arrays; all other heads are object keys.
        if (at.isArray()) {
            QJsonArray a = at.toArray();
            a[head.toInt()] = set(a[head.toInt()], rest);
            return a;
        }
        QJsonObject obj = at.toObject();
        obj[head] = set(obj.value(head), rest);
        return obj;
    };
    // The file is rewritten in QJsonDocument's own layout, so the reported line is checked against
    // the rewritten file, not the original.
    copy.write(caseFile, QString::fromUtf8(QJsonDocument(set(o, path.split(QLatin1Char('.'))).toObject()).toJson()));
    const QList<ContentProblem> problems = CheckContent(CheckedContent(copy.root()));
    QCOMPARE(problems.size(), 1);
    QCOMPARE(problems[0].file, file);
    const QStringList lines = copy.read(file).split(QLatin1Char('\n'));
    // The line is 1-based and is checked to be in range before it is used to index the file.
    QVERIFY2(problems[0].line >= 1 && problems[0].line <= lines.size(), qPrintable(problems[0].text()));
    QVERIFY2(lines[problems[0].line - 1].contains(lineHolds), qPrintable(problems[0].text()));
}

// What a writer reads: one line a problem, below the folder given, and a count;
// the exit status says whether there was any.
void TestContent::commandLineReport() {
    // A clean copy exits with 0, and its output ends with the rule count.
    ContentCopy copy;
    QString clean;
    QTextStream cleanOut(&clean);
    QCOMPARE(RunContentCheck(copy.root(), cleanOut), 0);
    QVERIFY2(clean.endsWith(QStringLiteral(": content is clean (%1 rules)\n").arg(ContentRules().size())), qPrintable(clean));

    // The same slip as the "picture not in the catalogue" row. The report prefixes the path with
    // the folder given, then ends with a "1 problem" count line.
    copy.write(QStringLiteral("scripts/ending_13.story"), QString(kEnding).replace(QStringLiteral("0015"), QStringLiteral("0999")));
    QString report;
    QTextStream out(&report);
    QCOMPARE(RunContentCheck(copy.root(), out), 1);
    QCOMPARE(report, copy.root() + QStringLiteral("/scripts/ending_13.story:3: picture 0999 is not in pictures.json\n1 problem\n"));

    QString missing;
    QTextStream missingOut(&missing);
    // A folder that does not exist exits with 2; its output is not checked.
    QCOMPARE(RunContentCheck(copy.root() + QStringLiteral("/nothing"), missingOut), 2);
}

// The code names its interface texts by key ("map.promptMonday", or
// "map.spot%1" for a family); a key that no texts file gives would show as
// an empty caption.
void TestContent::everyTextTheCodeShowsIsGiven() {
    // Families are the first dotted section of every known key, e.g. "map" from
    // "map.promptMonday". Only literals in these families are checked, so other dotted strings in
    // the sources are skipped.
    const QStringList keys = GameContent().texts.keys();
    QSet<QString> families;
    for (const QString& key : keys) families.insert(key.section(QLatin1Char('.'), 0, 0));
    static const QRegularExpression literal(QStringLiteral("\"([a-z]+)\\.([A-Za-z0-9.%]+)\""));
    QStringList missing;
    int named = 0;
    QDirIterator it(QStringLiteral(OXT_SOURCE_DIR "/src"), {QStringLiteral("*.cpp"), QStringLiteral("*.h")}, QDir::Files,
                    QDirIterator::Subdirectories);
    while (it.hasNext()) {
        QFile file(it.next());
        QVERIFY(file.open(QIODevice::ReadOnly));
        const QString text = QString::fromUtf8(file.readAll());
        for (auto m = literal.globalMatch(text); m.hasNext();) {
            const QRegularExpressionMatch match = m.next();
            if (!families.contains(match.captured(1))) continue;
            const QString key = match.captured(1) + QLatin1Char('.') + match.captured(2);
            // "%1" stands for a number; a key that ends with '.' is the head of its family's keys.
            QStringList parts = key.split(QRegularExpression(QStringLiteral("%\\d")));
            for (QString& part : parts) part = QRegularExpression::escape(part);
            const QRegularExpression shape(QLatin1Char('^') + parts.join(QStringLiteral("\\d+")) +
                                           (key.endsWith(QLatin1Char('.')) ? QStringLiteral(".+$") : QStringLiteral("$")));
            // Counts each family literal, repeats included.
            ++named;
            if (!std::any_of(keys.begin(), keys.end(), [&](const QString& k) { return shape.match(k).hasMatch(); }))
                missing.append(QFileInfo(file.fileName()).fileName() + QStringLiteral(": ") + key);
        }
    }
    // Guards against a scan that finds almost nothing, because that would pass the missing check
    // trivially.
    QVERIFY(named > 50);
    QVERIFY2(missing.isEmpty(), qPrintable(missing.join(QLatin1Char('\n'))));
}

QTEST_MAIN(TestContent)
#include "tst_content.moc"
