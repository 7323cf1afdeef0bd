// The story bible against the story: the cast sheet and the glossary of
// content/story/outline.md are read as tables, and every line of every
// script and every case text is held against them. Also no line may be set
// in a step whose card covers it. The rules are the content check's.
#include "Harness.h"
#include "SourceContent.h"

#include "check/StoryRules.h"
#include "content/StoryLibrary.h"

#include <QTest>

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
    const QString& outline = SourceContent().outline;
    QVERIFY2(!outline.isEmpty(), "content/story/outline.md cannot be read");
    const auto cast = CastSheet(outline);
    QVERIFY(cast.count(QStringLiteral("ドール")) && cast.count(QStringLiteral("メアリ")));
    QCOMPARE(cast.at(QStringLiteral("ドール")), QStringLiteral("僕"));
    QVERIFY(!ForbiddenTerms(outline).empty());
    for (const QString& heading : {QStringLiteral("Calendar and timeline"), QStringLiteral("Route table")})
        QVERIFY2(!OutlineTable(outline, heading).isEmpty(), qPrintable(heading + QStringLiteral(" has no table")));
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
    QCOMPARE(FirstPersonsIn(speech), found);
}

void TestStory::glossaryTermsAreKept() { QVERIFY(NoProblems(CheckContent(SourceContent(), {QStringLiteral("glossary")}))); }

void TestStory::speakersAreInTheCast() { QVERIFY(NoProblems(CheckContent(SourceContent(), {QStringLiteral("cast")}))); }

void TestStory::speakersKeepTheirFirstPerson() {
    QVERIFY(NoProblems(CheckContent(SourceContent(), {QStringLiteral("first-person")})));
}

// A card covers the message window at once: a line set in the same step is never
// read, unless it only repeats the line that the step before left on screen.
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
    QCOMPARE(LinesUnderCards(script).size(), hidden);
}

void TestStory::noLineIsSetUnderACard() { QVERIFY(NoProblems(CheckContent(SourceContent(), {QStringLiteral("cards")}))); }

QTEST_MAIN(TestStory)
#include "tst_story.moc"
