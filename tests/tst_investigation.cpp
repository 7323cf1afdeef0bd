// The investigation map, the weekly plan and the playback of a confirmed week.
#include "Harness.h"

#include "deduction/Deduction.h"
#include "investigation/Map.h"
#include "platform/Pictures.h"
#include "platform/Widgets.h"
#include "title/OpeningMenu.h"
#include "title/SlotCommands.h"
#include "scenario/ScriptRunner.h"

#include <QAction>
#include <QFileInfo>
#include <QImageReader>
#include <QMenu>
#include <QMouseEvent>
#include <QTest>

namespace {

// Looks up a text of the game content by key; an unknown key gives an empty QString.
QString text(const char* key) { return GameContent().texts.value(QLatin1String(key)); }

// A new game handed over to the map of a case, as the prologues do.
void enterMap(Harness& h, int caseIndex) {
    h.start();
    // Sets the case, mode 2 (the map mode, which weekPlayback sees change to 3 on confirmation)
    // and step 1 before the case state is reset.
    h.st().gCASE = caseIndex;
    h.st().gMODE = 2;
    h.st().gSTEP = 1;
    // The case state is reset before the map is entered, leaving the game where a prologue would
    // hand it over.
    ResetCaseState(*h.f);
    EnterInvestigationMap(*h.f);
}

void planWeek(Harness& h, const QList<int>& spots) {
    // Spots are numbered 1 to 6 while imgSPOT is indexed from 0, so spot 3 clicks imgSPOT[2]; five
    // spots plan Monday to Friday.
    for (int spot : spots) h.click(MapOf(*h.f).imgSPOT[spot - 1]);
}

void hover(QWidget* w) {
    // A move with no button held, at the widget's centre in both local and global coordinates,
    // just as a hover produces.
    QMouseEvent move(QEvent::MouseMove, QPointF(w->rect().center()), w->mapToGlobal(QPointF(w->rect().center())),
                     Qt::NoButton, Qt::NoButton, Qt::NoModifier);
    // sendEvent delivers the event synchronously, so the box picture can be checked as soon as
    // hover returns.
    QCoreApplication::sendEvent(w, &move);
}

// Only file names are compared, so the checks hold wherever the harness keeps its pictures.
QString fileName(const QString& path) { return QFileInfo(path).fileName(); }

} // namespace

// Slots with a _data twin run once for each of their rows.
class TestInvestigation : public QObject {
    Q_OBJECT
private slots:
    void calendarLine_data();
    void calendarLine();
    void mapHeaderPerCase_data();
    void mapHeaderPerCase();
    void enteringResetsThePlan();
    void planCountsVisits();
    void noDiscardsThePlan();
    void confirmationHighlight();
    void weekPlayback();
    void stripsShowTheirDaysFrames();
    void weekResult_data();
    void weekResult();
    void announcementsNameDayAndPlace();
    void nothingDecodedOutlivesTheGame_data();
    void nothingDecodedOutlivesTheGame();
};

void TestInvestigation::calendarLine_data() {
    QTest::addColumn<int>("week");
    QTest::addColumn<QString>("date");
    // Weeks count from 0, four to a month and 48 to a year: week 95 gives 95/48 = 1, so year 2; 95
    // % 48 = 47 and 47/4 = 11, so month 12; 47 % 4 = 3, so week 4.
    QTest::newRow("new game") << 12 << QStringLiteral("現在は 1年目4月の第1");
    QTest::newRow("one week on") << 13 << QStringLiteral("現在は 1年目4月の第2");
    QTest::newRow("last week of a month") << 15 << QStringLiteral("現在は 1年目4月の第4");
    QTest::newRow("second year") << 48 << QStringLiteral("現在は 2年目1月の第1");
    QTest::newRow("first week ever") << 0 << QStringLiteral("現在は 1年目1月の第1");
    QTest::newRow("late in year two") << 95 << QStringLiteral("現在は 2年目12月の第4");
}

void TestInvestigation::calendarLine() {
    QFETCH(int, week);
    QFETCH(QString, date);
    Harness h;
    h.start();
    // The week is set after start and before entering, so the date line on entry is built from
    // this value.
    h.st().gWEEKNO = week;
    EnterInvestigationMap(*h.f);
    // The expected date line ends with the map.dateEnding text.
    QCOMPARE(MapOf(*h.f).lbl01->caption(), date + text("map.dateEnding"));
}

