// Start-up, title screen, click routing, cards, music and the case 0 opening.
#include "Harness.h"

#include "audio/Music.h"
#include "platform/FirstFrame.h"
#include "platform/Pictures.h"
#include "platform/Widgets.h"
#include "scenario/ScriptRunner.h"
#include "scenario/TitleCard.h"
#include "shell/Loaders.h"
#include "scenario/StoryScreen.h"
#include "title/OpeningMenu.h"

#include <QAction>
#include <QBuffer>
#include <QKeyEvent>
#include <QMenu>
#include <QTemporaryDir>
#include <QTest>
#include <QRegularExpression>

namespace {
// Reads a gallery flag straight from the file cgs/<n>.asf in the harness's program folder, not
// through the game: the trimmed content as a number, so "1\r\n" gives 1, or -1 when the file
// cannot be opened.
int ReadPictureFlagFile(Harness& h, int n) {
    QFile file(h.appDir.filePath(QStringLiteral("cgs/%1.asf").arg(n)));
    return file.open(QIODevice::ReadOnly) ? file.readAll().trimmed().toInt() : -1;
}
} // namespace

class TestFoundation : public QObject {
    Q_OBJECT
private slots:
    void startupState();
    void titleEntriesHighlight();
    void titlePictureSequence();
    void slotCaptions_data();
    void slotCaptions();
    void brokenSlotsDoNotStopTheRefresh();
    void titleText_data();
    void titleText();
    void cardLocksClicks();
    void unmappedStepDoesNothing();
    void dispatcherIgnoresModesWithoutScript_data();
    void dispatcherIgnoresModesWithoutScript();
    void messageWindowHideAndReveal();
    void musicSwitchesAndLoops();
    void musicEndNoticeFollowsTheWindow();
    void missingMusicIsSilent();
    void returnToTitle();
    void openingPlaysToTheMap();
    void workAfterFirstFrame();
    void picturesReadByContent_data();
    void picturesReadByContent();
    void captionRepaintsOnlyItsText_data();
    void captionRepaintsOnlyItsText();
};

// A fresh start with no slots written: week 12, case and episode 0, step 0 of mode 1, clicks
// unlocked, track 1 chosen and playing.
void TestFoundation::startupState() {
    Harness h;
    h.start();
    GameState& s = h.st();
    QCOMPARE(s.gWEEKNO, 12);
    QCOMPARE(s.gCASE, 0);
    QCOMPARE(s.gEPISODE, 0);
    QCOMPARE(s.gMODE, qint16(1));
    QCOMPARE(s.gSTEP, qint16(0));
    QCOMPARE(s.gCLICKLOCK, 1);
    QCOMPARE(s.gBGMNO, quint8(1));
    QCOMPARE(h.f->windowTitle(), QStringLiteral("Oxt Quandrel"));
    QCOMPARE(h.f->scene->size(), QSize(800, 600));
    // The title menu covers the story window, whose frame is already loaded.
    QVERIFY(shown(h.f->picOP) && shown(h.f->winOPEN));
    // The title menu's start entry is the widget under this point of the scene, so a click there
    // starts a game.
    QCOMPARE(h.widgetAt(400, 480), static_cast<QWidget*>(TitleOf(*h.f).comSTART));
    QVERIFY(h.f->lblMAIN[0]->caption().isEmpty());
    QVERIFY(h.f->imgMSSG[0]->pictureSource().endsWith(QStringLiteral("data/8006.asf")));
    QVERIFY(!h.f->imgMSSG[0]->picture().isNull());
    // Menus: save and title greyed, load available; track 1 playing.
    QVERIFY(!h.f->menuEnabled(h.f->menuSAVE));
    QVERIFY(!h.f->menuEnabled(h.f->menuTITLE));
    QVERIFY(h.f->menuEnabled(h.f->menuLOAD));
    QCOMPARE(h.sound.file, QStringLiteral("001.wav"));
    QCOMPARE(h.sound.mode(), SoundDevice::Mode::Playing);
}

