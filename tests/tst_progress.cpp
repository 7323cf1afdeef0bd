// Keeping the player's progress: quick save and load, the game kept at a
// close and offered at the next start, rollback of story lines, and the
// notice after each save and load. Driven by keys and clicks as a player would.
#include "Harness.h"

#include "comfort/Backlog.h"
#include "comfort/Comforts.h"
#include "comfort/SceneHost.h"
#include "deduction/Riddle.h"
#include "persistence/SceneSnapshot.h"
#include "platform/Clock.h"
#include "platform/EndSignals.h"
#include "platform/Widgets.h"
#include "scenario/TitleCard.h"
#include "title/OpeningMenu.h"
#include "window/GameWindow.h"
#include "window/ProgressKeeper.h"

#include <QAction>
#include <QDeadlineTimer>
#include <QFile>
#include <QTest>
#include <QWindow>
#include <private/qguiapplication_p.h>

#include <algorithm>
#include <csignal>
#include <functional>
#include <sys/stat.h>
#include <unistd.h>

namespace {

ProgressKeeper& keeper(Harness& h) { return *static_cast<GameWindow&>(*h.f).keeper(); }
void key(Harness& h, int k) { QTest::keyClick(h.f->comforts->host(), Qt::Key(k)); }
QString line(Harness& h) { return h.f->lblMAIN[0]->caption(); }
QString text(const char* k) { return GameContent().texts.value(QLatin1String(k)); }
// The story window with its pictures and line, without the marker and notice over it.
QImage story(Harness& h) { return h.f->winOPEN->grab().toImage().convertToFormat(QImage::Format_RGB32); }
QString quickFile(Harness& h) { return QuickSaveFileIn(h.workDir.path()); }

// The same window made again on the same folders, as at the next start.
void restart(Harness& h) {
    h.f->close();
    h.f.reset();
    h.start();
}

bool storyWaits(Harness& h) {
    return !shown(h.f->picTITLE) && !shown(h.f->picOP) && shown(h.f->winOPEN) && !h.f->timWAIT->isEnabled() &&
           h.st().gMODE == Mode::Story;
}

// A new game, clicked on until the story shows its n-th line since the last
// card and waits on the story window.
void playLines(Harness& h, int n) {
    h.click(TitleOf(*h.f).comSTART);
    int lines = 0;
    QString last;
    QVERIFY(h.storyUntil([&] {
        if (!storyWaits(h)) {
            lines = 0;
            return false;
        }
        if (line(h) != last) ++lines;
        last = line(h);
        return lines >= n;
    }));
}

// A new game played to the deduction screen after its first week.
void toDeduction(Harness& h) {
    h.click(TitleOf(*h.f).comSTART);
    QVERIFY(h.storyUntil([&] { return h.st().gMODE == Mode::Map; }));
    for (int k : {Qt::Key_1, Qt::Key_2, Qt::Key_3, Qt::Key_4, Qt::Key_5, Qt::Key_Y}) key(h, k);
    h.clock.advance(60000);
    key(h, Qt::Key_Return);
    QCOMPARE(int(h.st().gMODE), int(Mode::Deduction));
}

} // namespace

class TestProgress : public QObject {
    Q_OBJECT
    void quickLoadRefused(const std::function<QByteArray(QByteArray)>& edit);
private slots:
    void quickSaveAndQuitThenQuickLoadShowsTheSamePixels();
    void everyStepOfTheOpeningComesBack();
    void theMapComesBackWithItsPlan();
    void theDeductionAndTheRiddleComeBack_data();
    void theDeductionAndTheRiddleComeBack();
    void brokenRiddleSnapshotsAreRefused_data();
    void brokenRiddleSnapshotsAreRefused();
    void everyCloseKeepsTheGameForTheNextStart_data();
    void everyCloseKeepsTheGameForTheNextStart();
    void aKilledGameGoesOnFromItsLastCard();
    void aFullDiskAtTheCloseOffersNoOlderGame_data();
    void aFullDiskAtTheCloseOffersNoOlderGame();
    void noGameInProgressLeavesNoOffer();
    void quickCommandsWaitOutTimedSequences();
    void brokenSnapshotsAreRefused_data();
    void brokenSnapshotsAreRefused();
    void unreachableSnapshotsAreRefused_data();
    void unreachableSnapshotsAreRefused();
    void rollbackOfThreeLinesShowsTheEarlierPixels();
    void backlogLineTakesTheSceneBack();
    void rollbackNeverCrossesACardOrASave();
    void slotSavesAndLoadsAreNoticed();
};