void TestInvestigation::mapHeaderPerCase_data() {
    QTest::addColumn<int>("caseIndex");
    QTest::addColumn<QString>("title");
    QTest::addColumn<QString>("total");
    QTest::newRow("case 0") << 0 << QStringLiteral("現在調査中の事件　：　「組合長を探せ！」") << QStringLiteral("/12)");
    QTest::newRow("case 1") << 1 << QStringLiteral("現在調査中の事件　：　「誘拐犯を追え！」") << QStringLiteral("/11)");
    // Cases 2 to 4 have no title in their rows, so for them only the common title prefix is
    // checked.
    QTest::newRow("case 2") << 2 << QString() << QStringLiteral("/9)");
    QTest::newRow("case 3") << 3 << QString() << QStringLiteral("/4)");
    QTest::newRow("case 4") << 4 << QString() << QStringLiteral("/12)");
    QTest::newRow("case 5") << 5 << QStringLiteral("現在調査中の事件　：　「潜入捜査」") << QStringLiteral("/7)");
    QTest::newRow("case 7") << 7 << QStringLiteral("現在調査中の事件　：　「政略結婚」") << QStringLiteral("/12)");
    QTest::newRow("case 8") << 8 << QStringLiteral("現在調査中の事件　：　「同盟国の陰謀」") << QStringLiteral("/9)");
    QTest::newRow("case 9") << 9 << QStringLiteral("現在調査中の事件　：　「売国奴」") << QStringLiteral("/10)");
    QTest::newRow("case 10") << 10 << QStringLiteral("現在調査中の事件　：　「裏切り者の末路」") << QStringLiteral("/11)");
}

void TestInvestigation::mapHeaderPerCase() {
    QFETCH(int, caseIndex);
    QFETCH(QString, title);
    QFETCH(QString, total);
    Harness h;
    enterMap(h, caseIndex);
    // The hint count is set to 3 and the map entered again, so the counter reads the prefix, then
    // 3, then "/total)", e.g. 3/12) for case 0.
    h.st().gHINTCOUNT = 3;
    EnterInvestigationMap(*h.f);
    const QString counter = MapOf(*h.f).lbl03->caption();
    QVERIFY2(counter.startsWith(text("map.hintCounterPrefix")), qPrintable(counter));
    QVERIFY(text("map.hintCounterPrefix").endsWith(QStringLiteral("（　　")));
    QCOMPARE(counter.mid(text("map.hintCounterPrefix").size()), QStringLiteral("3") + total);
    if (!title.isEmpty()) QCOMPARE(MapOf(*h.f).lbl02->caption(), title);
    QVERIFY(MapOf(*h.f).lbl02->caption().startsWith(QStringLiteral("現在調査中の事件　：　「")));

    // A case index without a module keeps the captions of the last case.
    const QString before = MapOf(*h.f).lbl02->caption();
    h.st().gCASE = 6;
    EnterInvestigationMap(*h.f);
    // Both captions, counter included, must stay as the previous case left them.
    QCOMPARE(MapOf(*h.f).lbl02->caption(), before);
    QCOMPARE(MapOf(*h.f).lbl03->caption(), counter);
}