// Hovering moves the pink highlight from entry to entry: the entry left behind turns white again,
// and moving over the cover picture clears all six entries.
void TestFoundation::titleEntriesHighlight() {
    Harness h;
    h.start();
    const QColor pink(255, 192, 192);
    QTest::mouseMove(TitleOf(*h.f).comSTART);
    QCOMPARE(TitleOf(*h.f).comSTART->foreColor(), pink);
    QTest::mouseMove(TitleOf(*h.f).comOMAKE);
    QCOMPARE(TitleOf(*h.f).comOMAKE->foreColor(), pink);
    QCOMPARE(TitleOf(*h.f).comSTART->foreColor(), QColor(Qt::white));
    imgTTLcover_MouseMove(*h.f);
    for (GameLabel* l : {TitleOf(*h.f).comLOAD, TitleOf(*h.f).comLOAD2, TitleOf(*h.f).comLOAD3, TitleOf(*h.f).comSTART, TitleOf(*h.f).comOMAKE, TitleOf(*h.f).comSYOKIKA})
        QCOMPARE(l->foreColor(), QColor(Qt::white));
}

// Four title pictures a run, with a return to the title between them; two separate harnesses must
// give the same four names, and each name is one of ttl01 to ttl03.
void TestFoundation::titlePictureSequence() {
    // Never seeded: every run starts with the same title picture sequence.
    QStringList first, second;
    for (QStringList* run : {&first, &second}) {
        Harness h;
        h.start();
        for (int i = 0; i < 4; ++i) {
            run->append(QFileInfo(h.f->picOP->pictureSource()).fileName());
            ReturnToTitle(*h.f, TitleReturn::FromMenu);
        }
    }
    QCOMPARE(first, second);
    for (const QString& name : first) QVERIFY(QRegularExpression(QStringLiteral("^ttl0[123]\\.asf$")).match(name).hasMatch());
}

// Records are one line of 28 comma fields. By these rows, field 23 (from 0) holds the week, 24 the
// case and 25 the episode, and the date fits year = week/48+1, month = week%48/4+1, week of month
// = week%4+1. For example week 47 gives 1年目12月4週, and week 48 gives 2年目1月1週.
void TestFoundation::slotCaptions_data() {
    QTest::addColumn<QByteArray>("record");
    QTest::addColumn<QString>("menuCaption");
    QTest::addColumn<QString>("titleCaption");
    const QString empty = GameContent().texts.value(QStringLiteral("slot.emptyMenu"));
    // The empty row expects only the empty-slot captions, not a date or title.
    QTest::newRow("empty") << QByteArray("0,0,0,0,0,0,0,0,0,0,0,0,0,0,0,0,0,0,0,0,0,0,0,12,20,0,1,0\r\n") << empty
                           << QStringLiteral("セーブデータ１\r\n") + GameContent().texts.value(QStringLiteral("slot.emptyTitle"));
    const QString title0 = QStringLiteral("第 1 話\r\n「組合長を探せ！」");
    QTest::newRow("week 12") << QByteArray("3,1,1,1,0,0,0,0,0,0,0,0,0,0,0,0,0,5,0,0,0,0,0,12,0,0,2,0\r\n")
                             << title0 + QStringLiteral("  1年目4月1週の調査記録　")
                             << QStringLiteral("記録　　　　１　　") + title0 + QStringLiteral("  1年目4月1週から再開　　");
    QTest::newRow("week 47") << QByteArray("0,0,0,0,0,0,0,0,0,0,0,0,0,0,0,0,0,0,0,0,0,0,0,47,0,0,2,0\r\n")
                             << title0 + QStringLiteral("  1年目12月4週の調査記録　") << QString();
    // Episode field 9 is shown as 第 10 話, and case field 9 chooses the title 売国奴.
    QTest::newRow("week 48, episode 10") << QByteArray("0,0,0,0,0,0,0,0,0,0,0,0,0,0,0,0,0,0,0,0,0,0,0,48,9,9,3,0\r\n")
                             << QStringLiteral("第 10 話\r\n「売国奴」  2年目1月1週の調査記録　") << QString();
    QTest::newRow("week 60") << QByteArray("0,0,0,0,0,0,0,0,0,0,0,0,0,0,0,0,0,0,0,0,0,0,0,60,0,0,2,0\r\n")
                             << title0 + QStringLiteral("  2年目4月1週の調査記録　") << QString();
}

