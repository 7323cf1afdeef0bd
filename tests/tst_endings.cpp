// The three endings: the ending story by clicks, the slideshow on the manual
// clock, the gallery records, and the way back to the title.
#include "Harness.h"

#include "ending/Ending.h"
#include "persistence/Progress.h"
#include "platform/Widgets.h"
#include "title/OpeningMenu.h"

#include <QAction>
#include <QMenu>
#include <QTest>

namespace {

QString fileOf(const QString& path) { return QFileInfo(path).fileName(); }

// Gallery entries recorded as seen, in order.
QList<int> seenEntries(Harness& h) {
    QList<int> seen;
    for (int n = 1; n <= 46; ++n)
        if (ReadPictureFlag(*h.f, n) == 1) seen.append(n);
    return seen;
}

// A game standing at step 1 of an ending story, the title menu out of the way.
void atEnding(Harness& h, int caseIndex) {
    h.start();
    h.f->picOP->hide();
    h.f->setMenuEnabled(h.f->menuTITLE, true);   // as in any game started from the title
    h.st().gCASE = caseIndex;
    h.st().gMODE = 1;
    h.st().gSTEP = 1;
    h.st().gEPISODE = 9;
}

// Clicks the ending story to its last step; returns the lines shown, one a click.
QStringList playStory(Harness& h) {
    QStringList lines;
    for (int clicks = 0; clicks < 200 && h.st().gMODE == 1; ++clicks) {
        const QString before = h.f->lblMAIN[0]->caption();
        h.clickStory();
        const QString now = h.f->lblMAIN[0]->caption();
        if (!now.isEmpty()) {
            if (now == before) return lines << QStringLiteral("(click without a new line)");
            lines.append(now);
        }
    }
    return lines;
}

} // namespace

class TestEndings : public QObject {
    Q_OBJECT
private slots:
    void endingPlaysToTheTitle_data();
    void endingPlaysToTheTitle();
    void endingThirteenKeepsTheMusic();
    void slideTwoComesTwelveSecondsLater();
    void slidesOnlyInTheirMode();
    void newGameAfterAnEndingKeepsItsMenus();
};

void TestEndings::endingPlaysToTheTitle_data() {
    QTest::addColumn<int>("caseIndex");
    QTest::addColumn<int>("lineCount");     // one line a step, the last step of case 11 clears it
    QTest::addColumn<QString>("firstTrack"); // set by step 1 ("" keeps the music)
    QTest::addColumn<QList<int>>("storyEntries");
    QTest::addColumn<int>("series");         // gCASE during the slideshow
    QTest::addColumn<QString>("slidePrefix");
    QTest::addColumn<QString>("slideTrack");
    QTest::addColumn<QList<int>>("slideEntries");
    QTest::newRow("case 11") << 11 << 55 << "007.wav" << QList<int>{10, 11, 12, 13, 14} << 15 << "ed1" << "003.wav"
                             << QList<int>{7, 10, 11, 12, 13, 14};
    QTest::newRow("case 12") << 12 << 25 << "007.wav" << QList<int>{} << 14 << "ed0" << "002.wav" << QList<int>{};
    QTest::newRow("case 13") << 13 << 5 << "" << QList<int>{} << 14 << "ed0" << "002.wav" << QList<int>{};
}