void TestProgress::quickSaveAndQuitThenQuickLoadShowsTheSamePixels() {
    Harness h(PictureFiles::Decoded);
    h.start();
    playLines(h, 4);
    const QImage before = story(h);
    const qint16 step = h.st().gSTEP;
    const quint8 track = h.st().gBGMNO;
    key(h, Qt::Key_F5);
    QCOMPARE(keeper(h).noticeText(), text("quick.saved"));
    QVERIFY(keeper(h).noticeShown());
    h.clock.advance(ProgressKeeper::kNoticeMs);
    QVERIFY(!keeper(h).noticeShown());
    h.clickStory();
    const QString next = line(h);

    restart(h);
    QVERIFY(shown(h.f->picOP));
    QVERIFY(story(h) != before);
    key(h, Qt::Key_F9);
    QCOMPARE(keeper(h).noticeText(), text("quick.loaded"));
    QVERIFY(!shown(h.f->picOP));
    QVERIFY(story(h) == before);
    QCOMPARE(h.st().gSTEP, step);
    QCOMPARE(h.st().gBGMNO, track);
    QCOMPARE(h.sound.mode(), SoundDevice::Mode::Playing);
    QVERIFY(h.sound.file.endsWith(QStringLiteral("%1.wav").arg(track, 3, 10, QLatin1Char('0'))));
    // The story goes on from there as it did before.
    h.clickStory();
    QCOMPARE(line(h), next);
    // The key guide names the keys.
    QString guide;
    for (const Comforts::KeyRow& row : h.f->comforts->keyGuide())
        for (int k : row.keys) guide += h.f->comforts->keyName(k) + QLatin1Char(' ');
    for (const char* name : {"F5", "F9", "←", "Backspace"}) QVERIFY2(guide.contains(QString::fromUtf8(name)), name);
    // The menu item does the same as the key.
    keeper(h).actionQuickLoad()->trigger();
    QCOMPARE(h.st().gSTEP, step);
    QVERIFY(story(h) == before);
}

// Every place of the opening where the game waits for a click, cards and
// full-screen pictures among them: a quick load after the next click, and a
// rollback of that click, put back the same pixels, and the story goes on.
void TestProgress::everyStepOfTheOpeningComesBack() {
    Harness h(PictureFiles::Decoded);
    h.start();
    h.click(TitleOf(*h.f).comSTART);
    auto scene = [&h] {
        QImage out = story(h);
        if (shown(h.f->picTITLE)) out = h.f->picTITLE->grab().toImage().convertToFormat(QImage::Format_RGB32);
        return out;
    };
    int places = 0;
    int rolledBack = 0;
    while (h.st().gMODE == Mode::Story && places < 1000) {
        if (h.f->timWAIT->isEnabled()) {
            h.clock.advance(1600);
            continue;
        }
        const QImage before = scene();
        const QString shownLine = line(h);
        const bool card = shown(h.f->picTITLE);
        key(h, Qt::Key_F5);
        QCOMPARE(keeper(h).noticeText(), text("quick.saved"));
        h.clickStory();
        if (h.st().gMODE != Mode::Story) break;
        if (!card && keeper(h).rollbackDepth() == 1) {
            key(h, Qt::Key_Left);
            QVERIFY2(scene() == before, qPrintable(QStringLiteral("rollback at step %1").arg(h.st().gSTEP)));
            ++rolledBack;
            h.clickStory();
        }
        h.clock.advance(1600);  // a card that came up has opened again
        key(h, Qt::Key_F9);
        QVERIFY2(scene() == before, qPrintable(QStringLiteral("quick load at step %1").arg(h.st().gSTEP)));
        QCOMPARE(line(h), shownLine);
        QCOMPARE(shown(h.f->picTITLE), card);
        h.clickStory();
        ++places;
    }
    QVERIFY(places > 20);
    QVERIFY(rolledBack > 10);
    QCOMPARE(int(h.st().gMODE), int(Mode::Map));
}

void TestProgress::theMapComesBackWithItsPlan() {
    Harness h(PictureFiles::Decoded);
    h.start();
    h.click(TitleOf(*h.f).comSTART);
    QVERIFY(h.storyUntil([&] { return h.st().gMODE == Mode::Map; }));
    auto map = [&h] { return h.f->picTYOUSA->grab().toImage().convertToFormat(QImage::Format_RGB32); };
    for (int k : {Qt::Key_1, Qt::Key_3, Qt::Key_2}) key(h, k);
    const QImage before = map();
    key(h, Qt::Key_F5);
    for (int k : {Qt::Key_4, Qt::Key_5}) key(h, k);
    QVERIFY(map() != before);
    key(h, Qt::Key_F9);
    QVERIFY(map() == before);
    QCOMPARE(int(h.st().gDAYNO), 4);
    // The week goes on from there with the places chosen before the save.
    for (int k : {Qt::Key_6, Qt::Key_6, Qt::Key_Y}) key(h, k);
    QCOMPARE(int(h.st().gMODE), int(Mode::Deduction));
    QCOMPARE((std::array<int, 5>{h.st().gDAYSPOT[1], h.st().gDAYSPOT[2], h.st().gDAYSPOT[3], h.st().gDAYSPOT[4],
                                 h.st().gDAYSPOT[5]}),
             (std::array<int, 5>{1, 3, 2, 6, 6}));
}