// The record goes into slot 1 before the start, so the captions come from the start-up refresh.
// Entry 1 of menuSAV and menuLOADn stands for slot 1, and the caption sits in the action's data.
// An empty expected title caption skips the title-menu check.
void TestFoundation::slotCaptions() {
    QFETCH(QByteArray, record);
    QFETCH(QString, menuCaption);
    QFETCH(QString, titleCaption);
    Harness h;
    h.writeSlot(1, record);
    h.start();
    QCOMPARE(h.f->menuSAV[1]->data().toString(), menuCaption);
    QCOMPARE(h.f->menuLOADn[1]->data().toString(), menuCaption);
    // Only the week 12 row fills titleCaption, so this check runs for that row alone.
    if (!titleCaption.isEmpty()) QCOMPARE(TitleOf(*h.f).comLOAD->caption(), titleCaption);
    // Building the captions leaves the game's own case and episode alone.
    QCOMPARE(h.st().gCASE, 0);
    QCOMPARE(h.st().gEPISODE, 0);
}

// Three slots that fail in different ways. Slot 1 has three fields and reads as unreadable. Slot 2
// has no file and reads as empty. Slot 3 is still read after both, and its episode field 1 gives 第
// 2 話.
void TestFoundation::brokenSlotsDoNotStopTheRefresh() {
    Harness h;
    h.writeSlot(1, "1,2,3\r\n");
    QFile::remove(h.slotPath(2));
    h.writeSlot(3, "0,0,0,0,0,0,0,0,0,0,0,0,0,0,0,0,0,0,0,0,0,0,0,13,2,1,2,0\r\n");
    h.start();
    QCOMPARE(h.f->menuLOADn[1]->data().toString(), GameContent().texts.value(QStringLiteral("slot.unreadableMenu")));
    QCOMPARE(h.f->menuLOADn[2]->data().toString(), GameContent().texts.value(QStringLiteral("slot.emptyMenu")));
    QVERIFY(h.f->menuLOADn[3]->data().toString().startsWith(QStringLiteral("第 2 話\r\n")));
}

// The episode number is episode+1 in plain digits, so 9 becomes "10" with no padding. Case 14 has
// no title, and the old gTITLETEXT must survive the call.
void TestFoundation::titleText_data() {
    QTest::addColumn<int>("caseIndex");
    QTest::addColumn<int>("episode");
    QTest::addColumn<QString>("expected");
    QTest::newRow("first episode") << 0 << 0 << QStringLiteral("第 1 話\r\n「組合長を探せ！」");
    QTest::newRow("never padded") << 12 << 9 << QStringLiteral("第 10 話\r\n「探偵家業」");
    QTest::newRow("no title: kept") << 14 << 3 << QStringLiteral("before");
}

void TestFoundation::titleText() {
    QFETCH(int, caseIndex);
    QFETCH(int, episode);
    QFETCH(QString, expected);
    Harness h;
    h.start();
    h.st().gTITLETEXT = QStringLiteral("before");
    h.st().gCASE = caseIndex;
    h.st().gEPISODE = episode;
    BuildTitleText(*h.f);
    QCOMPARE(h.st().gTITLETEXT, expected);
}

