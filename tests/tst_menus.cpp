// The menu bar: which screen enables which entry, quitting, returning to the
// title, closing the window and the settings file; the developer buttons.
#include "Harness.h"

#include "content/CaseBook.h"

#include "deduction/Deduction.h"
#include "deduction/Riddle.h"
#include "ending/Ending.h"
#include "ending/Gallery.h"
#include "investigation/Map.h"
#include "investigation/WeekRun.h"
#include "persistence/Saves.h"
#include "title/SlotCommands.h"
#include "platform/Widgets.h"
#include "shell/Loaders.h"
#include "title/MenuBar.h"
#include "title/OpeningMenu.h"

#include <QAction>
#include <QDir>
#include <QFile>
#include <QMenu>
#include <QPushButton>
#include <QTest>

#include <functional>

namespace {

// Entry gives the expected state of one menu entry after a moment: Off or On outright, or Same,
// meaning it keeps the value that enabling() forced on all three entries just before the act.
enum Entry { Off, On, Same };

// A record saved during the epilogue of case 1: loading it enters no screen.
const QByteArray kEpilogueRecord = "2,1,1,0,0,0,0,0,0,0,0,0,0,0,0,0,3,1,0,0,0,0,0,20,1,1,5,0\r\n";

// A file that can't be opened yields the text "<missing>" rather than an empty array, so comparing
// it against expected settings content fails visibly instead of matching.
QByteArray readAll(const QString& path) {
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray("<missing>");
}

// A case 0 game on the map with the five weekdays chosen.
void planWeek(Harness& h) {
    h.f->picOP->hide();
    h.st().gCASE = 0;
    h.st().gMODE = 2;
    EnterInvestigationMap(*h.f);
    // For days 1 to 5, day % 6 is just the day itself, so spots 1, 2, 3, 4 and 5 are clicked in
    // order; the modulo never wraps in this range.
    for (int day = 1; day <= 5; ++day) imgSPOT_Click(*h.f, day % 6);
}

// This serves as the prepare step of the tim1 and tim5 rows and the return-to-title tests, so the
// clock-driven phase after the confirmation is already running when they act.
void confirmWeek(Harness& h) {
    planWeek(h);
    comKAKUNINYES_Click(*h.f);
}

void onDeductionScreen(Harness& h) {
    h.f->picOP->hide();
    h.st().gCASE = 0;
    h.st().gMODE = 3;
    EnterDeductionScreen(*h.f);
}

// This is one row of the enabling table. A null prepare means the act runs straight after
// start-up. A null act marks the start-up row, which checks the entries exactly as start() leaves
// them.
struct Moment {
    const char* name;
    std::function<void(Harness&)> prepare;  // brings the game to the moment
    std::function<void(Harness&)> act;      // the moment itself
    Entry save, load, title;                // 保存, 読み込み, タイトルに戻る afterwards
};

// Each moment, with what it does to the three entries. Where a moment enters
// another screen on the way, the row gives the combined result.
const std::vector<Moment>& moments() {
    // The function-local static is built once and shared by enabling_data() and enabling(), which
    // pass rows by index, so the order of rows must not change between the two calls.
    static const std::vector<Moment> rows = {
        {"start-up", nullptr, nullptr, Off, On, Off},
        {"story layout entered", nullptr, [](Harness& h) { ShowWindowLayout(*h.f); }, Off, On, Same},
        {"investigation map entered",
         [](Harness& h) {
             h.st().gCASE = 0;
             h.st().gMODE = 2;
         },
         [](Harness& h) { EnterInvestigationMap(*h.f); }, On, On, Same},
        // The confirmation enters the deduction screen first, which enables 保存.
        {"week plan confirmed", planWeek, [](Harness& h) { comKAKUNINYES_Click(*h.f); }, On, Off, Off},
        {"first tick of tim1", confirmWeek, [](Harness& h) { h.clock.advance(100); }, Off, Off, Same},
        {"later tick of tim1", confirmWeek, [](Harness& h) { h.clock.advance(1500); }, Off, Off, Same},
        {"tim5 finishes", confirmWeek, [](Harness& h) { h.clock.advance(20000); }, On, On, On},
        {"deduction screen entered",
         [](Harness& h) {
             h.st().gCASE = 0;
             h.st().gMODE = 3;
         },
         [](Harness& h) { EnterDeductionScreen(*h.f); }, On, On, Same},
        {"riddle panel entered", onDeductionScreen, [](Harness& h) { EnterRiddle(*h.f); }, Off, Off, Same},
        // A new game begins with the story layout.
        {"comSTART", nullptr, [](Harness& h) { h.click(TitleOf(*h.f).comSTART); }, Off, On, On},
        {"comLOAD", [](Harness& h) { h.writeSlot(1, kEpilogueRecord); },
         [](Harness& h) { h.click(TitleOf(*h.f).comLOAD); }, Same, Same, On},
        {"comLOAD2", [](Harness& h) { h.writeSlot(2, kEpilogueRecord); },
         [](Harness& h) { h.click(TitleOf(*h.f).comLOAD2); }, Same, Same, On},
        {"comLOAD3", [](Harness& h) { h.writeSlot(3, kEpilogueRecord); },
         [](Harness& h) { h.click(TitleOf(*h.f).comLOAD3); }, Same, Same, On},
        {"load from the menu",
         [](Harness& h) {
             h.writeSlot(2, kEpilogueRecord);
             RefreshSlotCaptions(*h.f);
         },
         [](Harness& h) {
             // A yes is queued for the confirmation dialog that the menu load asks before it loads
             // slot 2.
             h.dialogs.answers = {true};
             h.f->menuLOADn[2]->trigger();
         },
         Same, Same, On},
        {"gallery opened", nullptr, [](Harness& h) { h.click(TitleOf(*h.f).comOMAKE); }, Off, Off, Off},
        {"gallery closed", [](Harness& h) { OpenGallery(*h.f); }, [](Harness& h) { h.clickAt(400, 300, Qt::RightButton); }, Off, On, Off},
        {"return to title from the menu", confirmWeek,
         [](Harness& h) {
             h.dialogs.answers = {true};
             menuTITLE_Click(*h.f);
         },
         Off, Same, Off},
        {"ending slideshow starts", nullptr, [](Harness& h) { StartEndingSlides(*h.f, 11); }, Same, Off, Off},
        {"ending slide", [](Harness& h) { StartEndingSlides(*h.f, 12); },
         [](Harness& h) { h.clock.advance(12000); }, Same, Same, Off},
        {"return to title after the ending",
         [](Harness& h) {
             StartEndingSlides(*h.f, 13);
             // 6 * 12000 = 72000 ms runs the clock through six of the 12000 ms slide steps used in
             // the "ending slide" row before picEND is clicked.
             h.clock.advance(6 * 12000);
         },
         [](Harness& h) { h.click(h.f->picEND); }, Off, Same, Same},
    };
    return rows;
}

// The three entries are read and formatted in exactly the form expected() builds, so a failing
// QCOMPARE prints both sides as readable sentences.
QString describe(Harness& h) {
    auto word = [&h](bool on) { return on ? QStringLiteral("on") : QStringLiteral("off"); };
    return QStringLiteral("保存 %1, 読み込み %2, タイトルに戻る %3")
        .arg(word(h.f->menuEnabled(h.f->menuSAVE)), word(h.f->menuEnabled(h.f->menuLOAD)),
             word(h.f->menuEnabled(h.f->menuTITLE)));
}

QString expected(const Moment& m, bool before) {
    // Same resolves to the value forced before the act. For example, "story layout entered" with
    // before false expects "保存 off, 読み込み on, タイトルに戻る off".
    auto word = [before](Entry e) { return e == Same ? (before ? "on" : "off") : e == On ? "on" : "off"; };
    return QStringLiteral("保存 %1, 読み込み %2, タイトルに戻る %3")
        .arg(QLatin1String(word(m.save)), QLatin1String(word(m.load)), QLatin1String(word(m.title)));
}

// The result has one digit per panel in this fixed order, 1 when shown. Only picOP showing gives
// "01000000". Comparing two such strings checks that no panel's visibility changed.
QString screens(Harness& h) {
    QStringList out;
    for (GamePanel* p : {h.f->picOMAKE, h.f->picOP, h.f->picTITLE, h.f->picSUIRI, h.f->picEND, h.f->picRIDDLE,
                         h.f->winOPEN, h.f->picTYOUSA})
        out << (shown(p) ? QStringLiteral("1") : QStringLiteral("0"));
    return out.join(QString());
}

} // namespace