void TestInvestigation::enteringResetsThePlan() {
    Harness h;
    h.start();
    // The save menu is off on the title; entering the map turns it on, together with load.
    QVERIFY(!h.f->menuEnabled(h.f->menuSAVE));
    h.st().gCASE = 0;
    // Set before entering, so the check below shows the visit count copied into the plan and this
    // hint flag reset.
    h.st().gVISIT[2] = 4;
    h.st().gHINTHIT[3] = QStringLiteral("yes");
    EnterInvestigationMap(*h.f);
    QVERIFY(h.f->menuEnabled(h.f->menuSAVE));
    QVERIFY(h.f->menuEnabled(h.f->menuLOAD));
    QVERIFY(shown(h.f->picTYOUSA));
    // Each panel listed here must be hidden while the map is up.
    for (QWidget* w : {h.f->picOP, h.f->winOPEN, h.f->picSUIRI, h.f->picRIDDLE, MapOf(*h.f).picKAKUNIN}) QVERIFY(!shown(w));
    QCOMPARE(fileName(h.f->picTYOUSA->pictureSource()), QStringLiteral("8007.asf"));
    QCOMPARE(fileName(MapOf(*h.f).picKAKUNIN->pictureSource()), QStringLiteral("but030.asf"));
    QCOMPARE(MapOf(*h.f).lblMON->caption(), text("map.promptMonday"));
    QVERIFY(MapOf(*h.f).lblMON->caption().startsWith(QStringLiteral("月曜日　　")));
    QVERIFY(shown(MapOf(*h.f).lblMON));
    // Only Monday's line shows at first; each later weekday appears once the plan reaches it.
    for (GameLabel* day : {MapOf(*h.f).lblTUS, MapOf(*h.f).lblWED, MapOf(*h.f).lblTHR, MapOf(*h.f).lblFRI}) QVERIFY(!shown(day));
    QCOMPARE(h.st().gDAYNO, quint8(1));
    // gPLANVISIT[2] takes the value 4 set in gVISIT[2].
    QCOMPARE(h.st().gPLANVISIT[2], qint16(4));
    // Hint flags 1 to 5 all read "no" again, including the one set to "yes" above.
    for (int k = 1; k <= 5; ++k) QCOMPARE(h.st().gHINTHIT[k], QStringLiteral("no"));
}

void TestInvestigation::planCountsVisits() {
    Harness h;
    enterMap(h, 0);
    // Spot 1 has two real visits, so Thursday's visit there is numbered 3.
    h.st().gVISIT[1] = 2;
    EnterInvestigationMap(*h.f);
    const QString ending = text("map.entryEnding");
    // One planned day: the spot clicked, the line that receives the entry, its expected text, and
    // the next weekday's line with its prompt.
    struct Day { int spot; GameLabel* label; QString entry; GameLabel* next; QString prompt; };
    const Day days[] = {
        {3, MapOf(*h.f).lblMON, QStringLiteral("月曜日　船着場    1"), MapOf(*h.f).lblTUS, text("map.promptTuesday")},
        {4, MapOf(*h.f).lblTUS, QStringLiteral("火曜日　") + text("map.spot4") + QStringLiteral("    1"), MapOf(*h.f).lblWED,
         QStringLiteral("水曜日　　調査したい場所をクリックしてください。")},
        {3, MapOf(*h.f).lblWED, QStringLiteral("水曜日　船着場    2"), MapOf(*h.f).lblTHR,
         QStringLiteral("木曜日　　調査したい場所をクリックしてください。")},
        {1, MapOf(*h.f).lblTHR, QStringLiteral("木曜日　市街地    3"), MapOf(*h.f).lblFRI,
         QStringLiteral("金曜日　　調査したい場所をクリックしてください。")},
        {6, MapOf(*h.f).lblFRI, QStringLiteral("金曜日　王城　    1"), nullptr, QString()},
    };
    // Each entry shows the spot's real visits plus those planned so far this week: spot 3 reads 1
    // on Monday and 2 on Wednesday, and spot 1 reads 2 + 1 = 3.
    for (const Day& d : days) {
        // The confirmation box stays hidden until the fifth day is planned.
        QVERIFY(!shown(MapOf(*h.f).picKAKUNIN));
        h.click(MapOf(*h.f).imgSPOT[d.spot - 1]);
        QCOMPARE(d.label->caption(), d.entry + ending);
        if (d.next) {
            QVERIFY(shown(d.next));
            QCOMPARE(d.next->caption(), d.prompt);
        }
    }
    // With five days planned the box appears and the day counter stands at 6.
    QVERIFY(shown(MapOf(*h.f).picKAKUNIN));
    QCOMPARE(h.st().gDAYNO, quint8(6));
    // Index 0 is a placeholder; days 1 to 5 hold the spots clicked.
    const std::array<int, 6> planned{0, 3, 4, 3, 1, 6};
    for (int k = 1; k <= 5; ++k) QCOMPARE(h.st().gDAYSPOT[k], planned[k]);
    QCOMPARE(h.st().gVISIT[3], qint16(0));   // only planned so far

    // The plan is complete: further places change nothing but the last spot clicked.
    h.click(MapOf(*h.f).imgSPOT[1]);
    // A click after the plan is complete records spot 2 but adds no planned visit and leaves
    // Friday's line unchanged.
    QCOMPARE(h.st().gSPOTNO, quint8(2));
    QCOMPARE(h.st().gDAYNO, quint8(6));
    QCOMPARE(h.st().gPLANVISIT[2], qint16(0));
    QCOMPARE(MapOf(*h.f).lblFRI->caption(), QStringLiteral("金曜日　王城　    1") + ending);
}