// ShowTitleCard raises gCLICKLOCK to 2 and puts the card label over the story. Clicks at 0 ms and
// 1499 ms are swallowed. At exactly 1500 ms on the harness clock, the lock drops back to 1 and
// timWAIT stops, so it fires once.
void TestFoundation::cardLocksClicks() {
    Harness h;
    h.start();
    h.st().gCASE = 0;
    h.st().gSTEP = 200;
    h.f->picOP->hide();
    ShowTitleCard(*h.f);
    QCOMPARE(h.st().gCLICKLOCK, 2);
    QCOMPARE(h.widgetAt(400, 300), static_cast<QWidget*>(CardOf(*h.f).lblTITLE));
    h.clickStory();
    h.clock.advance(1499);
    h.clickStory();
    QCOMPARE(h.st().gSTEP, qint16(200));   // both clicks fell in the lock
    h.clock.advance(1);
    QCOMPARE(h.st().gCLICKLOCK, 1);
    QVERIFY(!h.f->timWAIT->isEnabled());
}

// A step with no script entry must neither move gSTEP nor change the caption.
void TestFoundation::unmappedStepDoesNothing() {
    Harness h;
    h.start();
    h.f->picOP->hide();
    h.st().gSTEP = 60;  // between the opening's runs
    const QString before = h.f->lblMAIN[0]->caption();
    h.clickStory();
    QCOMPARE(h.st().gSTEP, qint16(60));
    QCOMPARE(h.f->lblMAIN[0]->caption(), before);
}

// Case and mode pairs with no script behind them, including case 7 in mode 6 and case 14 in mode
// 1.
void TestFoundation::dispatcherIgnoresModesWithoutScript_data() {
    QTest::addColumn<int>("caseIndex");
    QTest::addColumn<int>("mode");
    QTest::newRow("case 10, story") << 10 << 1;
    QTest::newRow("case 0, map") << 0 << 2;
    QTest::newRow("case 3, deduction") << 3 << 3;
    QTest::newRow("case 7, wrong epilogue") << 7 << 6;
    QTest::newRow("case 6, epilogue") << 6 << 5;
    QTest::newRow("case 14") << 14 << 1;
}

// The dispatcher is called directly at step 101, so any script that ran would show as a changed
// step or case.
void TestFoundation::dispatcherIgnoresModesWithoutScript() {
    QFETCH(int, caseIndex);
    QFETCH(int, mode);
    Harness h;
    h.start();
    h.st().gCASE = caseIndex;
    h.st().gMODE = static_cast<qint16>(mode);
    h.st().gSTEP = 101;
    ScriptDispatcher(*h.f);
    QCOMPARE(h.st().gSTEP, qint16(101));
    QCOMPARE(h.st().gCASE, caseIndex);
}

// The right click toggles the message window only in the full-screen layout. The first click after
// it either moves on (below step 43) or only restores the window (from 43 on).
void TestFoundation::messageWindowHideAndReveal() {
    Harness h;
    h.start();
    h.f->picOP->hide();
    h.st().gSTEP = 41;
    ShowWindowLayout(*h.f);
    // In the window layout the portrait stands, so a right click hides nothing.
    h.click(h.f->lblMAIN[0], Qt::RightButton);
    QVERIFY(shown(h.f->imgMSSG[0]));
    // Step 41 of the opening is full screen: now it hides, and below 43 clicks go on.
    h.clickStory();
    QCOMPARE(h.st().gSTEP, qint16(42));
    h.click(h.f->lblMAIN[0], Qt::RightButton);
    QVERIFY(!shown(h.f->imgMSSG[0]) && !shown(h.f->lblMAIN[0]));
    h.clickStory();
    QCOMPARE(h.st().gSTEP, qint16(43));
    QVERIFY(!shown(h.f->imgMSSG[0]));
    // From 43 on, the first click only brings the window back.
    h.clickStory();
    QCOMPARE(h.st().gSTEP, qint16(43));
    QVERIFY(shown(h.f->imgMSSG[0]) && shown(h.f->lblMAIN[0]));
    h.clickStory();
    QCOMPARE(h.st().gSTEP, qint16(44));
}