void TestEndings::endingPlaysToTheTitle() {
    QFETCH(int, caseIndex);
    QFETCH(int, lineCount);
    QFETCH(QString, firstTrack);
    QFETCH(QList<int>, storyEntries);
    QFETCH(int, series);
    QFETCH(QString, slidePrefix);
    QFETCH(QString, slideTrack);
    QFETCH(QList<int>, slideEntries);
    Harness h;
    atEnding(h, caseIndex);
    GameState& s = h.st();

    // The story: the window layout, one line a click, then it waits in mode 2.
    h.clickStory();
    QVERIFY(shown(h.f->winOPEN) && !shown(h.f->picTITLE) && !shown(h.f->picEND));
    if (!firstTrack.isEmpty()) QCOMPARE(h.sound.file, firstTrack);
    QStringList lines{h.f->lblMAIN[0]->caption()};
    lines += playStory(h);
    QCOMPARE(lines.size(), lineCount);
    for (const QString& line : lines) QVERIFY(!line.isEmpty());
    QCOMPARE(s.gMODE, qint16(2));
    QCOMPARE(s.gSTEP, qint16(1));
    QCOMPARE(s.gENDSTEP, 2);
    QCOMPARE(s.gCASE, caseIndex);
    QCOMPARE(seenEntries(h), storyEntries);
    // Waiting changes nothing: the slideshow comes with the next click.
    h.clock.advance(30000);
    QVERIFY(!shown(h.f->picEND));

    // Slide 1 at once, full window, over the story.
    h.clickStory();
    QCOMPARE(s.gCASE, series);
    QCOMPARE(s.gENDSTEP, 2);
    QVERIFY(shown(h.f->picEND) && !shown(h.f->picOP) && !shown(h.f->picTITLE));
    QCOMPARE(h.f->picEND->pos(), QPoint(0, 0));
    QCOMPARE(h.widgetAt(400, 300), static_cast<QWidget*>(h.f->picEND));
    QCOMPARE(h.widgetAt(799, 599), static_cast<QWidget*>(h.f->picEND));
    QCOMPARE(fileOf(h.f->picEND->pictureSource()), slidePrefix + QStringLiteral("1.asf"));
    QCOMPARE(h.sound.file, slideTrack);
    QVERIFY(!h.f->menuEnabled(h.f->menuLOAD));
    QVERIFY(!h.f->menuEnabled(h.f->menuTITLE));

    // Slide k at 12 s steps; clicks before the last one do nothing.
    for (int k = 2; k <= 7; ++k) {
        h.clickAt(400, 300);
        QCOMPARE(s.gENDSTEP, k);
        QVERIFY(shown(h.f->picEND));
        h.f->setMenuEnabled(h.f->menuTITLE, true);
        h.clock.advance(11999);
        QCOMPARE(fileOf(h.f->picEND->pictureSource()), slidePrefix + QString::number(k - 1) + QStringLiteral(".asf"));
        h.clock.advance(1);
        QCOMPARE(fileOf(h.f->picEND->pictureSource()), slidePrefix + QString::number(k) + QStringLiteral(".asf"));
        QCOMPARE(s.gENDSTEP, k + 1);
        QVERIFY2(!h.f->menuEnabled(h.f->menuTITLE), "every slide greys the return to the title");
        if (k < 7) QCOMPARE(seenEntries(h), storyEntries);
    }
    QCOMPARE(seenEntries(h), slideEntries);
    // The last slide stays.
    h.clock.advance(36000);
    QCOMPARE(fileOf(h.f->picEND->pictureSource()), slidePrefix + QStringLiteral("7.asf"));
    QCOMPARE(s.gENDSTEP, 8);
    QCOMPARE(h.sound.file, slideTrack);

    // Its click returns to the title screen of the ending, with a fresh game.
    h.clickAt(400, 300);
    QVERIFY(shown(h.f->picOP) && !shown(h.f->picEND));
    QCOMPARE(fileOf(h.f->picOP->pictureSource()), QStringLiteral("ttl01.asf"));
    QCOMPARE(h.sound.file, QStringLiteral("001.wav"));
    QCOMPARE(h.f->lblMAIN[0]->caption(), GameContent().texts.value(QStringLiteral("title.afterEnding")));
    QCOMPARE(s.gCASE, 0);
    QCOMPARE(s.gEPISODE, 0);
    QCOMPARE(s.gENDSTEP, 0);
    QCOMPARE(s.gMODE, qint16(1));
    QCOMPARE(s.gSTEP, qint16(0));
    QVERIFY(!h.f->menuEnabled(h.f->menuTITLE));
    QVERIFY(!h.f->menuEnabled(h.f->menuSAVE));
    QVERIFY(!h.f->menuEnabled(h.f->menuLOAD));
    // The slide timer may still tick; it finds nothing to show.
    h.clock.advance(60000);
    QVERIFY(shown(h.f->picOP) && !shown(h.f->picEND));
    QCOMPARE(s.gCASE, 0);
    QCOMPARE(s.gENDSTEP, 0);
    QVERIFY(!h.f->menuEnabled(h.f->menuTITLE));
    QCOMPARE(seenEntries(h), slideEntries);
    // The title works as ever: a new game starts.
    h.click(TitleOf(*h.f).comSTART);
    QVERIFY(!shown(h.f->picOP));
    QCOMPARE(s.gSTEP, qint16(3));
}