void TestInvestigation::noDiscardsThePlan() {
    Harness h;
    enterMap(h, 0);
    // Spot 3 starts with two real visits, then all five days are planned there.
    h.st().gVISIT[3] = 2;
    EnterInvestigationMap(*h.f);
    planWeek(h, {3, 3, 3, 3, 3});
    // Answering no shows the prompt-again text on Monday's line and leaves the day, week and mode
    // at their map values.
    h.click(MapOf(*h.f).comKAKUNINNO);
    QCOMPARE(MapOf(*h.f).lblMON->caption(), text("map.promptAgain"));
    QVERIFY(MapOf(*h.f).lblMON->caption() != text("map.promptMonday"));
    for (GameLabel* day : {MapOf(*h.f).lblTUS, MapOf(*h.f).lblWED, MapOf(*h.f).lblTHR, MapOf(*h.f).lblFRI}) QVERIFY(!shown(day));
    QVERIFY(!shown(MapOf(*h.f).picKAKUNIN));
    QCOMPARE(h.st().gDAYNO, quint8(1));
    QCOMPARE(h.st().gWEEKNO, 12);
    QCOMPARE(h.st().gMODE, qint16(2));
    // Counting starts again from the real visits, not from the discarded plan.
    h.click(MapOf(*h.f).imgSPOT[2]);
    // 2 real visits plus 1 gives 3; had the five discarded visits stayed in the plan, the count
    // would be higher.
    QCOMPARE(MapOf(*h.f).lblMON->caption(), QStringLiteral("月曜日　船着場    3") + text("map.entryEnding"));
}

void TestInvestigation::confirmationHighlight() {
    Harness h;
    enterMap(h, 0);
    planWeek(h, {1, 1, 1, 1, 1});
    // Pairs of widget hovered and the box picture expected afterwards: yes shows but031, no shows
    // but032, and Image1 brings back the plain but030.
    const std::pair<QWidget*, const char*> moves[] = {
        {MapOf(*h.f).comKAKUNINYES, "but031.asf"}, {MapOf(*h.f).Image1, "but030.asf"}, {MapOf(*h.f).comKAKUNINNO, "but032.asf"},
        {MapOf(*h.f).comKAKUNINNO, "but032.asf"}, {MapOf(*h.f).Image1, "but030.asf"}};
    // No is hovered twice in a row to check that a repeated hover keeps its picture.
    for (const auto& [widget, picture] : moves) {
        hover(widget);
        QCOMPARE(fileName(MapOf(*h.f).picKAKUNIN->pictureSource()), QLatin1String(picture));
    }
}