class TestMenus : public QObject {
    Q_OBJECT
private slots:
    void enabling_data();
    void enabling();
    void titleFromTheRiddleKeepsLoadGreyed();
    void quit_data();
    void quit();
    void closeWritesTheMusicSwitch_data();
    void closeWritesTheMusicSwitch();
    void closeWithAnUnwritableSettingsFile();
    void returnToTitle_data();
    void returnToTitle();
    void developerHintButton();
    void developerStoryButtons_data();
    void developerStoryButtons();
    void cardLockAfterLoadOrReturn_data();
    void cardLockAfterLoadOrReturn();
};

void TestMenus::enabling_data() {
    QTest::addColumn<int>("row");
    QTest::addColumn<bool>("before");
    // Each row with an act yields two data rows, with the entries forced on and forced off before
    // the act, so Same is checked both ways. The start-up row has nothing to force and yields one
    // row with before false.
    for (int i = 0; i < int(moments().size()); ++i) {
        const Moment& m = moments()[i];
        if (!m.act) {
            QTest::newRow(m.name) << i << false;
            continue;
        }
        QTest::newRow(QByteArray(m.name).append(", entries on before").constData()) << i << true;
        QTest::newRow(QByteArray(m.name).append(", entries off before").constData()) << i << false;
    }
}