// The ending of case 13 stops the music without choosing a track; the poll brings the old one back.
void TestEndings::endingThirteenKeepsTheMusic() {
    Harness h;
    atEnding(h, 13);
    const quint8 track = h.st().gBGMNO;
    QCOMPARE(h.sound.file, QStringLiteral("001.wav"));
    h.sound.commands.clear();
    h.clickStory();
    QCOMPARE(h.st().gBGMNO, track);
    QCOMPARE(h.sound.commands, QStringList{QStringLiteral("stop")});
    h.clickStory();
    h.clock.advance(10000);
    QVERIFY2(h.sound.commands.contains(QStringLiteral("open 001.wav")), qPrintable(h.sound.commands.join(QLatin1Char(','))));
    QCOMPARE(h.sound.file, QStringLiteral("001.wav"));
}

// A timer left running by an earlier ending does not hurry the next slideshow.
void TestEndings::slideTwoComesTwelveSecondsLater() {
    Harness h;
    h.start();
    h.f->picOP->hide();
    StartEndingSlides(*h.f, 12);
    h.clock.advance(7 * 12000);
    QCOMPARE(h.st().gENDSTEP, 8);
    picEND_Click(*h.f);
    QCOMPARE(h.st().gCASE, 0);
    QVERIFY(h.f->timENDING->isEnabled());
    h.clock.advance(5000);   // out of step with the old countdown
    h.f->picOP->hide();
    h.st().gCASE = 11;
    h.st().gMODE = 2;
    h.st().gENDSTEP = 2;
    h.clickStory();
    QCOMPARE(fileOf(h.f->picEND->pictureSource()), QStringLiteral("ed11.asf"));
    h.clock.advance(11999);
    QCOMPARE(h.st().gENDSTEP, 2);
    h.clock.advance(1);
    QCOMPARE(h.st().gENDSTEP, 3);
    QCOMPARE(fileOf(h.f->picEND->pictureSource()), QStringLiteral("ed12.asf"));
}

// The slide timer and the slide click act only on a running slideshow.
void TestEndings::slidesOnlyInTheirMode() {
    Harness h;
    h.start();
    GameState& s = h.st();
    // A tick outside a slideshow (cases 14 and 15 only) changes nothing.
    for (int caseIndex : {0, 11, 13}) {
        s.gCASE = caseIndex;
        s.gENDSTEP = 3;
        timENDING_Timer(*h.f);
        QCOMPARE(s.gENDSTEP, 3);
        QVERIFY(h.f->picEND->pictureSource().isEmpty());
    }
    // A click on the ending panel before the last slide, or outside the ending, does nothing.
    for (int step : {0, 2, 7}) {
        s.gENDSTEP = step;
        s.gCASE = 14;
        picEND_Click(*h.f);
        QCOMPARE(s.gCASE, 14);
    }
    // Modes other than 1 and 2 in an ending case: the story window does nothing.
    h.f->picOP->hide();
    s.gCASE = 12;
    s.gMODE = 3;
    s.gSTEP = 1;
    h.clickStory();
    QCOMPARE(s.gSTEP, qint16(1));
    QVERIFY(!shown(h.f->picEND));
}

// After an ending the slide timer keeps running; a new game must still follow
// the menu rules, minutes later, on every screen it reaches.
void TestEndings::newGameAfterAnEndingKeepsItsMenus() {
    Harness h;
    atEnding(h, 13);
    GameState& s = h.st();
    h.clickStory();
    playStory(h);
    h.clickStory();
    h.clock.advance(6 * 12000);
    h.clickAt(400, 300);
    QVERIFY(shown(h.f->picOP));
    auto menus = [&h] {
        return QStringLiteral("保存 %1, 読み込み %2, タイトルに戻る %3")
            .arg(h.f->menuEnabled(h.f->menuSAVE))
            .arg(h.f->menuEnabled(h.f->menuLOAD))
            .arg(h.f->menuEnabled(h.f->menuTITLE));
    };
    // A new game: the story layout enables 読み込み, the start タイトルに戻る.
    h.click(TitleOf(*h.f).comSTART);
    for (int i = 0; i < 10; ++i) {
        h.clock.advance(12000);
        QCOMPARE(menus(), QStringLiteral("保存 0, 読み込み 1, タイトルに戻る 1"));
    }
    QVERIFY(h.storyUntil([&s] { return s.gMODE == 2; }));
    // The map enables all three, and they stay so for minutes.
    for (int i = 0; i < 20; ++i) {
        h.clock.advance(12000);
        QCOMPARE(menus(), QStringLiteral("保存 1, 読み込み 1, タイトルに戻る 1"));
    }
}

QTEST_MAIN(TestEndings)
#include "tst_endings.moc"