void TestProgress::theDeductionAndTheRiddleComeBack_data() {
    QTest::addColumn<QList<int>>("keys");  // on the deduction screen after the week
    QTest::addColumn<int>("then");         // the key pressed after the save and after the load
    QTest::addColumn<bool>("resume");      // kept by a close and continued, not a quick save
    const int questions = int(GameContent().cases.find(0)->questions.size());
    QList<int> allAnswered{Qt::Key_4};
    for (int q = 0; q < questions; ++q) allAnswered << (q % 2 ? Qt::Key_2 : Qt::Key_1);
    QTest::newRow("briefing open") << QList<int>{Qt::Key_1} << int(Qt::Key_2) << false;
    QTest::newRow("hints open") << QList<int>{Qt::Key_2} << int(Qt::Key_1) << false;
    QTest::newRow("mid-talk") << QList<int>{Qt::Key_5, Qt::Key_Return} << int(Qt::Key_Return) << false;
    QTest::newRow("mid-talk on the page") << QList<int>{Qt::Key_2, Qt::Key_5} << int(Qt::Key_Escape) << false;
    QTest::newRow("first topic talked through") << QList<int>{Qt::Key_5, Qt::Key_Return, Qt::Key_Return} << int(Qt::Key_5)
                                                << false;
    QTest::newRow("riddle, question 2") << QList<int>{Qt::Key_4, Qt::Key_3} << int(Qt::Key_2) << false;
    QTest::newRow("riddle, confirmation") << allAnswered << int(Qt::Key_1) << false;
    QTest::newRow("riddle, confirmation, resumed") << allAnswered << int(Qt::Key_1) << true;
}

// The deduction screen and the riddle come back as they were, pixel for
// pixel, and go on as they would have: the next talk line, the page closed,
// the same verdict on the same answers.
void TestProgress::theDeductionAndTheRiddleComeBack() {
    QFETCH(QList<int>, keys);
    QFETCH(int, then);
    QFETCH(bool, resume);
    Harness h(PictureFiles::Decoded);
    h.start();
    toDeduction(h);
    for (int k : keys) key(h, k);
    // The screen showing, and what decides where it goes next.
    auto screen = [&h] {
        h.clock.advance(ProgressKeeper::kNoticeMs);
        return h.f->router.current()->panel()->grab().toImage().convertToFormat(QImage::Format_RGB32);
    };
    auto state = [&h] {
        const GameState& st = h.st();
        QList<int> out{st.gMODE, st.gCASE, st.gSTEP, st.gTALKING, st.gTALKTOPIC, st.gTALKLINE, st.gQUESTION, st.gBGMNO};
        for (int q = 1; q <= 10; ++q) out << st.gANSWERNO[size_t(q)];
        return out;
    };
    const QImage before = screen();
    const QList<int> kept = state();
    QImage after;
    QList<int> afterState;
    if (!resume) {
        key(h, Qt::Key_F5);
        key(h, then);
        after = screen();
        afterState = state();
        QVERIFY(after != before);
        // Over what was done since, in the same window.
        key(h, Qt::Key_F9);
        QVERIFY(screen() == before);
        QCOMPARE(state(), kept);
    }

    restart(h);
    QVERIFY(shown(h.f->picOP));
    key(h, resume ? Qt::Key_C : Qt::Key_F9);
    QCOMPARE(h.dialogs.informed.size(), 0);
    QVERIFY(screen() == before);
    QCOMPARE(state(), kept);
    key(h, then);
    if (!resume) {
        QVERIFY(screen() == after);
        QCOMPARE(state(), afterState);
    }
}

void TestProgress::brokenRiddleSnapshotsAreRefused_data() {
    QTest::addColumn<QByteArray>("from");
    QTest::addColumn<QByteArray>("to");
    QTest::newRow("answer after the question") << QByteArray("riddle 3 1 2 0") << QByteArray("riddle 3 1 2 1");
    QTest::newRow("question before left open") << QByteArray("riddle 3 1 2") << QByteArray("riddle 3 1 0");
    QTest::newRow("answer 5") << QByteArray("riddle 3 1 2") << QByteArray("riddle 3 5 2");
    QTest::newRow("past the confirmation") << QByteArray("riddle 3 1 2 0 0 0 0")
                                           << QByteArray("riddle 7 1 2 1 1 1 1");
    QTest::newRow("riddle in version 1") << QByteArray("oxtquandrel-scene 2") << QByteArray("oxtquandrel-scene 1");
    QTest::newRow("version 3") << QByteArray("oxtquandrel-scene 2") << QByteArray("oxtquandrel-scene 3");
    QTest::newRow("riddle on the map") << QByteArray(",0,3,0\r\nscreen") << QByteArray(",0,2,0\r\nscreen");
    QTest::newRow("no such page") << QByteArray("deduction none") << QByteArray("deduction notes");
    QTest::newRow("talk line without a talk") << QByteArray("deduction none 0 0 0") << QByteArray("deduction none 0 0 1");
}