void TestMenus::enabling() {
    QFETCH(int, row);
    QFETCH(bool, before);
    const Moment& m = moments()[row];
    Harness h;
    h.start();
    if (m.act) {
        if (m.prepare) m.prepare(h);
        // The entries are forced after prepare and immediately before act. Forcing them earlier
        // would be overwritten by the screens that prepare enters, and the check would no longer
        // isolate the act's effect.
        for (QMenu* menu : {h.f->menuSAVE, h.f->menuLOAD}) h.f->setMenuEnabled(menu, before);
        h.f->setMenuEnabled(h.f->menuTITLE, before);
        m.act(h);
    }
    QCOMPARE(describe(h), expected(m, before));
}

void TestMenus::titleFromTheRiddleKeepsLoadGreyed() {
    Harness h;
    h.start();
    onDeductionScreen(h);
    EnterRiddle(*h.f);
    // The title entry is forced on before triggering it. After the return, all three entries must
    // be greyed even though the riddle panel was left mid-way.
    h.f->setMenuEnabled(h.f->menuTITLE, true);
    h.dialogs.answers = {true};
    h.f->menuTITLE->trigger();
    QVERIFY(shown(h.f->picOP));
    QVERIFY(!h.f->menuEnabled(h.f->menuLOAD));
    QVERIFY(!h.f->menuEnabled(h.f->menuSAVE));
    QVERIFY(!h.f->menuEnabled(h.f->menuTITLE));
}

void TestMenus::quit_data() {
    QTest::addColumn<bool>("yes");
    QTest::newRow("Yes") << true;
    QTest::newRow("No") << false;
}

// Quitting ends the program without stopping the music or writing conf.asf,
// even when the window is closed afterwards.
void TestMenus::quit() {
    QFETCH(bool, yes);
    Harness h;
    h.start();
    int ended = 0;
    // endProgram is replaced by a counter, so the test process keeps running and the number of
    // calls can be checked.
    h.services->endProgram = [&ended] { ++ended; };
    const QString conf = h.appDir.filePath(QStringLiteral("conf.asf"));
    QFile old(conf);
    QVERIFY(old.open(QIODevice::WriteOnly));
    // The settings file is seeded with "0\r\n", so any write by quitting or by the later close
    // would show as changed content.
    old.write("0\r\n");
    old.close();
    // This snapshot of the sound commands lets the test require that quitting adds none.
    const QStringList music = h.sound.commands;
    h.dialogs.answers = {yes};
    h.f->menuSV->trigger();
    QCOMPARE(h.dialogs.asked, QStringList{h.f->text("prompt.quit")});
    QCOMPARE(ended, yes ? 1 : 0);
    QCOMPARE(h.sound.commands, music);
    QCOMPARE(readAll(conf), QByteArray("0\r\n"));
    // The window is closed only after a yes. This checks that once the program has ended, the
    // close path also leaves the music and the settings file alone.
    if (yes) {
        h.f->close();
        QCOMPARE(h.sound.commands, music);
        QCOMPARE(readAll(conf), QByteArray("0\r\n"));
    }
}

void TestMenus::closeWritesTheMusicSwitch_data() {
    QTest::addColumn<bool>("musicOn");
    QTest::addColumn<QByteArray>("written");
    QTest::newRow("music on") << true << QByteArray("255\r\n");
    QTest::newRow("music off") << false << QByteArray("0\r\n");
}