// The harness sound device logs each command as a string, so this checks the exact order the game
// sends them.
void TestFoundation::musicSwitchesAndLoops() {
    Harness h;
    h.start();
    // A new track stops the old one and opens its own file at once.
    h.sound.commands.clear();
    SelectTrack(*h.f, 5);
    QCOMPARE(h.sound.commands, (QStringList{"stop", "close", "open 005.wav", "play"}));
    // Tracks 1..9 start again at the next ten-second poll after they end.
    h.sound.finish();
    h.clock.advance(9999);
    QCOMPARE(h.sound.mode(), SoundDevice::Mode::Stopped);
    h.clock.advance(1);
    QCOMPARE(h.sound.mode(), SoundDevice::Mode::Playing);
    // Track 25 loops without a pause, and nothing polls in between.
    SelectTrack(*h.f, 25);
    h.sound.commands.clear();
    h.sound.finish();
    // The track has already ended here, so the restart carries no "stop", only close, open and
    // play.
    QCOMPARE(h.sound.commands, (QStringList{"close", "open 025.wav", "play"}));
    h.sound.commands.clear();
    h.clock.advance(5000);
    QVERIFY(h.sound.commands.isEmpty());
    // Off: tracks are remembered but not played; on: the current one restarts.
    h.f->menuBGM->trigger();
    QVERIFY(!h.f->menuBGM->isChecked());
    QCOMPARE(h.st().gBGMSTATE, quint8(2));
    SelectTrack(*h.f, 1);
    QCOMPARE(h.sound.mode(), SoundDevice::Mode::Stopped);
    h.sound.commands.clear();
    h.f->menuBGM->trigger();
    QCOMPARE(h.st().gBGMSTATE, quint8(1));
    QCOMPARE(h.sound.commands, (QStringList{"close", "open 001.wav", "play"}));
}

// A window made again on the same device: the end of a track started by the
// window that is gone reaches nothing of it, and the new window's track 25
// loops as before.
void TestFoundation::musicEndNoticeFollowsTheWindow() {
    // h.f.reset() destroys the window while track 25 is open on the shared device. The finish()
    // that follows must touch nothing of the old window. After a new start, the same device must
    // still loop the new window's track.
    Harness h;
    h.start();
    SelectTrack(*h.f, 25);
    h.f.reset();
    h.sound.finish();
    h.start();
    SelectTrack(*h.f, 25);
    h.sound.commands.clear();
    h.sound.finish();
    QCOMPARE(h.sound.commands, (QStringList{"close", "open 025.wav", "play"}));
}

// gAPPPATH points at the work folder, which has no parts, so the track file cannot be found. The
// device stays unopened, and three polls' worth of time raises no dialog or question.
void TestFoundation::missingMusicIsSilent() {
    Harness h;
    h.start();
    h.st().gAPPPATH = h.workDir.path();  // a folder without the parts
    SelectTrack(*h.f, 7);
    QCOMPARE(h.sound.mode(), SoundDevice::Mode::NotOpen);
    h.clock.advance(30000);
    QVERIFY(h.dialogs.informed.isEmpty() && h.dialogs.asked.isEmpty());
}