// Whatever would put the riddle where play cannot take it is refused with a
// message, and the riddle stays as it is.
void TestProgress::brokenRiddleSnapshotsAreRefused() {
    QFETCH(QByteArray, from);
    QFETCH(QByteArray, to);
    Harness h;
    h.start();
    toDeduction(h);
    for (int k : {Qt::Key_4, Qt::Key_1, Qt::Key_2}) key(h, k);
    key(h, Qt::Key_F5);
    QFile file(quickFile(h));
    QVERIFY(file.open(QIODevice::ReadOnly));
    QByteArray bad = file.readAll();
    file.close();
    QVERIFY(bad.contains(from));
    bad.replace(bad.indexOf(from), from.size(), to);
    QVERIFY(file.open(QIODevice::WriteOnly | QIODevice::Truncate));
    file.write(bad);
    file.close();

    key(h, Qt::Key_F9);
    QCOMPARE(h.dialogs.informed.size(), 1);
    QVERIFY(h.dialogs.informed.first().contains(text("quick.refused")));
    QCOMPARE(int(h.st().gQUESTION), 3);
    QCOMPARE(int(h.st().gANSWERNO[1]), 1);
    QCOMPARE(int(h.st().gANSWERNO[2]), 2);
    QVERIFY(shown(h.f->picRIDDLE));
}

void TestProgress::everyCloseKeepsTheGameForTheNextStart_data() {
    QTest::addColumn<QString>("how");
    QTest::newRow("title bar, Alt+F4") << "window manager";
    QTest::newRow("the window closed") << "close";
    QTest::newRow("menu quit") << "quit";
    QTest::newRow("Ctrl+Q") << "Ctrl+Q";
    QTest::newRow("SIGTERM") << "SIGTERM";
    QTest::newRow("logout") << "logout";
    QTest::newRow("the application's end") << "aboutToQuit";
}

// Each way the game ends keeps the game in progress, the line shown and its
// music, for the next start. Nothing else closes the window afterwards: the
// window just goes, as the process would.
void TestProgress::everyCloseKeepsTheGameForTheNextStart() {
    QFETCH(QString, how);
    Harness h;
    h.services->endProgram = [] {};
    h.start();
    QStringList entries;
    for (GameLabel* l : TitleOf(*h.f).entries()) entries << l->caption();
    QVERIFY(!keeper(h).actionResume()->isEnabled());
    QVERIFY(!shown(keeper(h).resumeLine()));
    playLines(h, 3);
    const QString shownLine = line(h);
    const qint16 step = h.st().gSTEP;
    const quint8 track = h.st().gBGMNO;
    QCOMPARE(h.sound.mode(), SoundDevice::Mode::Playing);
    if (how == QLatin1String("window manager")) {
        QVERIFY(h.f->windowHandle()->close());
    } else if (how == QLatin1String("close")) {
        QVERIFY(h.f->close());
    } else if (how == QLatin1String("quit")) {
        h.dialogs.answers = {true};
        h.f->menuSV->trigger();
    } else if (how == QLatin1String("Ctrl+Q")) {
        h.dialogs.answers = {true};
        QCoreApplication::processEvents();  // the window becomes the active one, where the shortcut works
        QTest::keyClick(h.f->comforts->host(), Qt::Key_Q, Qt::ControlModifier);
        QCOMPARE(h.dialogs.asked.size(), 1);
    } else if (how == QLatin1String("SIGTERM")) {
        EndSignals ends;
        static_cast<GameWindow&>(*h.f).closeOnEndSignals(ends);
        QCOMPARE(::kill(::getpid(), SIGTERM), 0);
        const QDeadlineTimer deadline(10000);
        while (h.f->isVisible() && !deadline.hasExpired())
            QCoreApplication::processEvents(QEventLoop::AllEvents | QEventLoop::WaitForMoreEvents, 50);
        QVERIFY(!h.f->isVisible());
    } else if (how == QLatin1String("logout")) {
        QGuiApplicationPrivate::instance()->commitData();
    } else {
        QVERIFY(QMetaObject::invokeMethod(qApp, "aboutToQuit"));
    }
    QVERIFY(h.dialogs.informed.isEmpty());
    h.f.reset();
    h.start();

    // Offered beside the title's own entries, which are as they were.
    QVERIFY(shown(h.f->picOP));
    QVERIFY(shown(keeper(h).resumeLine()));
    QVERIFY(keeper(h).actionResume()->isEnabled());
    QStringList now;
    for (GameLabel* l : TitleOf(*h.f).entries()) now << l->caption();
    QCOMPARE(now, entries);
    key(h, Qt::Key_C);
    QVERIFY(!shown(h.f->picOP));
    QCOMPARE(line(h), shownLine);
    QCOMPARE(h.st().gSTEP, step);
    QCOMPARE(h.st().gBGMNO, track);
    QCOMPARE(h.sound.mode(), SoundDevice::Mode::Playing);
    QVERIFY(h.sound.file.endsWith(QStringLiteral("%1.wav").arg(track, 3, 10, QLatin1Char('0'))));
    QCOMPARE(keeper(h).noticeText(), text("resume.resumed"));
    QVERIFY(!keeper(h).actionResume()->isEnabled());
    // Lines read after it can be taken back to it.
    h.clickStory();
    QVERIFY(line(h) != shownLine);
    key(h, Qt::Key_Left);
    QCOMPARE(line(h), shownLine);
}

