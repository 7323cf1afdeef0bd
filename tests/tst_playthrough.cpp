// Whole games by clicks, from "-- ロードせずに始める --" to the title screen
// after an ending: every case with a right and a wrong verdict, both versions
// of episode 6 and all three endings, under the manual clock.
#include "Harness.h"

#include "deduction/Deduction.h"
#include "deduction/Riddle.h"
#include "investigation/Map.h"
#include "persistence/Progress.h"
#include "platform/Widgets.h"
#include "scenario/TitleCard.h"
#include "title/OpeningMenu.h"

#include <QAction>
#include <QMenu>
#include <QTest>
#include <map>

namespace {

// A route: its legs in the order played, then the ending.
//   "0R>1"   case 0 solved right, the next episode is case 1
//   "3W>5"   case 3 answered wrong, the next episode is case 5
//   "6/1>12" episode 6 in the version of route flag 1, then the ending of case 12
//   "E11"    the ending of case 11 with its slideshow
// entries: the gallery entries seen at the end of the route.
struct Route {
    const char* name;
    const char* legs;
    const char* entries;
};

const Route kRoutes[] = {
    {"all right", "0R>1 1R>2 2R>3 3R>5 5R>6 6/0>7 7R>8 8R>9 9R>11 E11", "1-26 30-35 41-46"},
    {"case 0 wrong", "0W>2 2W>4 4R>5 5W>6 6/1>12 E12", "1-4 9 27-30 36-46"},
    {"cases 1 and 3 wrong", "0R>1 1W>2 2R>3 3W>5 5R>6 6/1>12 E12", "1-4 9 18 30 33-46"},
    {"case 4 wrong", "0R>1 1R>2 2W>4 4W>5 5R>6 6/1>12 E12", "1-4 8-9 15-20 30 36-46"},
    {"case 7 wrong", "0R>1 1R>2 2R>3 3R>5 5R>6 6/0>7 7W>13 E13", "1-6 8-9 15-23 30-35 41-46"},
    {"case 8 wrong", "0R>1 1R>2 2R>3 3R>5 5R>6 6/0>7 7R>8 8W>13 E13", "1-6 8-9 15-23 30-35 41-46"},
    {"case 9 wrong", "0R>1 1R>2 2R>3 3R>5 5R>6 6/0>7 7R>8 8R>9 9W>13 E13", "1-6 8-9 15-23 30-35 41-46"},
};

// The right answer of every question, by case; case 8 question 4 takes answer 1.
const std::map<int, QString> kRightAnswers = {
    {0, "41234"}, {1, "43134"}, {2, "2341414"}, {3, "2"}, {4, "21331"},
    {5, "241"}, {7, "112"}, {8, "3231413"}, {9, "24212"},
};

// Wrong answers: the right ones with the first changed.
QString wrongAnswers(const QString& right) {
    QString wrong = right;
    wrong[0] = QChar(u'1' + (right[0].digitValue() % 4));
    return wrong;
}

QList<int> parseEntries(const QString& text) {
    QList<int> out;
    for (const QString& part : text.split(QLatin1Char(' '), Qt::SkipEmptyParts)) {
        const QStringList ends = part.split(QLatin1Char('-'));
        for (int n = ends.first().toInt(); n <= ends.last().toInt(); ++n) out.append(n);
    }
    return out;
}

QList<int> seenEntries(Harness& h) {
    QList<int> seen;
    for (int n = 1; n <= 46; ++n)
        if (ReadPictureFlag(*h.f, n) == 1) seen.append(n);
    return seen;
}

QString episodeCard(int number, int caseIndex) {
    return QStringLiteral("第 %1 話\r\n").arg(number) + GameContent().titles.at(caseIndex);
}

// Clicks a control where the player sees it (whatever lies on top gets the click).
void clickOn(Harness& h, QWidget* w) {
    h.clickAt(w->mapTo(h.f->scene, w->rect().center()).x(), w->mapTo(h.f->scene, w->rect().center()).y());
}

// Story clicks until `done`; waits out card locks and records the numbered title cards.
template <typename P>
bool playStory(Harness& h, QStringList* cards, P done) {
    for (int clicks = 0; clicks < 1500; ++clicks) {
        if (done()) return true;
        h.clickStory();
        if (shown(h.f->picTITLE) && CardOf(*h.f).lblTITLE->caption().startsWith(QStringLiteral("第 ")) &&
            (cards->isEmpty() || cards->last() != CardOf(*h.f).lblTITLE->caption()))
            cards->append(CardOf(*h.f).lblTITLE->caption());
        if (h.st().gCLICKLOCK == 2) h.clock.advance(1500);
    }
    return done();
}

} // namespace

class TestPlaythrough : public QObject {
    Q_OBJECT
private slots:
    void route_data();
    void route();

private:
    // One week on the map, then the riddle answered; leaves the closing card up.
    void solveCase(Harness& h, const QString& answers);
};