// A return from the menu clears case and episode, sets the week back to 12, empties the caption
// and plays track 1. It also hides the map panel.
void TestFoundation::returnToTitle() {
    Harness h;
    h.start();
    h.st().gCASE = 5;
    h.st().gEPISODE = 4;
    h.st().gHINTFLAG[2] = 1;
    h.f->picOP->hide();
    h.f->picTYOUSA->show();
    ReturnToTitle(*h.f, TitleReturn::FromMenu);
    QVERIFY(shown(h.f->picOP) && !shown(h.f->picTYOUSA));
    QCOMPARE(h.st().gCASE, 0);
    QCOMPARE(h.st().gEPISODE, 0);
    QCOMPARE(h.st().gWEEKNO, 12);
    // The hint flags are deliberately left alone, so they carry over into the next game.
    QCOMPARE(h.st().gHINTFLAG[2], quint8(1));  // hints are left alone
    QVERIFY(h.f->lblMAIN[0]->caption().isEmpty());
    QCOMPARE(h.sound.file, QStringLiteral("001.wav"));

    // After an ending, the title picture is always ttl01, with its own caption text, rather than
    // one of the three pictures a menu return picks.
    ReturnToTitle(*h.f, TitleReturn::AfterEnding);
    QVERIFY(h.f->picOP->pictureSource().endsWith(QStringLiteral("parts/ttl01.asf")));
    QCOMPARE(h.f->lblMAIN[0]->caption(), GameContent().texts.value(QStringLiteral("title.afterEnding")));
}

// The whole opening of a new game, by clicks, from the title screen to the map.
void TestFoundation::openingPlaysToTheMap() {
    // Starting from the title lands on step 3 with track 7 and the first picture, and the
    // return-to-title menu is enabled for the running game.
    Harness h;
    h.start();
    h.click(TitleOf(*h.f).comSTART);
    QVERIFY(!shown(h.f->picOP));
    QVERIFY(h.f->menuEnabled(h.f->menuTITLE));
    QCOMPARE(h.st().gSTEP, qint16(3));
    QCOMPARE(h.sound.file, QStringLiteral("007.wav"));
    QVERIFY(h.f->imgMAIN[0]->pictureSource().endsWith(QStringLiteral("data/0001.asf")));
    QVERIFY(!h.f->lblMAIN[0]->caption().isEmpty());

    QStringList visited;
    QString titleCard;
    bool blankCardLocked = false;
    // The loop records each step before its click and stops when mode leaves 1. The 400-click cap
    // ends a run that never reaches the map.
    for (int clicks = 0; clicks < 400 && h.st().gMODE == 1; ++clicks) {
        const int step = h.st().gSTEP;
        visited.append(QString::number(step));
        h.clickStory();
        // During a card's lock, a second click must leave the step unchanged. The clock then moves
        // past the 1500 ms lock so the next click counts.
        if (shown(h.f->picTITLE) && h.st().gCLICKLOCK == 2) {
            // Only a non-empty card caption is kept, so the last titled card wins. A card shown
            // with an empty caption sets blankCardLocked instead.
            if (!CardOf(*h.f).lblTITLE->caption().isEmpty()) titleCard = CardOf(*h.f).lblTITLE->caption();
            // A click during the lock changes nothing.
            const qint16 before = h.st().gSTEP;
            h.clickStory();
            QCOMPARE(h.st().gSTEP, before);
            if (CardOf(*h.f).lblTITLE->caption().isEmpty()) blankCardLocked = true;
            h.clock.advance(1500);
        }
        // The portrait stays hidden on steps 36, 37, 39 and 40, while step 38 is left free.
        if (step >= 36 && step <= 40 && step != 38) QVERIFY2(!shown(h.f->imgMSSG[0]), qPrintable(QString::number(step)));
    }
    QCOMPARE(h.st().gMODE, qint16(2));
    QCOMPARE(h.st().gSTEP, qint16(1));
    QVERIFY(blankCardLocked);
    QCOMPARE(titleCard, QStringLiteral("第 1 話\r\n「組合長を探せ！」"));
    // The run must pass through these steps, including the jumps into the 500s, and must skip 171.
    for (const char* step : {"35", "502", "513", "36", "38", "41", "48", "49", "51", "101", "170", "200", "201"})
        QVERIFY2(visited.contains(QLatin1String(step)), step);
    QVERIFY(!visited.contains(QStringLiteral("171")));
    QVERIFY(shown(h.f->picTYOUSA) && !shown(h.f->winOPEN) && !shown(h.f->picTITLE));
    QCOMPARE(h.sound.file, QStringLiteral("004.wav"));
    // Gallery entries 1 and 2 were recorded on the way.
    QCOMPARE(ReadPictureFlagFile(h, 1), 1);
    QCOMPARE(ReadPictureFlagFile(h, 2), 1);
}