// Killed (SIGKILL, a power cut): the next start offers the game as it was at
// its last card, kept a moment after the card came up. The file is written
// only when the game changed.
void TestProgress::aKilledGameGoesOnFromItsLastCard() {
    Harness h;
    h.start();
    const int status = InChild(RLIM_INFINITY, [&h] {
        h.click(TitleOf(*h.f).comSTART);
        const bool card = h.storyUntil([&h] {
            return shown(h.f->picTITLE) && !h.f->timWAIT->isEnabled() && !CardOf(*h.f).lblTITLE->caption().isEmpty();
        });
        h.clock.advance(ProgressKeeper::kKeepDelayMs);
        const QByteArray kept = QFile::encodeName(ResumeFileIn(h.workDir.path()));
        struct stat first {}, again {};
        if (!card || ::stat(kept.constData(), &first) != 0) return false;
        keeper(h).keepForResume();
        if (::stat(kept.constData(), &again) != 0 || again.st_ino != first.st_ino) return false;
        ::kill(::getpid(), SIGKILL);
        return false;
    });
    QCOMPARE(status, 128 + SIGKILL);
    h.f.reset();
    h.start();
    QVERIFY(keeper(h).resumeOffered());
    key(h, Qt::Key_C);
    QVERIFY(shown(h.f->picTITLE));
    QVERIFY(!CardOf(*h.f).lblTITLE->caption().isEmpty());
    QCOMPARE(int(h.st().gMODE), int(Mode::Story));
}

void TestProgress::aFullDiskAtTheCloseOffersNoOlderGame_data() {
    QTest::addColumn<bool>("keptBefore");  // this game was kept at its last card
    QTest::addColumn<QString>("told");
    QTest::newRow("a game kept at an earlier start") << false << "resume.writeFailed";
    QTest::newRow("this game, kept at its last card") << true << "resume.writeFailedEarlier";
}

// On a full disk the game in progress cannot be kept at the close. The next
// start never offers an older game in its place: a game kept at an earlier
// start is removed, and the box says the next start is at the title; this
// game as kept at its last card stays, and the box says so. Either box comes
// once, however many ways the end comes by.
void TestProgress::aFullDiskAtTheCloseOffersNoOlderGame() {
    QFETCH(bool, keptBefore);
    QFETCH(QString, told);
    Harness h;
    h.start();
    playLines(h, 2);
    const QString path = ResumeFileIn(h.workDir.path());
    h.f.reset();
    h.start();  // the game above is offered; a new one is played
    QVERIFY(keeper(h).resumeOffered());
    h.click(TitleOf(*h.f).comSTART);
    QByteArray atCard;
    if (keptBefore) {
        QVERIFY(h.storyUntil([&h] { return shown(h.f->picTITLE) && !h.f->timWAIT->isEnabled(); }));
        QVERIFY(h.storyUntil([&h] { return storyWaits(h); }));
        QFile file(path);
        QVERIFY(file.open(QIODevice::ReadOnly));
        atCard = file.readAll();
        h.clickStory();
    }
    const int status = InChild(16, [&h, &told] {
        h.f->close();
        QMetaObject::invokeMethod(qApp, "aboutToQuit");
        return h.dialogs.informed.count(h.f->text(told.toLatin1().constData())) == 1;
    });
    QVERIFY2(status == 0, "the box says what the next start offers, once");
    QCOMPARE(QFileInfo::exists(path), keptBefore);
    if (keptBefore) {
        QFile file(path);
        QVERIFY(file.open(QIODevice::ReadOnly));
        QCOMPARE(file.readAll(), atCard);
    }
}