void TestPlaythrough::solveCase(Harness& h, const QString& answers) {
    GameState& s = h.st();
    // The map: one place for each weekday, then YES.
    QVERIFY2(shown(h.f->picTYOUSA), "the map is shown");
    for (int day = 1; day <= 5; ++day) clickOn(h, MapOf(*h.f).imgSPOT[0]);
    QVERIFY2(shown(MapOf(*h.f).picKAKUNIN), "the plan is complete");
    clickOn(h, MapOf(*h.f).comKAKUNINYES);
    QCOMPARE(s.gMODE, qint16(3));
    // The week plays back, one click acknowledges it, SUIRI opens the riddle.
    h.clock.advance(17000);
    QVERIFY2(DeductionOf(*h.f).Click_Suiri->isEnabled(), "the week has played back");
    clickOn(h, DeductionOf(*h.f).Click_Suiri);
    QVERIFY2(shown(DeductionOf(*h.f).comSUIRI), "the command bar is up");
    clickOn(h, DeductionOf(*h.f).comSUIRI);
    QVERIFY2(shown(h.f->picRIDDLE), "the riddle panel is up");
    for (const QChar answer : answers) clickOn(h, RiddleOf(*h.f).lblANS[answer.digitValue() - 1]);
    QCOMPARE(RiddleOf(*h.f).lblANS[0]->caption(), QStringLiteral("はい"));
    clickOn(h, RiddleOf(*h.f).lblANS[0]);
    QVERIFY2(shown(h.f->picTITLE) && !shown(h.f->picRIDDLE), "the closing card is up");
}

void TestPlaythrough::route_data() {
    QTest::addColumn<QString>("legs");
    QTest::addColumn<QString>("entries");
    for (const Route& r : kRoutes) QTest::newRow(r.name) << QString::fromLatin1(r.legs) << QString::fromLatin1(r.entries);
}

void TestPlaythrough::route() {
    QFETCH(QString, legs);
    QFETCH(QString, entries);
    Harness h;
    h.start();
    GameState& s = h.st();
    h.click(TitleOf(*h.f).comSTART);
    QStringList cards;
    int episode = 0;

    for (const QString& leg : legs.split(QLatin1Char(' '))) {
        if (leg.startsWith(QLatin1Char('E'))) {
            // The ending story, then the slideshow, then the title.
            const int ending = leg.mid(1).toInt();
            QCOMPARE(s.gCASE, ending);
            QVERIFY(playStory(h, &cards, [&] { return s.gMODE == 2; }));
            h.clickStory();
            QCOMPARE(s.gCASE, ending == 11 ? 15 : 14);
            h.clock.advance(6 * 12000);
            QCOMPARE(s.gENDSTEP, 8);
            h.clickAt(400, 300);
            QVERIFY(shown(h.f->picOP) && !shown(h.f->picEND));
            QVERIFY(h.f->picOP->pictureSource().endsWith(QStringLiteral("parts/ttl01.asf")));
            QCOMPARE(h.sound.file, QStringLiteral("001.wav"));
            QCOMPARE(s.gCASE, 0);
            break;
        }
        const int caseIndex = leg.section(QLatin1Char('>'), 0, 0).left(1).toInt();
        const QString verdict = leg.section(QLatin1Char('>'), 0, 0).mid(1);
        const int next = leg.section(QLatin1Char('>'), 1).toInt();
        ++episode;
        QCOMPARE(s.gCASE, caseIndex);
        QCOMPARE(s.gEPISODE, episode - 1);
        if (caseIndex == 6) {
            // The story-only episode: its version follows the route flag.
            QCOMPARE(QStringLiteral("/%1").arg(s.gROUTE), verdict);
            QVERIFY(playStory(h, &cards, [&] { return s.gCASE != 6; }));
        } else {
            // Prologue to the map, one week, the verdict, the epilogue.
            QVERIFY(playStory(h, &cards, [&] { return s.gMODE == 2; }));
            const QString right = kRightAnswers.at(caseIndex);
            solveCase(h, verdict == QLatin1String("R") ? right : wrongAnswers(right));
            if (QTest::currentTestFailed()) return;
            if (next == 13) {
                QCOMPARE(s.gCASE, 13);
                QCOMPARE(s.gMODE, qint16(1));
            } else {
                QCOMPARE(s.gMODE, qint16(verdict == QLatin1String("R") ? 5 : 6));
                QCOMPARE(s.gSTEP, qint16(101));
                QVERIFY(playStory(h, &cards, [&] { return s.gCASE != caseIndex; }));
                QCOMPARE(s.gEPISODE, episode);
            }
        }
        QVERIFY2(cards.size() == episode && cards.last() == episodeCard(episode, caseIndex),
                 qPrintable(QStringLiteral("title cards: ") + cards.join(QStringLiteral(" | "))));
        QCOMPARE(s.gCASE, next);
        QCOMPARE(s.gMODE, qint16(1));
        QCOMPARE(s.gSTEP, qint16(1));
    }
    QCOMPARE(seenEntries(h), parseEntries(entries));
    QVERIFY(!h.f->menuEnabled(h.f->menuTITLE));
}

QTEST_MAIN(TestPlaythrough)
#include "tst_playthrough.moc"