void TestFoundation::workAfterFirstFrame() {
    // Counts paint events, so the check can tell whether the work ran after a frame was drawn.
    struct Painted final : QWidget {
        int paints = 0;
        void paintEvent(QPaintEvent*) override { ++paints; }
    };
    {
        // Shown: the work comes after the first paint, once.
        Painted w;
        w.resize(100, 100);
        w.show();
        int runs = 0, paintsBefore = -1;
        AfterFirstFrame(w, [&] {
            ++runs;
            paintsBefore = w.paints;
        });
        QVERIFY(QTest::qWaitFor([&] { return runs > 0; }, 3000));
        QVERIFY(paintsBefore >= 1);
        w.update();
        QTest::qWait(20);
        QCOMPARE(runs, 1);
    }
    {
        // Input that arrives before any frame waits for the work.
        QWidget w;
        // winId() creates the native window without showing it, so windowHandle() can take events
        // even though nothing has been painted.
        w.winId();
        int runs = 0;
        AfterFirstFrame(w, [&] { ++runs; });
        QKeyEvent key(QEvent::KeyPress, Qt::Key_Space, Qt::NoModifier);
        // The first key event to the window runs the work at once, before anything else handles
        // the key. A second key must not run it again.
        QCoreApplication::sendEvent(w.windowHandle(), &key);
        QCOMPARE(runs, 1);
        QCoreApplication::sendEvent(w.windowHandle(), &key);
        QCOMPARE(runs, 1);
    }
    {
        // Never exposed and never touched: it still runs.
        QWidget w;
        w.winId();
        int runs = 0;
        AfterFirstFrame(w, [&] { ++runs; });
        // With no paint and no input, the work still runs by itself within three seconds.
        QVERIFY(QTest::qWaitFor([&] { return runs == 1; }, 3000));
    }
}

void TestFoundation::picturesReadByContent_data() {
    QTest::addColumn<QByteArray>("content");
    // An invalid QSize marks content that must load as a null pixmap.
    QTest::addColumn<QSize>("size");  // not valid: no picture

    QImage image(6, 4, QImage::Format_RGB32);
    image.fill(QColor(200, 40, 40));
    const auto encoded = [&image](const char* format) {
        QByteArray bytes;
        QBuffer buffer(&bytes);
        buffer.open(QIODevice::WriteOnly);
        image.save(&buffer, format);
        return bytes;
    };
    QTest::newRow("png") << encoded("PNG") << QSize(6, 4);
    QTest::newRow("jpeg") << encoded("JPG") << QSize(6, 4);
    QTest::newRow("bmp") << encoded("BMP") << QSize(6, 4);
    // A format without a signature of our own is still found by Qt's probe.
    QTest::newRow("ppm") << encoded("PPM") << QSize(6, 4);
    QTest::newRow("gif") << QByteArray::fromHex("474946383961010001008000000000ffffffff2c00000000010001000002024401003b")
                         << QSize(1, 1);
    QTest::newRow("not a picture") << QByteArray("30\r\n") << QSize();
    // The first 20 bytes keep the PNG signature but lose the image body, so both the loader and
    // the size probe must fail.
    QTest::newRow("png signature, broken body") << encoded("PNG").left(20) << QSize();
}