void TestProgress::noGameInProgressLeavesNoOffer() {
    Harness h;
    h.start();
    playLines(h, 2);
    restart(h);
    QVERIFY(keeper(h).actionResume()->isEnabled());
    // Not taken up: offered again at the next start.
    restart(h);
    QVERIFY(keeper(h).resumeOffered());
    // A game left for the title: nothing to continue at the next start.
    h.click(TitleOf(*h.f).comSTART);
    QVERIFY(!keeper(h).resumeOffered());
    h.dialogs.answers = {true};
    h.f->menuTITLE->trigger();
    restart(h);
    QVERIFY(!keeper(h).resumeOffered());
    QVERIFY(!shown(keeper(h).resumeLine()));
    key(h, Qt::Key_C);
    QVERIFY(shown(h.f->picOP));
}

// Refused with a notice, nothing else done: on the title there is nothing to
// keep, a card coming up and the week playing back run by themselves.
void TestProgress::quickCommandsWaitOutTimedSequences() {
    Harness h;
    h.start();
    key(h, Qt::Key_F5);
    QCOMPARE(keeper(h).noticeText(), text("quick.nothingToSave"));
    key(h, Qt::Key_F9);
    QCOMPARE(keeper(h).noticeText(), text("quick.none"));
    QVERIFY(!QFile::exists(quickFile(h)));

    h.click(TitleOf(*h.f).comSTART);
    QVERIFY(h.storyUntil([&] { return h.st().gMODE == Mode::Map; }));
    key(h, Qt::Key_F5);  // on the map
    QCOMPARE(keeper(h).noticeText(), text("quick.saved"));
    // Plan the week and let it run: while it plays back, F5 and F9 are refused.
    for (int day = 0; day < 5; ++day) key(h, Qt::Key_1);
    key(h, Qt::Key_Y);
    QVERIFY(h.f->tim[1]->isEnabled());
    const QByteArray before = [&] {
        QFile file(quickFile(h));
        return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
    }();
    const int mode = h.st().gMODE;
    key(h, Qt::Key_F5);
    QCOMPARE(keeper(h).noticeText(), text("quick.busy"));
    key(h, Qt::Key_F9);
    QCOMPARE(keeper(h).noticeText(), text("quick.busy"));
    QCOMPARE(int(h.st().gMODE), mode);
    QFile file(quickFile(h));
    QVERIFY(file.open(QIODevice::ReadOnly));
    QCOMPARE(file.readAll(), before);
    QVERIFY(h.f->tim[1]->isEnabled() || h.f->tim[2]->isEnabled());
    // Loaded back on the map when the week has run.
    h.clock.advance(60000);
    key(h, Qt::Key_F9);
    QCOMPARE(int(h.st().gMODE), int(Mode::Map));
    QVERIFY(shown(h.f->picTYOUSA));
}

void TestProgress::brokenSnapshotsAreRefused_data() {
    QTest::addColumn<QByteArray>("from");
    QTest::addColumn<QByteArray>("to");
    QTest::newRow("version") << QByteArray("oxtquandrel-scene 1") << QByteArray("oxtquandrel-scene 2");
    QTest::newRow("record") << QByteArray("record 0,") << QByteArray("record x,");
    QTest::newRow("step") << QByteArray("\r\nstep ") << QByteArray("\r\nstep 99999");
    QTest::newRow("picture outside") << QByteArray("parts/window.asf") << QByteArray("../../etc/passwd");
    QTest::newRow("caption not encoded") << QByteArray("\r\ncard 0 ") << QByteArray("\r\ncard 0 a b");
    QTest::newRow("line missing") << QByteArray("endstep 0\r\n") << QByteArray();
    QTest::newRow("plan with a gap") << QByteArray("plan 0 0") << QByteArray("plan 0 2");
    QTest::newRow("no CR LF") << QByteArray("\r\n") << QByteArray("\n");
    QTest::newRow("other story") << QByteArray("script ") << QByteArray("script x");
    QTest::newRow("story on the map") << QByteArray(",0,1,0\r\nscreen") << QByteArray(",0,2,0\r\nscreen");
    QTest::newRow("map in a story") << QByteArray("screen story") << QByteArray("screen record");
}

// A quick save that is broken, or kept for another story, is refused with a
// message; the game goes on untouched and the file is left as it is.
void TestProgress::brokenSnapshotsAreRefused() {
    QFETCH(QByteArray, from);
    QFETCH(QByteArray, to);
    quickLoadRefused([&](QByteArray bad) {
        if (!bad.contains(from)) return QByteArray();
        return bad.replace(bad.indexOf(from), from.size(), to);
    });
}