void TestMenus::closeWritesTheMusicSwitch() {
    QFETCH(bool, musicOn);
    QFETCH(QByteArray, written);
    Harness h;
    h.start();
    // One trigger of menuBGM turns the music off from the on state that start() leaves; the next
    // line confirms the checked state matches the data row.
    if (!musicOn) h.f->menuBGM->trigger();
    QCOMPARE(h.f->menuBGM->isChecked(), musicOn);
    // The log is cleared so that the comparison below sees only the commands sent by close.
    h.sound.commands.clear();
    QVERIFY(h.f->close());
    QCOMPARE(h.sound.commands, (QStringList{QStringLiteral("stop"), QStringLiteral("close")}));
    QCOMPARE(h.st().gBGMSTATE, quint8(musicOn ? 255 : 0));
    QCOMPARE(readAll(h.appDir.filePath(QStringLiteral("conf.asf"))), written);
    QVERIFY(h.dialogs.informed.isEmpty());
}

void TestMenus::closeWithAnUnwritableSettingsFile() {
    Harness h;
    // A directory named conf.asf cannot be opened as a file for writing. Close must still succeed
    // and report the failure with exactly one informational message, and the directory must be
    // left as it was.
    QVERIFY(QDir(h.appDir.path()).mkdir(QStringLiteral("conf.asf")));
    h.start();
    QVERIFY(h.f->close());
    QCOMPARE(h.dialogs.informed, QStringList{h.f->text("save.settingsWriteFailed")});
    QVERIFY(QFileInfo(h.appDir.filePath(QStringLiteral("conf.asf"))).isDir());
}

void TestMenus::returnToTitle_data() {
    QTest::addColumn<bool>("yes");
    QTest::newRow("Yes") << true;
    QTest::newRow("No") << false;
}

void TestMenus::returnToTitle() {
    QFETCH(bool, yes);
    Harness h;
    h.start();
    // The title picture is loaded at start, released once the game leaves the title, and loaded
    // again after a yes return.
    QVERIFY(!h.f->picOP->picture().isNull());
    confirmWeek(h);
    QVERIFY2(h.f->picOP->picture().isNull(), "the title's picture is let go once the game leaves the title");
    // Advancing 20000 ms lets tim5 finish, as in the "tim5 finishes" row, which turns the title
    // entry on before it is triggered.
    h.clock.advance(20000);
    GameState& s = h.st();
    // These marker values let the No branch show that nothing is touched, and let the Yes branch
    // show which values are reset and which are kept.
    s.gSTEP = 9;
    s.gHINTFLAG[2] = 1;
    const QString screensBefore = screens(h);
    const QStringList musicBefore = h.sound.commands;
    const int week = s.gWEEKNO;
    const int mode = s.gMODE;
    h.dialogs.answers = {yes};
    h.f->menuTITLE->trigger();
    QCOMPARE(h.dialogs.asked, QStringList{h.f->text("prompt.returnToTitle")});
    if (!yes) {
        QCOMPARE(screens(h), screensBefore);
        QCOMPARE(h.sound.commands, musicBefore);
        QCOMPARE(s.gWEEKNO, week);
        QCOMPARE(s.gMODE, qint16(mode));
        QCOMPARE(s.gSTEP, qint16(9));
        QVERIFY(h.f->menuEnabled(h.f->menuTITLE));
        return;
    }
    QVERIFY(shown(h.f->picOP));
    QVERIFY(!h.f->picOP->picture().isNull());
    QVERIFY(!shown(h.f->picSUIRI));
    // After a yes, the week counter, case, mode, step and music number are reset to these title
    // values, while the hint flag keeps its marker.
    QCOMPARE(s.gWEEKNO, 12);
    QCOMPARE(s.gCASE, 0);
    QCOMPARE(s.gMODE, qint16(1));
    QCOMPARE(s.gSTEP, qint16(0));
    QCOMPARE(s.gBGMNO, quint8(1));
    QCOMPARE(s.gHINTFLAG[2], quint8(1));  // hints are left to the next case start
    QVERIFY(h.f->lblMAIN[0]->caption().isEmpty());
}

void TestMenus::developerHintButton() {
    Harness h;
    h.start();
    GameState& s = h.st();
    // These marker values show that the button only raises hint flags 1 to 15. The count and the
    // visit entry must come through unchanged.
    s.gHINTCOUNT = 4;
    s.gHINTFLAG[3] = 1;
    s.gVISIT[2] = 6;
    h.click(h.f->comALLHINT);
    for (int n = 1; n <= 15; ++n) QCOMPARE(s.gHINTFLAG[n], quint8(1));
    QCOMPARE(s.gHINTCOUNT, quint8(4));
    QCOMPARE(s.gVISIT[2], qint16(6));
}