void TestFoundation::picturesReadByContent() {
    QFETCH(QByteArray, content);
    QFETCH(QSize, size);
    QTemporaryDir dir;
    // The game's pictures all carry the same name ending, whatever they hold.
    const QString path = dir.filePath(QStringLiteral("%1.asf").arg(QString::fromLatin1(QTest::currentDataTag())));
    QFile file(path);
    QVERIFY(file.open(QIODevice::WriteOnly));
    file.write(content);
    file.close();
    const QPixmap pixmap = FilePictures().load(path);
    // The size is also read without decoding, as the tests' blank pictures read it.
    QCOMPARE(PictureFileSize(path), size);
    if (!size.isValid()) {
        QVERIFY(pixmap.isNull());
        return;
    }
    QCOMPARE(pixmap.size(), size);
    // The same pixels as Qt's own reading of the content.
    const QImage reference = QImage::fromData(content);
    // Both images are converted to ARGB32, so the pixels are compared whatever format each reader
    // produced.
    QCOMPARE(pixmap.toImage().convertToFormat(QImage::Format_ARGB32),
             reference.convertToFormat(QImage::Format_ARGB32));
}

// Collects where a widget is painted.
class PaintedRegion : public QObject {
public:
    explicit PaintedRegion(QWidget* w) { w->installEventFilter(this); }
    QRegion region;

protected:
    bool eventFilter(QObject*, QEvent* e) override {
        if (e->type() == QEvent::Paint) region += static_cast<QPaintEvent*>(e)->region();
        return false;
    }
};

void TestFoundation::captionRepaintsOnlyItsText_data() {
    QTest::addColumn<QString>("before");
    QTest::addColumn<QString>("after");
    QTest::newRow("one line to another") << QStringLiteral("霧の港町で") << QStringLiteral("探偵は待った");
    QTest::newRow("one line to two") << QStringLiteral("霧の港町で") << QStringLiteral("探偵は\r\n待った");
    QTest::newRow("two lines to one") << QStringLiteral("霧の\r\n港町で") << QStringLiteral("探偵");
}

void TestFoundation::captionRepaintsOnlyItsText() {
    // A new caption on a transparent label draws again where the old or the
    // new text lies; the label's empty part over the pictures stays as it is.
    QFETCH(QString, before);
    QFETCH(QString, after);
    QWidget scene;
    scene.resize(800, 600);
    // The label is 81 pixels high, at 210,472 inside an 800 by 600 parent.
    GameLabel* line = NewLabel(&scene, 210, 472, 390, 81);
    // The box of the label's pixels that differ from its empty corner.
    auto inked = [line] {
        const QImage img = line->grab().toImage();
        const QRgb empty = img.pixel(img.width() - 1, img.height() - 1);
        QRect box;
        for (int y = 0; y < img.height(); ++y)
            for (int x = 0; x < img.width(); ++x)
                if (img.pixel(x, y) != empty) box |= QRect(x, y, 1, 1);
        return box;
    };
    line->setCaption(before);
    scene.show();
    QVERIFY(QTest::qWaitForWindowExposed(&scene));
    // Pending paints are flushed before the filter is installed, so only the repaint caused by the
    // new caption is collected.
    QCoreApplication::processEvents();
    const QRect old = inked();
    PaintedRegion painted(line);
    line->setCaption(after);
    // QTRY waits until at least one paint event arrives, since the repaint is queued.
    QTRY_VERIFY(!painted.region.isEmpty());
    const QRect drawn = painted.region.boundingRect();
    // The old and the new ink are joined, then widened by 8 pixels on each side to allow for
    // antialiasing and glyph bearings.
    const QRect text = (old | inked()).adjusted(-8, -8, 8, 8);
    // If the text filled the whole label, the containment check below would pass whatever area was
    // repainted.
    QVERIFY2(!text.isEmpty() && text.height() < line->height(), "the fixture's texts leave part of the label empty");
    QVERIFY2(text.contains(drawn), "away from the text, nothing is drawn again");
}

QTEST_MAIN(TestFoundation)
#include "tst_foundation.moc"