void TestInvestigation::weekPlayback() {
    Harness h;
    enterMap(h, 0);
    planWeek(h, {2, 2, 5, 3, 6});   // Monday and Tuesday: visits 1 and 2 of spot 2 (hint 1 on the second)
    // Confirming moves to mode 3, advances the week from 12 to 13 and replaces the map with the
    // deduction panel.
    h.click(MapOf(*h.f).comKAKUNINYES);
    GameState& s = h.st();
    QCOMPARE(s.gMODE, qint16(3));
    QCOMPARE(s.gWEEKNO, 13);
    QVERIFY(shown(h.f->picSUIRI));
    QVERIFY(!shown(h.f->picTYOUSA));
    QVERIFY(!shown(MapOf(*h.f).picKAKUNIN));
    QVERIFY(!h.f->menuEnabled(h.f->menuLOAD));
    QVERIFY(!h.f->menuEnabled(h.f->menuTITLE));
    QCOMPARE(fileName(h.f->imgMAIN[1]->pictureSource()), QStringLiteral("0006.asf"));
    QCOMPARE(fileName(h.f->imgRIGHT[1]->pictureSource()), QStringLiteral("1011.asf"));
    QCOMPARE(fileName(h.f->imgLEFT[1]->pictureSource()), QStringLiteral("1001.asf"));
    // Each strip file is the spot number in two digits, then yes or no for a find that day, then
    // _all.asf; Tuesday's second visit to spot 2 gives 02yes.
    const char* const strips[] = {"02no_all.asf", "02yes_all.asf", "05no_all.asf", "03no_all.asf", "06no_all.asf"};
    const DeductionScreen& d = DeductionOf(*h.f);
    for (int k = 1; k <= 5; ++k) QCOMPARE(fileName(d.aniStrip[k]->pictureSource()), QLatin1String(strips[k - 1]));
    // Strip windows stay hidden until their day starts.
    for (int k = 1; k <= 5; ++k) QVERIFY(!shown(DeductionOf(*h.f).ani[k]));
    QVERIFY(h.f->lblMAIN[1]->caption().isEmpty());

    // First tick of Monday: the announcement, the menus go off, the first frame moves in.
    h.clock.advance(100);
    // The announcement key is week.announce.<day>.<spot>: here day 1 at spot 2.
    QCOMPARE(h.f->lblMAIN[1]->caption(), text("week.announce.1.2"));
    QVERIFY(!h.f->menuEnabled(h.f->menuSAVE));
    QVERIFY(!h.f->menuEnabled(h.f->menuLOAD));
    QVERIFY(shown(DeductionOf(*h.f).ani[1]));
    QVERIFY(!shown(DeductionOf(*h.f).ani[2]));
    // Each tick moves the strip up by 88: after n ticks y = -6 - 88n, so -94 after the first tick
    // and -6 - 88*32 = -2822 after the 32nd, where it rests.
    QCOMPARE(DeductionOf(*h.f).aniStrip[1]->y(), -6 - 88);

    // Clicks during the playback are ignored, wherever they land.
    const QString announced = h.f->lblMAIN[1]->caption();
    // Clicks on the caption area, on the deduction click surface and on the strips must each leave
    // the week unacknowledged.
    h.clickAt(400, 510);
    h.click(DeductionOf(*h.f).Click_Suiri);
    h.clickAt(300, 200);
    QCOMPARE(s.gRESULTSHOWN, qint16(0));
    QCOMPARE(h.f->lblMAIN[1]->caption(), announced);

    // Monday's strip ends after 32 ticks with its result line; Tuesday is announced ten ticks later.
    h.clock.advance(3100);
    // At 3200 ms Monday's timer has stopped and Tuesday's runs; Monday's result line reports
    // nothing found.
    QCOMPARE(DeductionOf(*h.f).aniStrip[1]->y(), -2822);
    QVERIFY(!h.f->tim[1]->isEnabled());
    QVERIFY(h.f->tim[2]->isEnabled());
    QCOMPARE(s.gFRAMECOUNT[1], 1);
    QCOMPARE(h.f->lblMAIN[1]->caption(), text("week.nothing"));
    // Up to 4200 ms Monday's result stays on; Tuesday's announcement replaces it at 4300.
    h.clock.advance(1000);
    QCOMPARE(h.f->lblMAIN[1]->caption(), text("week.nothing"));
    h.clock.advance(100);
    QCOMPARE(h.f->lblMAIN[1]->caption(), text("week.announce.2.2"));
    // Advancing by the gap to now lands exactly on 6400 ms, two days of 3200 ms.
    h.clock.advance(6400 - h.clock.now());   // Tuesday's 32nd tick, with its find
    QCOMPARE(h.f->lblMAIN[1]->caption(), text("week.found"));
    QVERIFY(h.f->tim[3]->isEnabled());

    // Up to the last tick the menus stay off and clicks do nothing.
    h.clock.advance(15900 - h.clock.now());
    QVERIFY(h.f->tim[5]->isEnabled());
    QVERIFY(!h.f->menuEnabled(h.f->menuSAVE));
    QVERIFY(!DeductionOf(*h.f).Click_Suiri->isEnabled());
    h.clickAt(400, 510);
    QCOMPARE(s.gRESULTSHOWN, qint16(0));

    // 160 ticks of 100 ms in all.
    h.clock.advance(100);
    // Every timer has stopped, and every strip rests on its last frame with its window still
    // shown; menus and the click surface return while the commands stay hidden.
    for (int k = 1; k <= 5; ++k) {
        QVERIFY(!h.f->tim[k]->isEnabled());
        QCOMPARE(DeductionOf(*h.f).aniStrip[k]->y(), -2822);
        QVERIFY(shown(DeductionOf(*h.f).ani[k]));
    }
    QVERIFY(h.f->menuEnabled(h.f->menuSAVE));
    QVERIFY(h.f->menuEnabled(h.f->menuLOAD));
    QVERIFY(h.f->menuEnabled(h.f->menuTITLE));
    QVERIFY(DeductionOf(*h.f).Click_Suiri->isEnabled());
    // Friday at spot 6 found nothing, so its line is still on show.
    QCOMPARE(h.f->lblMAIN[1]->caption(), text("week.nothing"));
    for (GameImage* command : {d.comABOUT, d.comHINT, d.comNEXT, d.comSUIRI, d.comTALK})
        QVERIFY(!shown(command));

    // The first click acknowledges the week, even one on the strips; later clicks do nothing.
    QVERIFY(h.widgetAt(300, 200) != DeductionOf(*h.f).ani[3]);
    // This click acknowledges: the flag becomes 1, the music moves to track 7, the strips hide and
    // the commands show.
    h.clickAt(300, 200);
    QCOMPARE(s.gRESULTSHOWN, qint16(1));
    QCOMPARE(s.gBGMNO, quint8(7));
    QVERIFY(!DeductionOf(*h.f).Click_Suiri->isEnabled());
    for (int k = 1; k <= 5; ++k) QVERIFY(!shown(DeductionOf(*h.f).ani[k]));
    for (GameImage* command : {d.comABOUT, d.comHINT, d.comNEXT, d.comSUIRI, d.comTALK})
        QVERIFY(shown(command));
    // Only Tuesday found a hint, so the result reads 1.
    const QString result = QStringLiteral("調査の結果 1") + text("week.resultEnding");
    QCOMPARE(h.f->lblMAIN[1]->caption(), result);
    // Three more clicks after the acknowledgement leave both the flag and the caption unchanged.
    h.clickAt(400, 510);
    h.clickAt(300, 200);
    h.click(DeductionOf(*h.f).Click_Suiri);
    QCOMPARE(s.gRESULTSHOWN, qint16(1));
    QCOMPARE(h.f->lblMAIN[1]->caption(), result);
}