void TestMenus::developerStoryButtons_data() {
    QTest::addColumn<bool>("first");
    QTest::addColumn<int>("caseIndex");
    QTest::addColumn<int>("step");
    QTest::addColumn<int>("route");
    // Each row gives the case, step and route that its button jumps to; the two buttons set
    // different routes.
    QTest::newRow("Command1") << true << 7 << 168 << 0;
    QTest::newRow("Command2") << false << 6 << 267 << 1;
}

// The jump buttons only set the story position; the screen stays as it is.
void TestMenus::developerStoryButtons() {
    QFETCH(bool, first);
    QFETCH(int, caseIndex);
    QFETCH(int, step);
    QFETCH(int, route);
    Harness h;
    h.start();
    // The mode is set to 3 first so that the button's reset of the mode to 1 can be observed.
    h.st().gMODE = 3;
    const QString before = screens(h);
    h.click(first ? h.f->Command1 : h.f->Command2);
    QCOMPARE(h.st().gCASE, caseIndex);
    QCOMPARE(h.st().gSTEP, qint16(step));
    QCOMPARE(h.st().gROUTE, route);
    QCOMPARE(h.st().gMODE, qint16(1));
    QCOMPARE(screens(h), before);
}

void TestMenus::cardLockAfterLoadOrReturn_data() {
    QTest::addColumn<bool>("returnFirst");  // back to the title while the card is up
    QTest::addColumn<bool>("thenLoad");     // then a load from the menu (else a new game)
    QTest::newRow("load from the menu during a card") << false << true;
    QTest::newRow("return during a card, then a new game") << true << false;
    QTest::newRow("return during a card, then a load from the menu") << true << true;
}

// A card locks the story for a moment. A load or a return to the title while
// it is up must leave the story clickable: the loaded case plays through its
// verdict and closing card into the next episode's map, a new game into its map.
void TestMenus::cardLockAfterLoadOrReturn() {
    QFETCH(bool, returnFirst);
    QFETCH(bool, thenLoad);
    Harness h;
    // Case 0 on its deduction screen.
    h.writeSlot(1, "0,0,0,0,0,0,0,0,0,0,0,0,0,0,0,0,0,0,0,0,0,0,0,13,0,0,3,0\r\n");
    h.start();
    GameState& s = h.st();
    h.click(TitleOf(*h.f).comSTART);
    bool cardUp = false;
    // The loop makes up to 400 story clicks with 1600 ms between them, until clicks are locked at
    // 2 while picTITLE shows. The cap makes a regression fail here instead of hanging.
    for (int i = 0; i < 400 && !cardUp; ++i) {
        h.clickStory();
        cardUp = s.gCLICKLOCK == 2 && shown(h.f->picTITLE);
        if (!cardUp) h.clock.advance(1600);
    }
    QVERIFY(cardUp);
    // A further 500 ms, less than one 1600 ms step of the loop, places the return or load partway
    // into the card.
    h.clock.advance(500);

    if (returnFirst) {
        h.dialogs.answers = {true};
        h.f->menuTITLE->trigger();
        QVERIFY(shown(h.f->picOP));
        // A yes return here takes the game back to the title while the card is still up.
        h.clock.advance(1600);  // past the moment the card's timer would have ticked
    }
    if (!thenLoad) {
        h.click(TitleOf(*h.f).comSTART);
        QVERIFY(s.gSTEP > 0);   // the first click starts the opening at once
        QVERIFY(h.storyUntil([&s] { return s.gMODE == 2; }));
        QCOMPARE(s.gCASE, 0);
        return;
    }
    h.dialogs.answers = {true};
    // Index 1 loads the record written to slot 1 at the top, which must put the game on the
    // deduction screen with the card gone.
    h.f->menuLOADn[1]->trigger();
    QCOMPARE(s.gMODE, qint16(3));
    QVERIFY(!shown(h.f->picTITLE));
    // Once the riddle is solved the mode becomes 5. The story is then clicked until case 1's map
    // is reached, which shows the lock did not survive the load.
    h.solveRiddle(0);
    QCOMPARE(s.gMODE, qint16(5));
    QVERIFY(h.storyUntil([&s] { return s.gCASE == 1 && s.gMODE == 2; }));
    QVERIFY(shown(h.f->picTYOUSA));
}

QTEST_MAIN(TestMenus)
#include "tst_menus.moc"