void TestProgress::unreachableSnapshotsAreRefused_data() {
    QTest::addColumn<QByteArrayList>("lines");  // each in place of the line of its key
    const QByteArray record = "record 0,0,0,0,0,0,0,0,0,0,0,0,0,0,0,0,0,0,0,0,0,0,0,12,";
    QTest::newRow("step past the script") << QByteArrayList{"step 32767"};
    QTest::newRow("step before it") << QByteArrayList{"step -32768"};
    QTest::newRow("the story window hidden") << QByteArrayList{"window 0 0 0 817 601 parts/window.asf"};
    QTest::newRow("the story window moved") << QByteArrayList{"window 1 -4000 0 817 601 parts/window.asf"};
    QTest::newRow("a picture off the scene") << QByteArrayList{"main 1 4000 19 588 387 -"};
    QTest::newRow("the message past the scene's edge") << QByteArrayList{"line 1 210 472 3990 81 x"};
    QTest::newRow("a picture the game does not have") << QByteArrayList{"main 1 18 19 588 387 data/9999.asf"};
    QTest::newRow("a frame of the wrong folder") << QByteArrayList{"window 1 0 0 817 601 parts/ed01.asf"};
    QTest::newRow("slides counted in a story") << QByteArrayList{"endstep 99"};
    QTest::newRow("a plan in a story") << QByteArrayList{"plan 1 0 0 0 0"};
    QTest::newRow("the map of the empty-slot mark") << QByteArrayList{record + "20,0,2,0", "screen record"};
    QTest::newRow("the map of an ending") << QByteArrayList{record + "13,0,2,0", "screen record"};
    QTest::newRow("an epilogue the case does not have") << QByteArrayList{record + "7,0,6,0", "script -"};
}

// Snapshots of the right form that play cannot bring about are refused as
// well: nothing leaves the player on a scene where clicks do nothing.
void TestProgress::unreachableSnapshotsAreRefused() {
    QFETCH(QByteArrayList, lines);
    quickLoadRefused([&](const QByteArray& good) {
        QByteArrayList out = good.split('\n');
        for (const QByteArray& line : lines) {
            const QByteArray key = line.left(line.indexOf(' ') + 1);
            auto it = std::find_if(out.begin(), out.end(), [&](const QByteArray& l) { return l.startsWith(key); });
            if (it == out.end()) return QByteArray();
            *it = line + '\r';
        }
        return out.join('\n');
    });
}

// A quick save of the second line of a new game, changed by `edit` (an empty
// result: the change did not apply), refused by F9 after one more click.
void TestProgress::quickLoadRefused(const std::function<QByteArray(QByteArray)>& edit) {
    Harness h;
    h.start();
    playLines(h, 2);
    key(h, Qt::Key_F5);
    QFile file(quickFile(h));
    QVERIFY(file.open(QIODevice::ReadOnly));
    const QByteArray good = file.readAll();
    file.close();
    QVERIFY(SceneSnapshot::parse(good).has_value());
    QCOMPARE(SceneSnapshot::parse(good)->toText(), good);
    const QByteArray bad = edit(good);
    QVERIFY(!bad.isEmpty());
    QVERIFY(bad != good);
    QVERIFY(file.open(QIODevice::WriteOnly | QIODevice::Truncate));
    file.write(bad);
    file.close();

    h.clickStory();
    const QImage before = story(h);
    const qint16 step = h.st().gSTEP;
    key(h, Qt::Key_F9);
    QCOMPARE(h.dialogs.informed.size(), 1);
    QVERIFY(h.dialogs.informed.first().contains(text("quick.refused")));
    QCOMPARE(h.st().gSTEP, step);
    QVERIFY(story(h) == before);
    QVERIFY(file.open(QIODevice::ReadOnly));
    QCOMPARE(file.readAll(), bad);
}

void TestProgress::rollbackOfThreeLinesShowsTheEarlierPixels() {
    Harness h(PictureFiles::Decoded);
    h.start();
    playLines(h, 3);
    const QImage before = story(h);
    const QString earlier = line(h);
    const qint16 step = h.st().gSTEP;
    const quint8 track = h.st().gBGMNO;
    QStringList next;
    for (int i = 0; i < 3; ++i) {
        h.clickStory();
        next << line(h);
    }
    QVERIFY(storyWaits(h));
    QVERIFY(story(h) != before);
    const qint64 backlogBefore = h.f->comforts->backlog()->added();
    for (int k : {Qt::Key_Left, Qt::Key_Backspace, Qt::Key_Left}) key(h, k);
    QVERIFY(story(h) == before);
    QCOMPARE(line(h), earlier);
    QCOMPARE(h.st().gSTEP, step);
    QCOMPARE(h.st().gBGMNO, track);
    // The lines taken back leave the history of lines too.
    QCOMPARE(h.f->comforts->backlog()->added(), backlogBefore - 3);
    // Played again, the scene goes the same way.
    for (int i = 0; i < 3; ++i) {
        h.clickStory();
        QCOMPARE(line(h), next[i]);
    }
}