// Each strip window shows the frame of its own day's picture, while it runs and
// once it rests on its last frame. The strips are decoded ahead on helper
// threads and cut down to their last frame when they rest: a strip of the
// wrong day or a wrong resting cut shows here.
void TestInvestigation::stripsShowTheirDaysFrames() {
    // In Decoded mode the harness serves real decoded pixels, so screen grabs can be compared with
    // the image files.
    Harness h(PictureFiles::Decoded);
    enterMap(h, 0);
    planWeek(h, {2, 2, 5, 3, 6});
    h.click(MapOf(*h.f).comKAKUNINYES);
    // Grabs what strip window ani[k] paints, converted to one pixel format for comparison.
    const auto shownPixels = [&](int k) {
        return DeductionOf(*h.f).ani[k]->grab().toImage().convertToFormat(QImage::Format_RGB32);
    };
    // Reads the strip file by content, not extension, and cuts out the part its current y selects:
    // at y = -94 that is rows 94 onward, as tall as the window.
    const auto filePixels = [&](int k) {
        QImageReader reader(DeductionOf(*h.f).aniStrip[k]->pictureSource());
        reader.setDecideFormatFromContent(true);
        const DeductionScreen& d = DeductionOf(*h.f);
        const QRect window(0, -d.aniStrip[k]->y(), d.ani[k]->width(), d.ani[k]->height());
        return reader.read().copy(window).convertToFormat(QImage::Format_RGB32);
    };

    // 500 ms is five ticks, so the strip stands at y = -6 - 440 = -446.
    h.clock.advance(500);   // Monday's fifth frame
    QCOMPARE(shownPixels(1), filePixels(1));
    // At 3700 ms Monday has rested since 3200, and Tuesday, starting with the tick at 3300, has
    // run five ticks.
    h.clock.advance(3700 - h.clock.now());   // Monday rests, Tuesday shows its fifth frame
    QCOMPARE(DeductionOf(*h.f).aniStrip[1]->y(), -2822);
    for (int k : {1, 2}) QCOMPARE(shownPixels(k), filePixels(k));
    // 16000 ms ends all five days.
    h.clock.advance(16000 - h.clock.now());   // all five rest
    for (int k = 1; k <= 5; ++k) QCOMPARE(shownPixels(k), filePixels(k));

    // The map's picture, let go during the playback, is whole again for the next week.
    h.clickAt(300, 200);
    comNEXT_Click(*h.f);
    QImageReader map(h.f->picTYOUSA->pictureSource());
    map.setDecideFormatFromContent(true);
    QCOMPARE(h.f->picTYOUSA->picture().toImage().convertToFormat(QImage::Format_RGB32),
             map.read().convertToFormat(QImage::Format_RGB32));
}

void TestInvestigation::weekResult_data() {
    QTest::addColumn<int>("caseIndex");
    QTest::addColumn<QList<int>>("spots");
    QTest::addColumn<QString>("hits");      // y or n per weekday
    QTest::addColumn<int>("found");
    // Case 0: spot 2 every day gives hints on visits 2, 3 and 4.
    QTest::newRow("case 0, spot 2 all week") << 0 << QList<int>{2, 2, 2, 2, 2} << QStringLiteral("nyyyn") << 3;
    // Case 2: Monday on spot 4 finds hint 1, Tuesday's second visit nothing.
    QTest::newRow("case 2, spot 4 twice") << 2 << QList<int>{4, 4, 1, 2, 5} << QStringLiteral("ynnnn") << 1;
    // Case 1: the first visits to spots 2 and 4 both find hints at once.
    QTest::newRow("case 1, first visits") << 1 << QList<int>{2, 4, 5, 5, 5} << QStringLiteral("yynnn") << 2;
    // No day of this plan finds a hint in case 0, so the count stays 0.
    QTest::newRow("case 0, nothing") << 0 << QList<int>{4, 5, 6, 4, 5} << QStringLiteral("nnnnn") << 0;
    // No module: no day procedures, all strips "no".
    QTest::newRow("case 6") << 6 << QList<int>{1, 2, 3, 4, 5} << QStringLiteral("nnnnn") << 0;
}

void TestInvestigation::weekResult() {
    QFETCH(int, caseIndex);
    QFETCH(QList<int>, spots);
    QFETCH(QString, hits);
    QFETCH(int, found);
    Harness h;
    enterMap(h, caseIndex);
    planWeek(h, spots);
    h.click(MapOf(*h.f).comKAKUNINYES);
    // The hint count equals the number of days with a find, and the previous count stays 0.
    QCOMPARE(int(h.st().gHINTCOUNT), found);
    QCOMPARE(h.st().gHINTCOUNTPREV, quint8(0));
    for (int k = 1; k <= 5; ++k) {
        const QString hit = hits[k - 1] == QLatin1Char('y') ? QStringLiteral("yes") : QStringLiteral("no");
        QCOMPARE(h.st().gHINTHIT[k], hit);
        const DeductionScreen& d = DeductionOf(*h.f);
        // For example spot 2 with a find gives "02yes_all.asf"; the spot is zero-padded to two
        // digits.
        QCOMPARE(fileName(d.aniStrip[k]->pictureSource()), QStringLiteral("%1%2_all.asf").arg(spots[k - 1], 2, 10, QLatin1Char('0')).arg(hit));
    }
    // 16000 ms covers all 160 ticks; the click at (400, 510) then acknowledges the week.
    h.clock.advance(16000);
    h.clickAt(400, 510);
    // With no find the result is the separate nothing-new text rather than a count of 0.
    const QString expected = found == 0 ? text("week.nothingNew")
                                        : QStringLiteral("調査の結果 %1").arg(found) + text("week.resultEnding");
    QCOMPARE(h.f->lblMAIN[1]->caption(), expected);
}

// Each weekday has its own line for each place, naming both.
void TestInvestigation::announcementsNameDayAndPlace() {
    const char* const weekdays[] = {"月曜日", "火曜日", "水曜日", "木曜日", "金曜日"};
    const char* const places[] = {"市街地", "駅前", "船着場", "貧民街", "時計台", "王城"};
    QSet<QString> lines;
    for (int k = 1; k <= 5; ++k) {
        for (int spot = 1; spot <= 6; ++spot) {
            // The key is built as a QString and converted to Latin-1 bytes because text() takes a
            // char pointer; the keys are plain ASCII.
            const QString line = text(QStringLiteral("week.announce.%1.%2").arg(k).arg(spot).toLatin1().constData());
            QVERIFY2(line.startsWith(QString::fromUtf8(weekdays[k - 1])), qPrintable(line));
            QVERIFY2(line.contains(QString::fromUtf8(places[spot - 1])), qPrintable(line));
            lines.insert(line);
        }
    }
    // 5 weekdays × 6 places give 30 lines, all of which must be distinct.
    QCOMPARE(lines.size(), 30);
}