void TestProgress::backlogLineTakesTheSceneBack() {
    Harness h;
    h.start();
    playLines(h, 2);
    const QString earlier = line(h);
    const qint16 step = h.st().gSTEP;
    for (int i = 0; i < 3; ++i) h.clickStory();
    BacklogPanel* backlog = h.f->comforts->backlog();
    const qint64 target = backlog->added() - 4;  // the line shown before the three clicks
    key(h, Qt::Key_PageUp);
    QVERIFY(shown(backlog));
    int y = 0;
    while (y < 600 && backlog->lineAt(QPointF(400, y)) != target) ++y;
    QVERIFY(y < 600);
    QVERIFY(backlog->returnable(target));
    QVERIFY(!backlog->returnable(backlog->added() - 1));  // the line on screen now
    QTest::mouseClick(backlog, Qt::LeftButton, {}, QPoint(400, y));
    QVERIFY(!shown(backlog));
    QCOMPARE(line(h), earlier);
    QCOMPARE(h.st().gSTEP, step);
    QCOMPARE(backlog->added(), target + 1);
}

void TestProgress::rollbackNeverCrossesACardOrASave() {
    Harness h;
    h.start();
    playLines(h, 1);  // the game's first line: nothing before it
    QCOMPARE(keeper(h).rollbackDepth(), 0);
    const QString first = line(h);
    key(h, Qt::Key_Left);
    QCOMPARE(line(h), first);
    QCOMPARE(keeper(h).noticeText(), text("rollback.none"));
    h.clickStory();
    h.clickStory();
    QCOMPARE(keeper(h).rollbackDepth(), 2);
    key(h, Qt::Key_F5);
    QCOMPARE(keeper(h).rollbackDepth(), 0);
    const QString saved = line(h);
    key(h, Qt::Key_Backspace);
    QCOMPARE(line(h), saved);
    h.clickStory();
    key(h, Qt::Key_F9);
    QCOMPARE(keeper(h).rollbackDepth(), 0);
    key(h, Qt::Key_Left);
    QCOMPARE(line(h), saved);

    // Past a card, the first line after it is as far back as it goes.
    QVERIFY(h.storyUntil([&] { return shown(h.f->picTITLE); }));
    key(h, Qt::Key_Left);
    QVERIFY(shown(h.f->picTITLE));
    QVERIFY(h.storyUntil([&] { return storyWaits(h); }));
    QCOMPARE(keeper(h).rollbackDepth(), 0);
    const QString afterCard = line(h);
    key(h, Qt::Key_Left);
    QCOMPARE(line(h), afterCard);
    QVERIFY(storyWaits(h));
}

void TestProgress::slotSavesAndLoadsAreNoticed() {
    Harness h;
    h.start();
    playLines(h, 2);
    h.clickStory();
    // Refused: no notice, and the lines can still be taken back.
    const int depth = keeper(h).rollbackDepth();
    QVERIFY(depth > 0);
    h.dialogs.answers = {false};
    h.f->menuSAV[1]->trigger();
    QVERIFY(!keeper(h).noticeShown());
    QCOMPARE(keeper(h).rollbackDepth(), depth);
    h.dialogs.answers = {true};
    h.f->menuSAV[2]->trigger();
    QCOMPARE(keeper(h).rollbackDepth(), 0);
    QCOMPARE(keeper(h).noticeText(), QStringLiteral("データ２に記録しました"));
    QVERIFY(keeper(h).noticeShown());
    h.clock.advance(ProgressKeeper::kNoticeMs - 100);
    QVERIFY(keeper(h).noticeShown());
    h.clock.advance(100);
    QVERIFY(!keeper(h).noticeShown());
    // The captions the slots give the menu items stay as they are.
    QCOMPARE(h.f->menuSAV[2]->text(), h.f->menuLOADn[2]->text());
    h.dialogs.answers = {true};
    h.f->menuLOADn[2]->trigger();
    QCOMPARE(keeper(h).noticeText(), QStringLiteral("データ２を読み込みました"));
    // From the title's entry.
    h.dialogs.answers = {true};
    h.f->menuTITLE->trigger();
    h.click(TitleOf(*h.f).comLOAD2);
    QCOMPARE(keeper(h).noticeText(), QStringLiteral("データ２を読み込みました"));
}

QTEST_MAIN(TestProgress)
#include "tst_progress.moc"