// Generates main for TestInvestigation; the macro only names the class, so slots defined below it
// still run.
QTEST_MAIN(TestInvestigation)
void TestInvestigation::nothingDecodedOutlivesTheGame_data() {
    QTest::addColumn<bool>("load");
    QTest::newRow("back to the title by the menu") << false;
    QTest::newRow("a game saved on the map loaded") << true;
}

// A new game played through its first week, then left: the picture service
// keeps nothing decoded (a strip decoded ahead, the desk, the story's
// pictures) but what the screens now up show.
void TestInvestigation::nothingDecodedOutlivesTheGame() {
    QFETCH(bool, load);
    Harness h(PictureFiles::Decoded);
    h.start();
    // Slot 1 holds a saved game for the load row to go back to.
    h.writeSlot(1, "0,0,0,0,0,0,0,0,0,0,0,0,0,0,0,0,0,0,0,0,0,0,0,12,0,0,2,0\r\n");
    // A new game is started and its story run until the map's mode 2 is reached.
    h.click(TitleOf(*h.f).comSTART);
    QVERIFY(h.storyUntil([&] { return h.st().gMODE == 2; }));
    for (int spot : {2, 2, 1, 2, 3}) h.click(MapOf(*h.f).imgSPOT[size_t(spot - 1)]);
    h.click(MapOf(*h.f).comKAKUNINYES);
    // Up to 200 ticks, 20 s of the test clock, until the click surface is enabled; events are
    // processed each tick so queued work such as Monday's strip request is handled.
    for (int tick = 0; tick < 200 && !DeductionOf(*h.f).Click_Suiri->isEnabled(); ++tick) {
        h.clock.advance(100);
        QCoreApplication::processEvents();   // Monday's strip is asked for a moment after the confirmation
    }
    // Acknowledges the week before the game is left.
    h.click(DeductionOf(*h.f).Click_Suiri);
    // Something must be held at this point, so the final check cannot pass on an empty service.
    QVERIFY(!h.pictures->held().isEmpty());
    if (load) {
        QVERIFY(LoadSlot(*h.f, 1));
        QVERIFY(shown(h.f->picTYOUSA));
    } else {
        // The queued answer true accepts the confirmation the title menu asks for.
        h.dialogs.answers.push_back(true);
        h.f->menuTITLE->trigger();
        QVERIFY(shown(h.f->picOP));
    }
    // Lets deferred work triggered by leaving run before held() is read.
    QCoreApplication::processEvents();
    // What the panels shown hold, their boxes that come up later included.
    QStringList onScreen;
    // Only visible direct children of the scene count; inside each one, every GameImage with a
    // picture counts, hidden ones included.
    for (const QWidget* panel : h.f->scene->findChildren<QWidget*>(Qt::FindDirectChildrenOnly)) {
        if (!panel->isVisible()) continue;
        QList<const GameImage*> images = panel->findChildren<const GameImage*>();
        // A panel that is itself a GameImage also contributes its own picture.
        if (auto* own = qobject_cast<const GameImage*>(panel)) images << own;
        for (const GameImage* image : images)
            if (!image->picture().isNull()) onScreen << image->pictureSource();
    }
    // The map decodes the desk ahead, for the week to come; not its strips.
    if (load) {
        for (const GameImage* image : h.f->picSUIRI->findChildren<const GameImage*>()) onScreen << image->pictureSource();
        onScreen << h.f->picSUIRI->pictureSource();
        for (int k = 1; k <= 5; ++k) onScreen.removeAll(DeductionOf(*h.f).aniStrip[size_t(k)]->pictureSource());
    }
    // Each held picture must appear in that list; the message names the first one that does not.
    for (const QString& path : h.pictures->held())
        QVERIFY2(onScreen.contains(path), qPrintable(QStringLiteral("%1 is held, not shown").arg(path)));
}

#include "tst_investigation.moc"
