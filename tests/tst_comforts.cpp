// Keys and wheel, the click-wait marker, the backlog, skip and auto, the
// scaled scene, full screen and the volume, on the real window and manual clock.
#include "Harness.h"

#include "comfort/Backlog.h"
#include "comfort/Comforts.h"
#include "comfort/UserSettings.h"
#include "comfort/GameView.h"
#include "comfort/ReadSteps.h"
#include "comfort/SceneHost.h"
#include "content/CaseBook.h"
#include "deduction/Deduction.h"
#include "deduction/Riddle.h"
#include "investigation/Map.h"
#include "platform/Widgets.h"
#include "scenario/TitleCard.h"
#include "title/OpeningMenu.h"

#include <QAction>
#include <QApplication>
#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QMenuBar>
#include <QMessageBox>
#include <QPushButton>
#include <QSettings>
#include <QTest>
#include <QTimer>
#include <QWheelEvent>
#include <functional>

namespace {

Comforts& comforts(Harness& h) { return *h.f->comforts; }
SceneHost* host(Harness& h) { return comforts(h).host(); }

// Where the game takes keys: the scaling view while the window is scaled,
// else the scene's holder.
QWidget* keyTarget(Harness& h) {
    return host(h)->scaled() ? static_cast<QWidget*>(comforts(h).view()) : host(h);
}

// Where a pointer event at a point of the scene's holder arrives, as the
// window would deliver it: the view's viewport while scaled, else the scene's
// own widget under the pointer.
QWidget* pointerTarget(Harness& h, QPoint at, QPoint* local) {
    if (host(h)->scaled()) {
        *local = at;
        return comforts(h).view()->viewport();
    }
    QWidget* w = h.f->scene->childAt(at);
    if (!w) w = h.f->scene;
    *local = w->mapFrom(host(h), at);
    return w;
}

void key(Harness& h, int k, Qt::KeyboardModifiers mods = {}) { QTest::keyClick(keyTarget(h), Qt::Key(k), mods); }

void click(Harness& h, Qt::MouseButton button, QPoint at) {
    QPoint local;
    QWidget* w = pointerTarget(h, at, &local);
    QTest::mouseClick(w, button, {}, local);
}

void wheel(Harness& h, int angle) {
    QPoint local;
    QWidget* w = pointerTarget(h, QPoint(host(h)->width() / 2, host(h)->height() / 2), &local);
    QWheelEvent e(QPointF(local), w->mapToGlobal(QPointF(local)), QPoint(), QPoint(0, angle), Qt::NoButton,
                  Qt::NoModifier, Qt::NoScrollPhase, false);
    QCoreApplication::sendEvent(w, &e);
}

// The pointer moved over the scene, without buttons. (QTest moves the real
// cursor, which stays on the test platform's small screen.)
void hover(Harness& h, QPoint at) {
    QPoint local;
    QWidget* w = pointerTarget(h, at, &local);
    QMouseEvent e(QEvent::MouseMove, QPointF(local), w->mapToGlobal(QPointF(local)), Qt::NoButton, Qt::NoButton,
                  Qt::NoModifier);
    QCoreApplication::sendEvent(w, &e);
}

// Where a scene point lies in the view, worked out from the window size alone:
// the scene scaled as large as fits with its aspect kept, centred between bars.
QPoint viewPoint(Harness& h, QPointF scene) {
    const QSize area = host(h)->size();
    const double s = qMin(area.width() / 800.0, area.height() / 600.0);
    const QPointF origin((area.width() - 800 * s) / 2, (area.height() - 600 * s) / 2);
    return (origin + scene * s).toPoint();
}

QString topPanel(Harness& h) {
    const std::pair<const char*, QWidget*> panels[] = {
        {"gallery", h.f->picOMAKE}, {"title", h.f->picOP},   {"card", h.f->picTITLE}, {"deduction", h.f->picSUIRI},
        {"ending", h.f->picEND},    {"riddle", h.f->picRIDDLE}, {"story", h.f->winOPEN}, {"map", h.f->picTYOUSA}};
    for (const auto& [name, panel] : panels)
        if (shown(panel)) return QString::fromLatin1(name);
    return QString();
}

// What the player can see and what the next click will do.
QString snapshot(Harness& h) {
    const GameState& s = h.st();
    return QStringLiteral("%1 case %2 mode %3 step %4 lock %5 week %6 day %7 shown %8 q %9 | ")
               .arg(topPanel(h)).arg(s.gCASE).arg(s.gMODE).arg(s.gSTEP).arg(s.gCLICKLOCK).arg(s.gWEEKNO)
               .arg(s.gDAYNO).arg(s.gRESULTSHOWN).arg(s.gQUESTION) +
           h.f->lblMAIN[0]->caption() + QStringLiteral(" | ") + h.f->lblMAIN[1]->caption() +
           QStringLiteral(" | ") + CardOf(*h.f).lblTITLE->caption() + QStringLiteral(" | ") +
           RiddleOf(*h.f).lblSITUMON->caption() +
           QStringLiteral(" | frame %1").arg(shown(h.f->imgMSSG[0]));
}

QString timers(Harness& h) {
    QString out = QStringLiteral("wait %1 end %2 bgm %3/%4")
                      .arg(h.f->timWAIT->isEnabled()).arg(h.f->timENDING->isEnabled())
                      .arg(h.f->timBGM->isEnabled()).arg(h.f->timBGM->interval());
    for (int k = 1; k <= 5; ++k) out += QStringLiteral(" t%1 %2").arg(k).arg(h.f->tim[k]->isEnabled());
    return out;
}

// One way of giving each of the player's inputs.
struct Inputs {
    std::function<void(Harness&)> start;            // "-- ロードせずに始める --"
    std::function<void(Harness&, int)> advance;     // the n-th story or deduction click
    std::function<void(Harness&, int)> spot;        // a place on the map, 0..5
    std::function<void(Harness&)> confirm;          // YES on the plan box
    std::function<void(Harness&, int)> answer;      // a riddle answer, 0..3
    std::function<void(Harness&, int)> command;     // the deduction screen's bar, 0..4 from the top
};

void clickOn(Harness& h, QWidget* w) {
    const QPoint c = w->mapTo(h.f->scene, w->rect().center());
    h.clickAt(c.x(), c.y());
}

const Inputs kClicks{
    [](Harness& h) { h.click(TitleOf(*h.f).comSTART); },
    [](Harness& h, int) {
        if (shown(h.f->picSUIRI)) h.clickAt(400, 300);
        else h.clickStory();
    },
    [](Harness& h, int i) { clickOn(h, MapOf(*h.f).imgSPOT[static_cast<size_t>(i)]); },
    [](Harness& h) { clickOn(h, MapOf(*h.f).comKAKUNINYES); },
    [](Harness& h, int i) { clickOn(h, RiddleOf(*h.f).lblANS[static_cast<size_t>(i)]); },
    [](Harness& h, int i) {
        const DeductionScreen& d = DeductionOf(*h.f);
        GameImage* const bar[] = {d.comABOUT, d.comHINT, d.comNEXT, d.comSUIRI, d.comTALK};
        clickOn(h, bar[i]);
    },
};

const Inputs kKeys{
    [](Harness& h) {
        for (int i = 0; i < 4; ++i) key(h, Qt::Key_Down);   // to "-- ロードせずに始める --"
        key(h, Qt::Key_Return);
    },
    [](Harness& h, int n) {
        switch (n % 5) {
        case 0: key(h, Qt::Key_Return); break;
        case 1: key(h, Qt::Key_Space); break;
        case 2: key(h, Qt::Key_Right); break;
        case 3: key(h, Qt::Key_PageDown); break;
        default: wheel(h, -120); break;
        }
    },
    [](Harness& h, int i) { key(h, Qt::Key_1 + i); },
    [](Harness& h) { key(h, Qt::Key_Y); },
    [](Harness& h, int i) { key(h, Qt::Key_1 + i); },
    [](Harness& h, int i) { key(h, Qt::Key_1 + i); },
};

// The case 0 opening to the map, a week, and the riddle, recording the state
// after every input. Inputs during a card's lock are given too (and ignored).
QStringList play(Harness& h, const Inputs& in) {
    QStringList states;
    in.start(h);
    states << snapshot(h);
    int n = 0;
    while (h.st().gMODE == 1 && n < 400) {
        in.advance(h, n++);
        states << snapshot(h);
        if (h.st().gCLICKLOCK == 2) {
            in.advance(h, n++);
            states << snapshot(h);
            h.clock.advance(1500);
        }
    }
    for (int day = 0; day < 5; ++day) {
        in.spot(h, day % 2 ? 2 : 0);
        states << snapshot(h);
    }
    in.confirm(h);
    states << snapshot(h);
    in.advance(h, n++);   // during the playback: nothing
    states << snapshot(h);
    h.clock.advance(17000);
    for (int i = 0; i < 2; ++i) {   // the acknowledgement, then nothing
        in.advance(h, n++);
        states << snapshot(h);
    }
    clickOn(h, DeductionOf(*h.f).comSUIRI);
    states << snapshot(h);
    for (int q = 0; q < 5 && shown(h.f->picRIDDLE); ++q) {
        in.answer(h, q % 4);
        states << snapshot(h);
    }
    return states;
}

// The deduction screen of case 0 from the start: the briefing and the hints
// opened and closed, the whole talk, another week by NEXT, and the riddle by
// SUIRI, solved and confirmed; the state after every input.
QStringList deduce(Harness& h, const Inputs& in) {
    auto state = [&h] { return snapshot(h) + QStringLiteral(" | notebook %1").arg(shown(DeductionOf(*h.f).lblHINT)); };
    QStringList states;
    auto week = [&] {
        for (int day = 0; day < 5; ++day) in.spot(h, day);
        in.confirm(h);
        h.clock.advance(17000);
        in.advance(h, 0);
        states << state();
    };
    in.start(h);
    for (int n = 0; h.st().gMODE == Mode::Story && n < 400; ++n) {
        in.advance(h, n);
        h.clock.advance(1600);
    }
    week();
    for (int command : {0, 0, 1, 1}) {
        in.command(h, command);
        states << state();
    }
    in.command(h, 4);
    states << state();
    for (int n = 0; h.st().gTALKING == 1 && n < 200; ++n) {
        in.advance(h, n % 4);   // keys only: Return, Space, → and Page Down
        states << state();
    }
    in.command(h, 2);
    states << state();
    week();
    in.command(h, 3);
    states << state();
    const CaseData& c = *GameContent().cases.find(0);
    for (const QList<int>& accepted : c.key) {
        in.answer(h, accepted.first() - 1);
        states << state();
    }
    in.answer(h, 0);   // the answers confirmed
    states << state();
    return states;
}

// Story clicks until n new lines have been shown; returns the lines in order.
QStringList readLines(Harness& h, int n) {
    QStringList lines;
    while (lines.size() < n) {
        const QString before = h.f->lblMAIN[0]->caption();
        h.clickStory();
        if (h.st().gCLICKLOCK == 2) h.clock.advance(1500);
        const QString now = h.f->lblMAIN[0]->caption();
        if (now != before && !now.isEmpty()) lines << now;
    }
    return lines;
}

// The screens the key guide is checked on, reached from a new game.
void reach(Harness& h, const QString& where) {
    h.start();
    if (where == QLatin1String("title")) {
        key(h, Qt::Key_Down);   // an entry chosen, so Return has one to take
        return;
    }
    if (where == QLatin1String("gallery")) {
        h.click(TitleOf(*h.f).comOMAKE);
        return;
    }
    if (where == QLatin1String("ending")) {
        // The shortest ending, played to its last slide.
        h.f->picOP->hide();
        h.st().gCASE = 13;
        h.st().gMODE = Mode::Story;
        h.st().gSTEP = 1;
        for (int i = 0; i < 40 && h.st().gENDSTEP != 8; ++i) {
            h.clickStory();
            h.clock.advance(12000);
        }
        return;
    }
    h.click(TitleOf(*h.f).comSTART);
    h.clickStory();
    if (where == QLatin1String("story")) return;
    if (where == QLatin1String("card")) {
        QVERIFY(h.storyUntil([&] { return shown(h.f->picTITLE); }));
        h.clock.advance(1600);   // the card's lock open
        return;
    }
    QVERIFY(h.storyUntil([&] { return h.st().gMODE == Mode::Map; }));
    if (where == QLatin1String("map")) return;
    for (int day = 0; day < 5; ++day) key(h, Qt::Key_1);
    if (where == QLatin1String("plan")) return;
    key(h, Qt::Key_Y);
    h.clock.advance(17000);
    key(h, Qt::Key_Return);   // the week acknowledged
    if (where == QLatin1String("deduction")) return;
    if (where == QLatin1String("notebook")) {
        key(h, Qt::Key_2);   // the hints' page
        return;
    }
    h.click(DeductionOf(*h.f).comSUIRI);
}

// Everything a key may change: the scene's pixels, the window's state.
QByteArray look(Harness& h) {
    const QImage image = h.f->scene->grab().toImage();
    return QByteArray(reinterpret_cast<const char*>(image.constBits()), image.sizeInBytes()) +
           QByteArray::number(int(h.f->windowState()));
}

// Whether key k, given on screen `where` of a new game, changes anything.
bool keyActs(const QString& where, int k) {
    Harness h;
    reach(h, where);
    const QByteArray before = look(h);
    if (k == Qt::Key_Control) {
        // Held, as it is used; the release ends it.
        QTest::keyPress(keyTarget(h), Qt::Key_Control);
        const bool acted = look(h) != before;
        QTest::keyRelease(keyTarget(h), Qt::Key_Control);
        return acted;
    }
    key(h, k);
    return look(h) != before;
}

} // namespace

class TestComforts : public QObject {
    Q_OBJECT
private slots:
    void keysPlayLikeClicks();
    void deductionByKeysLikeClicks();
    void escapeHidesLikeRightClick();
    void endingByKeysLikeClicks();
    void markerFollowsWaits();
    void backlogLeavesTheGameAlone();
    void backlogKeepsTheNewestLines();
    void skipStopsAtFirstUnreadLine();
    void autoWaitsWithTheLine();
    void clicksStopSkipAndAuto();
    void clickHandlersSeeEachClickOnce_data();
    void clickHandlersSeeEachClickOnce();
    void scaledClicksHitSameControls_data();
    void scaledClicksHitSameControls();
    void defaultSizeIsOneToOne();
    void blinkRepaintsOnlyTheMarker_data();
    void blinkRepaintsOnlyTheMarker();
    void markerSettlesWithoutInput();
    void restingSceneRunsNoTimer_data();
    void restingSceneRunsNoTimer();
    void windowAndVolumeSurviveRestart();
    void windowSizeSurvivesRestartsAfterQuitting();
    void settingsFileText_data();
    void settingsFileText();
    void volumeFromSettings_data();
    void volumeFromSettings();
    void unreadableSettingsAreKept();
    void settingsFolderMadeAtFirstWrite();
    void unchangedSettingsAreNotRewritten();
    void readStepsText_data();
    void readStepsText();
    void largeReadRecord();
    void confirmationBoxKeys_data();
    void confirmationBoxKeys();
    void keyGuideListsWhatKeysDo_data();
    void keyGuideListsWhatKeysDo();
    void keyGuideOpensAndCloses();
    void autoKeyAndSign();
    void skipPassesSeenCardsOnly();
    void hiddenMessageComesBackWithoutGoingOn_data();
    void hiddenMessageComesBackWithoutGoingOn();
    void typedLineShownWholeByAClick();
    void speedsKeptWithTheSettings_data();
    void speedsKeptWithTheSettings();
    void japaneseBoxesAnswerYesNoKeys_data();
    void japaneseBoxesAnswerYesNoKeys();
};

void TestComforts::keysPlayLikeClicks() {
    Harness byClicks;
    byClicks.start();
    Harness byKeys;
    byKeys.start();
    const QStringList clicks = play(byClicks, kClicks);
    const QStringList keys = play(byKeys, kKeys);
    QVERIFY2(clicks.size() > 60, "the opening, a week and the riddle were played");
    QCOMPARE(byClicks.st().gMODE, qint16(3));
    QVERIFY(shown(byClicks.f->picRIDDLE));
    QCOMPARE(keys.size(), clicks.size());
    for (int i = 0; i < clicks.size(); ++i) QCOMPARE(keys[i], clicks[i]);
}

void TestComforts::deductionByKeysLikeClicks() {
    Harness byClicks;
    byClicks.start();
    Harness byKeys;
    byKeys.start();
    const QStringList clicks = deduce(byClicks, kClicks);
    const QStringList keys = deduce(byKeys, kKeys);
    QCOMPARE(byClicks.st().gMODE, qint16(Mode::EpilogueRight));
    QVERIFY2(clicks.size() > 12, "the commands, the talk, a second week and the riddle were played");
    QCOMPARE(keys, clicks);
}

void TestComforts::escapeHidesLikeRightClick() {
    // Esc on every step of the opening does what a right click on the message does.
    Harness byMouse;
    byMouse.start();
    Harness byKeys;
    byKeys.start();
    byMouse.click(TitleOf(*byMouse.f).comSTART);
    byKeys.click(TitleOf(*byKeys.f).comSTART);
    bool hidden = false;
    for (int i = 0; i < 60 && byMouse.st().gMODE == 1; ++i) {
        byMouse.click(byMouse.f->lblMAIN[0], Qt::RightButton);
        key(byKeys, Qt::Key_Escape);
        QCOMPARE(snapshot(byKeys), snapshot(byMouse));
        hidden = hidden || !shown(byKeys.f->imgMSSG[0]);
        byMouse.clickStory();
        byKeys.clickStory();
        byMouse.clock.advance(1600);
        byKeys.clock.advance(1600);
    }
    QVERIFY2(hidden, "the full-screen scenes of the opening let Esc hide the message");
}

void TestComforts::endingByKeysLikeClicks() {
    // The shortest ending, its slideshow and the way back to the title: the
    // same states by clicks and by keys, and the marker only on the last slide.
    auto play = [](Harness& h, const std::function<void(Harness&)>& input) {
        h.start();
        h.f->picOP->hide();
        h.st().gCASE = 13;
        h.st().gMODE = 1;
        h.st().gSTEP = 1;
        QStringList states;
        QList<bool> waits;
        for (int i = 0; i < 20 && !shown(h.f->picOP); ++i) {
            input(h);
            states << snapshot(h) + QStringLiteral(" slide %1").arg(h.st().gENDSTEP);
            comforts(h).refreshMarker();
            waits << comforts(h).waitPlace().has_value();
            if (shown(h.f->picEND)) h.clock.advance(12000);
        }
        return std::make_pair(states, waits);
    };
    Harness byClicks;
    const auto clicks = play(byClicks, [](Harness& h) {
        if (shown(h.f->picEND)) h.clickAt(400, 300);
        else h.clickStory();
    });
    Harness byKeys;
    const auto keys = play(byKeys, [](Harness& h) { key(h, Qt::Key_PageDown); });
    QVERIFY(shown(byClicks.f->picOP));
    QCOMPARE(keys.first, clicks.first);
    QCOMPARE(keys.second, clicks.second);
    // Waiting on the story lines and the seventh slide, never on slides 1 to 6.
    int slidesFrom = 0;
    while (slidesFrom < clicks.first.size() && !clicks.first[slidesFrom].startsWith(QStringLiteral("ending"))) ++slidesFrom;
    QVERIFY(slidesFrom > 0 && slidesFrom < clicks.first.size());
    for (int i = slidesFrom; i < clicks.second.size() - 1; ++i)
        QCOMPARE(clicks.second[i], clicks.first[i].endsWith(QStringLiteral("slide 8")));
}

void TestComforts::markerFollowsWaits() {
    Harness h;
    h.start();
    Comforts& c = comforts(h);
    QVERIFY2(!c.waitPlace(), "the title screen waits for a choice, not a click");
    h.click(TitleOf(*h.f).comSTART);
    c.refreshMarker();   // the window does this right after each click
    const QRect frame = h.f->imgMSSG[0]->geometry();
    QVERIFY(c.waitPlace());
    QVERIFY2(frame.contains(c.waitPlace()->toPoint()), "the marker sits on the message frame");
    QVERIFY(c.markerVisible());
    // It blinks, and stays where the game waits.
    h.clock.advance(Comforts::kBlinkMs);
    QVERIFY(!c.markerVisible());
    h.clock.advance(Comforts::kBlinkMs);
    QVERIFY(c.markerVisible());

    // Cards: no marker while the lock holds, one as soon as a click would go on.
    bool sawLockedCard = false;
    while (h.st().gMODE == 1) {
        h.clickStory();
        c.refreshMarker();
        if (h.st().gCLICKLOCK == 2) {
            sawLockedCard = true;
            QVERIFY(!c.waitPlace());
            h.clock.advance(1500);
            QVERIFY(c.waitPlace());
        } else if (h.st().gMODE == 1 && shown(h.f->imgMSSG[0]) && topPanel(h) == QLatin1String("story")) {
            QVERIFY(c.waitPlace());
        }
    }
    QVERIFY(sawLockedCard);
    QVERIFY2(!c.waitPlace(), "the map waits for a plan, not a click");

    for (int day = 0; day < 5; ++day) clickOn(h, MapOf(*h.f).imgSPOT[0]);
    clickOn(h, MapOf(*h.f).comKAKUNINYES);
    h.clock.advance(8000);
    QVERIFY2(!c.waitPlace(), "no marker during the week's playback");
    h.clock.advance(9000);
    QVERIFY2(c.waitPlace(), "the played-back week waits for its acknowledgement");
    QVERIFY(h.f->imgMSSG[1]->geometry().contains(c.waitPlace()->toPoint()));
    QVERIFY(c.markerVisible() || (h.clock.advance(Comforts::kBlinkMs), c.markerVisible()));
    h.clickAt(400, 300);
    c.refreshMarker();
    QVERIFY2(!c.waitPlace() && !c.markerVisible(), "the command bar waits for a command");
}

void TestComforts::backlogLeavesTheGameAlone() {
    Harness h;
    h.start();
    Comforts& c = comforts(h);
    h.click(TitleOf(*h.f).comSTART);
    QStringList lines{h.f->lblMAIN[0]->caption()};
    lines += readLines(h, 12);

    // Open it by the wheel, the key and the menu; each way shows the lines in
    // order and leaves state and timers as they were.
    const std::function<void()> openers[] = {[&] { wheel(h, 120); }, [&] { key(h, Qt::Key_PageUp); },
                                             [&] { c.actionBacklog()->trigger(); }};
    const std::function<void()> closers[] = {[&] { click(h, Qt::RightButton, viewPoint(h, {400, 300})); },
                                             [&] { key(h, Qt::Key_Escape); },
                                             [&] { wheel(h, -120); }};
    for (int way = 0; way < 3; ++way) {
        const QString state = snapshot(h);
        const QString clocks = timers(h);
        openers[way]();
        QVERIFY(c.backlogOpen());
        QVERIFY(!c.markerVisible());
        QStringList shownLines;
        for (const BacklogEntry& e : c.backlog()->entries())
            shownLines << (e.speaker.isEmpty() ? e.text : e.speaker + QStringLiteral("：") + e.text);
        QCOMPARE(shownLines.mid(shownLines.size() - lines.size()), lines);
        // Clicks and keys meant for the game do nothing while it is open.
        click(h, Qt::LeftButton, viewPoint(h, {400, 510}));
        key(h, Qt::Key_Return);
        QCOMPARE(snapshot(h), state);
        closers[way]();
        QVERIFY(!c.backlogOpen());
        QCOMPARE(snapshot(h), state);
        QCOMPARE(timers(h), clocks);
        QVERIFY(c.markerVisible() || (h.clock.advance(Comforts::kBlinkMs), c.markerVisible()));
    }
    // Speaker names are set apart from the line.
    bool speaker = false;
    for (const BacklogEntry& e : c.backlog()->entries()) speaker = speaker || e.speaker == QStringLiteral("ドール");
    QVERIFY(speaker);

    // Open during a card's lock: the lock runs out as it would have.
    while (h.st().gCLICKLOCK != 2) h.clickStory();
    key(h, Qt::Key_PageUp);
    h.clock.advance(1500);
    key(h, Qt::Key_Escape);
    QCOMPARE(h.st().gCLICKLOCK, 1);
    QVERIFY(!h.f->timWAIT->isEnabled());
}

void TestComforts::backlogKeepsTheNewestLines() {
    Harness h;
    h.start();
    BacklogPanel& b = *comforts(h).backlog();
    for (int i = 0; i < 650; ++i) h.f->lblMAIN[i % 2]->setCaption(QStringLiteral("メアリ：line %1").arg(i));
    QVERIFY(b.entries().size() >= 300);
    QCOMPARE(b.entries().back().text, QStringLiteral("line 649"));
    for (size_t i = 1; i < b.entries().size(); ++i)
        QCOMPARE(b.entries()[i].text.mid(5).toInt(), b.entries()[i - 1].text.mid(5).toInt() + 1);
    // Opens at the newest line; the wheel goes back, and down past the end closes it.
    comforts(h).openBacklog();
    QCOMPARE(b.offset(), b.maxOffset());
    const int newest = b.firstVisible();
    wheel(h, 120 * 3);
    QVERIFY(b.firstVisible() < newest);
    wheel(h, -120 * 3);
    QVERIFY(comforts(h).backlogOpen());
    wheel(h, -120);
    QVERIFY(!comforts(h).backlogOpen());
}

void TestComforts::skipStopsAtFirstUnreadLine() {
    // The same game played twice: the first reads 15 lines, the second one
    // more, which shows what the first has not read.
    Harness first;
    first.start();
    first.click(TitleOf(*first.f).comSTART);
    readLines(first, 15);
    const qint16 readUpTo = first.st().gSTEP;
    first.f.reset();   // the settings are written at the window's end
    Harness other;
    other.start();
    other.click(TitleOf(*other.f).comSTART);
    readLines(other, 16);
    const QString firstUnread = snapshot(other);

    Harness again;
    again.services->userSettings = first.services->userSettings;
    again.start();
    Comforts& c = comforts(again);
    again.click(TitleOf(*again.f).comSTART);
    QVERIFY(c.readSteps().contains(QStringLiteral("case0_prologue"), 3));
    QVERIFY(!c.readSteps().contains(QStringLiteral("case0_prologue"), readUpTo));
    c.setSkip(true);
    again.clock.advance(5000);
    QVERIFY(!c.skipping());
    QCOMPARE(snapshot(again), firstUnread);
}

void TestComforts::autoWaitsWithTheLine() {
    Harness h;
    h.start();
    Comforts& c = comforts(h);
    h.click(TitleOf(*h.f).comSTART);
    c.setAuto(true);
    for (int line = 0; line < 4; ++line) {
        // Each line stays for its own pause, give or take one tick.
        const int delay = Comforts::autoDelayMs(h.f->lblMAIN[0]->caption());
        const qint16 step = h.st().gSTEP;
        int waited = 0;
        while (h.st().gSTEP == step && waited < 20000) {
            h.clock.advance(10);
            waited += 10;
        }
        QVERIFY2(qAbs(waited - delay) <= 110, qPrintable(QStringLiteral("%1 ms for %2").arg(waited).arg(delay)));
    }
    QVERIFY(c.autoAdvancing());
    QVERIFY(Comforts::autoDelayMs(QString(40, QChar(u'あ'))) > Comforts::autoDelayMs(QStringLiteral("あ")));
}

void TestComforts::clicksStopSkipAndAuto() {
    Harness h;
    h.start();
    Comforts& c = comforts(h);
    h.click(TitleOf(*h.f).comSTART);
    c.setAuto(true);
    const qint16 step = h.st().gSTEP;
    click(h, Qt::LeftButton, viewPoint(h, {400, 510}));
    QVERIFY(!c.autoAdvancing());
    QVERIFY2(h.st().gSTEP != step, "the click itself still goes on");
    QVERIFY(!c.actionAuto()->isChecked());
    c.actionSkip()->trigger();
    QVERIFY(c.skipping());
    h.clickStory();
    QVERIFY(!c.skipping());
    QVERIFY(!c.actionSkip()->isChecked());
}

void TestComforts::clickHandlersSeeEachClickOnce_data() {
    QTest::addColumn<QSize>("size");
    QTest::newRow("800 x 600") << QSize(800, 600);
    QTest::newRow("doubled") << QSize(1600, 1200);
}

// A click handler of the router sees every press and release once, wherever
// it lands (a control, a control that passes it on to its panel, the bars
// beside a scaled scene), before the control; what it swallows never reaches
// the game.
void TestComforts::clickHandlersSeeEachClickOnce() {
    QFETCH(QSize, size);
    Harness h;
    h.start();
    h.f->resize(size.width(), size.height() + h.f->menuBar()->sizeHint().height());
    host(h)->resize(size);
    QObject owner;
    QMap<QEvent::Type, int> seen;
    h.f->router.addClickHandler(&owner, [&](const QMouseEvent& e) {
        seen[e.type()] += 1;
        return e.button() == Qt::RightButton;
    });
    GameLabel* entry = TitleOf(*h.f).comSTART;
    entry->setEnabled(false);   // takes no click: the panel under it is offered the press
    click(h, Qt::LeftButton, viewPoint(h, entry->geometry().center()));
    entry->setEnabled(true);
    QVERIFY(shown(h.f->picOP));
    click(h, Qt::LeftButton, viewPoint(h, TitleOf(*h.f).comOMAKE->geometry().center()));
    QVERIFY(shown(h.f->picOMAKE));
    click(h, Qt::RightButton, viewPoint(h, {700, 80}));
    QVERIFY2(shown(h.f->picOMAKE), "the right click was swallowed");
    click(h, Qt::LeftButton, viewPoint(h, {700, 80}));
    click(h, Qt::LeftButton, QPoint(1, 1));
    QCOMPARE(seen.value(QEvent::MouseButtonPress), 5);
    QCOMPARE(seen.value(QEvent::MouseButtonRelease), 5);
}

void TestComforts::scaledClicksHitSameControls_data() {
    QTest::addColumn<QSize>("size");
    QTest::newRow("800 x 600") << QSize(800, 600);
    QTest::newRow("doubled") << QSize(1600, 1200);
    QTest::newRow("full HD, bars beside") << QSize(1920, 1080);
    QTest::newRow("4K") << QSize(3840, 2160);
    QTest::newRow("tall, bars above and below") << QSize(900, 1000);
    QTest::newRow("small") << QSize(640, 480);
}

void TestComforts::scaledClicksHitSameControls() {
    QFETCH(QSize, size);
    Harness h;
    h.start();
    h.f->resize(size.width(), size.height() + h.f->menuBar()->sizeHint().height());
    host(h)->resize(size);
    QCOMPARE(host(h)->size(), size);
    QCOMPARE(host(h)->scaled(), size != QSize(800, 600));

    // The pointer over each title entry highlights it, near its edges too.
    for (GameLabel* entry : {TitleOf(*h.f).comLOAD, TitleOf(*h.f).comLOAD3, TitleOf(*h.f).comSTART, TitleOf(*h.f).comOMAKE, TitleOf(*h.f).comSYOKIKA}) {
        const QRect r = entry->geometry();
        for (const QPoint p : {r.center(), r.topLeft() + QPoint(3, 3), r.bottomRight() - QPoint(3, 3)}) {
            hover(h, viewPoint(h, QPointF(p) + QPointF(0.5, 0.5)));
            QVERIFY2(entry->foreColor() != QColor(Qt::white), qPrintable(entry->caption()));
        }
    }
    // The gallery opens and a right click anywhere closes it.
    click(h, Qt::LeftButton, viewPoint(h, TitleOf(*h.f).comOMAKE->geometry().center()));
    QVERIFY(shown(h.f->picOMAKE));
    click(h, Qt::RightButton, viewPoint(h, {700, 80}));
    QVERIFY(!shown(h.f->picOMAKE));
    // A click just beside an entry misses it; one on it starts the game.
    const QRect start = TitleOf(*h.f).comSTART->geometry();
    click(h, Qt::LeftButton, viewPoint(h, QPointF(start.left() - 4, start.center().y())));
    QVERIFY(shown(h.f->picOP));
    click(h, Qt::LeftButton, viewPoint(h, start.center()));
    QVERIFY(!shown(h.f->picOP));
    // Story clicks on the message window go on; the bars are not the game.
    const qint16 step = h.st().gSTEP;
    click(h, Qt::LeftButton, viewPoint(h, {400, 510}));
    QVERIFY(h.st().gSTEP != step);
    const QPoint bar = size.width() * 3 > size.height() * 4 ? QPoint(2, size.height() / 2) : QPoint(size.width() / 2, 2);
    if (size.width() * 3 != size.height() * 4) {
        const qint16 before = h.st().gSTEP;
        click(h, Qt::LeftButton, bar);
        QCOMPARE(h.st().gSTEP, before);
    }
}

void TestComforts::defaultSizeIsOneToOne() {
    Harness h(PictureFiles::Decoded);
    h.start();
    // At its own size the scene is an ordinary child of the window, drawn
    // pixel for pixel; no scaling view is made.
    QCOMPARE(host(h)->size(), QSize(800, 600));
    QVERIFY(!host(h)->scaled());
    QVERIFY(!comforts(h).view());
    QCOMPARE(h.f->scene->parentWidget(), host(h));
    QCOMPARE(h.f->scene->geometry(), QRect(0, 0, 800, 600));
    QVERIFY(!(h.f->windowState() & Qt::WindowFullScreen));

    // Scaled and back: the scene returns to the window, shown and taking clicks,
    // and the window shows exactly what the scene draws.
    host(h)->resize(1600, 1200);
    QVERIFY(host(h)->scaled());
    QCOMPARE(comforts(h).view()->scale(), 2.0);
    QVERIFY(comforts(h).view()->isVisible());
    host(h)->resize(800, 600);
    QVERIFY(!host(h)->scaled());
    QVERIFY(!comforts(h).view()->isVisible());
    QCOMPARE(h.f->scene->parentWidget(), host(h));
    QVERIFY(h.f->scene->isVisible());
    QCOMPARE(h.f->scene->geometry(), QRect(0, 0, 800, 600));
    click(h, Qt::LeftButton, TitleOf(*h.f).comSTART->geometry().center());
    QVERIFY(!shown(h.f->picOP));
    QCoreApplication::processEvents();
    const QImage direct = h.f->scene->grab().toImage().convertToFormat(QImage::Format_RGB32);
    const QImage window = host(h)->grab().toImage().convertToFormat(QImage::Format_RGB32);
    QVERIFY(window == direct);
}

// Counts the paints of the scene's widgets that lie away from a rectangle.
class PaintsAwayFrom : public QObject {
public:
    PaintsAwayFrom(QWidget* scene, QRect spot) : scene_(scene), spot_(spot) {
        for (QWidget* w : scene->findChildren<QWidget*>()) w->installEventFilter(this);
    }
    int all = 0;
    int away = 0;

protected:
    bool eventFilter(QObject* o, QEvent* e) override {
        auto* w = static_cast<QWidget*>(o);
        if (e->type() != QEvent::Paint) return false;
        ++all;
        if (!QRect(w->mapTo(scene_, QPoint()), w->size()).intersects(spot_)) ++away;
        return false;
    }

private:
    QWidget* scene_;
    QRect spot_;
};

void TestComforts::blinkRepaintsOnlyTheMarker_data() {
    QTest::addColumn<QSize>("size");
    QTest::newRow("800 x 600") << QSize(800, 600);
    QTest::newRow("full HD") << QSize(1920, 1080);
    QTest::newRow("4K") << QSize(3840, 2160);
}

void TestComforts::blinkRepaintsOnlyTheMarker() {
    // At every window size, up to full screen on a large display, a blink of
    // the marker draws its own corner of the scene again, not the pictures
    // and portraits around it.
    QFETCH(QSize, size);
    Harness h(PictureFiles::Decoded);
    h.start();
    h.f->resize(size.width(), size.height() + h.f->menuBar()->sizeHint().height());
    host(h)->resize(size);
    QCOMPARE(host(h)->scaled(), size != QSize(800, 600));
    h.click(TitleOf(*h.f).comSTART);
    comforts(h).refreshMarker();
    QVERIFY(comforts(h).markerVisible());
    QVERIFY(QTest::qWaitForWindowExposed(h.f.get()));
    for (int i = 0; i < 4; ++i) {   // the opening's pictures come in
        h.clock.advance(Comforts::kBlinkMs);
        QCoreApplication::processEvents();
    }
    const QRect spot = QRectF(*comforts(h).waitPlace() - QPointF(16, 16), QSizeF(32, 32)).toRect();
    PaintsAwayFrom paints(h.f->scene, spot);
    for (int i = 0; i < 4; ++i) {
        h.clock.advance(Comforts::kBlinkMs);
        QCoreApplication::processEvents();
    }
    QVERIFY2(paints.all > 0, "the blink was drawn");
    QCOMPARE(paints.away, 0);
}

void TestComforts::markerSettlesWithoutInput() {
    // A player who stops clicking finds the marker lit and still: nothing is
    // drawn any more until the next input, which starts the blink again.
    Harness h;
    h.start();
    Comforts& c = comforts(h);
    h.click(TitleOf(*h.f).comSTART);
    c.refreshMarker();
    // The blink is drawn: the marker's corner looks different lit and dark.
    const QRect spot = QRectF(*c.waitPlace() - QPointF(16, 16), QSizeF(32, 32)).toRect();
    const QImage lit = h.f->scene->grab(spot).toImage();
    h.clock.advance(Comforts::kBlinkMs);
    QVERIFY2(!c.markerVisible(), "it blinks at first");
    QVERIFY(h.f->scene->grab(spot).toImage() != lit);
    h.clock.advance(Comforts::kBlinkForMs);
    QVERIFY(c.markerVisible());
    QCOMPARE(h.f->scene->grab(spot).toImage(), lit);
    QVERIFY(QTest::qWaitForWindowExposed(h.f.get()));
    QCoreApplication::processEvents();
    PaintsAwayFrom paints(h.f->scene, QRect());
    for (int i = 0; i < 5; ++i) {
        h.clock.advance(Comforts::kBlinkMs);
        QCoreApplication::processEvents();
        QVERIFY(c.markerVisible());
    }
    QCOMPARE(paints.all, 0);
    h.clickStory();
    c.refreshMarker();
    QVERIFY(c.waitPlace());
    h.clock.advance(Comforts::kBlinkMs);
    QVERIFY2(!c.markerVisible(), "the click started the blink again");
}

void TestComforts::restingSceneRunsNoTimer_data() {
    QTest::addColumn<int>("wait");
    QTest::newRow("a story line") << 0;
    QTest::newRow("a card whose lock ran out") << 1;
    QTest::newRow("the week played back") << 2;
}

void TestComforts::restingSceneRunsNoTimer() {
    // Once the marker rests lit, nothing ticks until the next input: with the
    // music off, a player reading a line costs no wake-up at all. A wait that
    // begins without input shows its marker the moment it begins.
    QFETCH(int, wait);
    Harness h;
    h.start();
    Comforts& c = comforts(h);
    h.f->menuBGM->trigger();   // music off
    h.click(TitleOf(*h.f).comSTART);
    if (wait == 1) {
        for (int i = 0; i < 500 && h.st().gCLICKLOCK != 2; ++i) h.clickStory();
        QCOMPARE(h.st().gCLICKLOCK, 2);   // a card came up
        c.refreshMarker();
        QVERIFY(!c.markerVisible());
        h.clock.advance(1500);   // the lock runs out
    } else if (wait == 2) {
        QVERIFY(h.storyUntil([&] { return h.st().gMODE == 2; }));
        for (int day = 0; day < 5; ++day) clickOn(h, MapOf(*h.f).imgSPOT[0]);
        clickOn(h, MapOf(*h.f).comKAKUNINYES);
        QVERIFY(!c.waitPlace());
        for (int i = 0; i < 200 && !c.waitPlace(); ++i) h.clock.advance(100);
        QVERIFY(c.waitPlace());
    } else {
        h.clickStory();
        c.refreshMarker();
    }
    QVERIFY2(c.markerVisible(), "the marker shows as the wait begins");
    h.clock.advance(Comforts::kBlinkForMs + Comforts::kBlinkMs);
    QVERIFY(c.markerVisible());
    QCOMPARE(h.clock.running(), 0);
}

void TestComforts::windowAndVolumeSurviveRestart() {
    Harness first;
    first.start();
    Comforts& c = comforts(first);
    QCOMPARE(first.sound.volume, 1.0);
    c.actionVolume(40)->trigger();
    QCOMPARE(first.sound.volume, 0.4);
    first.f->resize(1000, 780);
    key(first, Qt::Key_F11);
    QVERIFY(first.f->windowState() & Qt::WindowFullScreen);
    QVERIFY(c.actionFullScreen()->isChecked());
    first.f->close();   // writes conf.asf, in its own format as ever
    QFile conf(QDir(first.appDir.path()).filePath(QStringLiteral("conf.asf")));
    QVERIFY(conf.open(QIODevice::ReadOnly));
    QCOMPARE(conf.readAll(), QByteArray("255\r\n"));
    first.f.reset();

    Harness again;
    again.services->userSettings = first.services->userSettings;
    again.start();
    QCOMPARE(again.sound.volume, 0.4);
    QVERIFY(comforts(again).actionVolume(40)->isChecked());
    QVERIFY(again.f->windowState() & Qt::WindowFullScreen);
    key(again, Qt::Key_Return, Qt::AltModifier);
    QVERIFY(!(again.f->windowState() & Qt::WindowFullScreen));
    QCOMPARE(again.f->size(), QSize(1000, 780));
    // Every press turns it over exactly once, the keypad's Enter too.
    key(again, Qt::Key_Enter, Qt::AltModifier | Qt::KeypadModifier);
    QVERIFY(again.f->windowState() & Qt::WindowFullScreen);
    key(again, Qt::Key_F11);
    QVERIFY(!(again.f->windowState() & Qt::WindowFullScreen));
    QVERIFY(!comforts(again).actionFullScreen()->isChecked());
    QVERIFY2(!QFile::exists(QDir(again.appDir.path()).filePath(QStringLiteral("settings.ini"))),
             "nothing new in the program folder");
}

// Resized, quit with Ctrl+Q, started twice more: the size is kept each time.
void TestComforts::windowSizeSurvivesRestartsAfterQuitting() {
    Harness first;
    first.start();
    first.f->resize(1280, 960);
    QCoreApplication::processEvents();
    QString settings = first.services->userSettings;
    for (int start = 0; start < 3; ++start) {
        Harness h;
        h.services->userSettings = settings;
        Harness& game = start == 0 ? first : h;
        if (start > 0) {
            game.start();
            QCoreApplication::processEvents();
            QCOMPARE(game.f->size(), QSize(1280, 960));
        }
        game.services->endProgram = [] {};
        game.dialogs.answers = {true};
        key(game, Qt::Key_Q, Qt::ControlModifier);
        QCOMPARE(game.dialogs.asked.size(), 1);
        game.f.reset();
    }
}

void TestComforts::settingsFileText_data() {
    QTest::addColumn<QByteArray>("text");
    QTest::addColumn<bool>("readable");
    QTest::addColumn<QString>("key");
    QTest::addColumn<QString>("value");
    QTest::newRow("plain") << QByteArray("[audio]\nvolume=70\n") << true << "audio/volume" << "70";
    QTest::newRow("quoted, as Qt writes a list") << QByteArray("[read]\ncase0_prologue=\"0-3,5\"\n") << true
                                                 << "read/case0_prologue" << "0-3,5";
    QTest::newRow("escaped key, comment, blank lines") << QByteArray("; mine\n\n[read]\na%20b%U3042=\"x\\\"y\"\r\n")
                                                       << true << QString::fromUtf8("read/a bあ") << "x\"y";
    QTest::newRow("no section") << QByteArray("volume=5\n") << true << "volume" << "5";
    QTest::newRow("General") << QByteArray("[General]\nvolume=5\n") << true << "volume" << "5";
    QTest::newRow("open section") << QByteArray("[audio\nvolume=30\n") << false << "" << "";
    QTest::newRow("no equals sign") << QByteArray("[audio]\nvolume\n") << false << "" << "";
    QTest::newRow("open quote") << QByteArray("[read]\nx=\"1,2\n") << false << "" << "";
}

// The settings file's text: what Qt's own INI files hold is read, odd keys and
// values go back and forth unchanged, and a broken file is refused whole.
void TestComforts::settingsFileText() {
    QFETCH(QByteArray, text);
    QFETCH(bool, readable);
    QFETCH(QString, key);
    QFETCH(QString, value);
    QMap<QString, QString> values;
    QCOMPARE(UserSettings::parse(text, &values), readable);
    if (!readable) return;
    QCOMPARE(values.value(key), value);
    QMap<QString, QString> again;
    values.insert(QStringLiteral("odd/ key=[x]"), QStringLiteral(" \"a\\b\"\n\tc; "));
    QVERIFY(UserSettings::parse(UserSettings::format(values), &again));
    QCOMPARE(again, values);
}

void TestComforts::volumeFromSettings_data() {
    QTest::addColumn<QString>("stored");
    QTest::addColumn<int>("volume");
    QTest::newRow("a step") << "70" << 70;
    QTest::newRow("between steps") << "34" << 30;
    QTest::newRow("above") << "250" << 100;
    QTest::newRow("below") << "-20" << 0;
    QTest::newRow("not a number: full") << "loud" << 100;
}

void TestComforts::volumeFromSettings() {
    QFETCH(QString, stored);
    QFETCH(int, volume);
    Harness h;
    {
        QSettings s(h.services->userSettings, QSettings::IniFormat);
        s.setValue(QStringLiteral("audio/volume"), stored);
    }
    h.start();
    QCOMPARE(comforts(h).volume(), volume);
    QCOMPARE(h.sound.volume, volume / 100.0);
    QVERIFY(comforts(h).actionVolume(volume)->isChecked());
}

void TestComforts::unreadableSettingsAreKept() {
    Harness h;
    const QByteArray broken("[audio\nvolume=30\n[read]\ncase0_prologue=0-40\n");
    {
        QFile file(h.services->userSettings);
        QVERIFY(file.open(QIODevice::WriteOnly));
        file.write(broken);
    }
    h.start();
    QCoreApplication::processEvents();
    QCOMPARE(h.dialogs.informed.size(), 1);
    QVERIFY(h.dialogs.informed.first().contains(QStringLiteral("settings.ini")));
    QCOMPARE(comforts(h).volume(), 100);
    // Played and closed: the file is as it was.
    h.click(TitleOf(*h.f).comSTART);
    comforts(h).actionVolume(50)->trigger();
    h.f->resize(900, 700);
    h.f.reset();
    QFile file(h.services->userSettings);
    QVERIFY(file.open(QIODevice::ReadOnly));
    QCOMPARE(file.readAll(), broken);
}

// The settings file's folder need not exist yet: it is made at the first write.
void TestComforts::settingsFolderMadeAtFirstWrite() {
    Harness h;
    h.services->userSettings = QDir(h.userDir.path()).filePath(QStringLiteral("config/oxtquandrel/settings.ini"));
    h.start();
    comforts(h).actionVolume(60)->trigger();
    h.f->close();
    QVERIFY(h.dialogs.informed.isEmpty());
    QFile file(h.services->userSettings);
    QVERIFY(file.open(QIODevice::ReadOnly));
    QVERIFY(file.readAll().contains("volume=60"));
}

void TestComforts::unchangedSettingsAreNotRewritten() {
    // A first start writes the settings; a second start that changes nothing
    // leaves the file alone (a rewrite would drop the player's comment).
    Harness first;
    first.start();
    QCoreApplication::processEvents();
    first.f.reset();
    QFile file(first.services->userSettings);
    QVERIFY(file.open(QIODevice::Append));
    file.write("; written by hand\n");
    file.close();
    QVERIFY(file.open(QIODevice::ReadOnly));
    const QByteArray before = file.readAll();
    file.close();
    QVERIFY(before.contains("volume=100"));

    Harness again;
    again.services->userSettings = first.services->userSettings;
    again.start();
    QCoreApplication::processEvents();
    comforts(again).actionVolume(100)->trigger();
    again.f.reset();
    QVERIFY(file.open(QIODevice::ReadOnly));
    QCOMPARE(file.readAll(), before);

    // A real change is still written.
    Harness third;
    third.services->userSettings = first.services->userSettings;
    third.start();
    comforts(third).actionVolume(40)->trigger();
    third.f.reset();
    QSettings s(first.services->userSettings, QSettings::IniFormat);
    QCOMPARE(s.value(QStringLiteral("audio/volume")).toInt(), 40);
}

void TestComforts::readStepsText_data() {
    QTest::addColumn<QString>("text");
    QTest::addColumn<QList<int>>("steps");
    QTest::addColumn<QString>("written");
    QTest::newRow("ranges") << "0,3-7,9" << QList<int>{0, 3, 4, 5, 6, 7, 9} << "0,3-7,9";
    QTest::newRow("unordered, overlapping") << "5,1-3,2" << QList<int>{1, 2, 3, 5} << "1-3,5";
    QTest::newRow("junk left out") << "1,x,4-2,7-8-9,300-301, 12" << QList<int>{1, 12, 300, 301} << "1,12,300-301";
    QTest::newRow("empty") << "" << QList<int>{} << "";
}

void TestComforts::readStepsText() {
    QFETCH(QString, text);
    QFETCH(QList<int>, steps);
    QFETCH(QString, written);
    const ReadSteps::Ranges decoded = ReadSteps::decode(text);
    QList<int> expanded;
    for (const auto& [first, last] : decoded)
        for (int n = first; n <= last; ++n) expanded.append(n);
    QCOMPARE(expanded, steps);
    QCOMPARE(ReadSteps::encode(decoded), written);
}

// A record of 24 KB, whether of wide overlapping ranges or of single steps, is
// read at once into a few ranges, and steps added later merge into them.
void TestComforts::largeReadRecord() {
    QString wide, single;
    while (wide.size() < 24 * 1024) wide += QStringLiteral("0-32767,");
    for (int n = 0; single.size() < 24 * 1024; n += 2) single += QString::number(n) + QLatin1Char(',');
    QElapsedTimer timer;
    timer.start();
    const ReadSteps::Ranges a = ReadSteps::decode(wide);
    const ReadSteps::Ranges b = ReadSteps::decode(single);
    QVERIFY2(timer.elapsed() < 500, qPrintable(QStringLiteral("%1 ms").arg(timer.elapsed())));
    QCOMPARE(a, (ReadSteps::Ranges{{0, 32767}}));
    QVERIFY(b.size() > 1000 && b.size() <= ReadSteps::kMaxRanges);

    Harness h;
    {
        QFile file(h.services->userSettings);
        QVERIFY(file.open(QIODevice::WriteOnly));
        file.write("[read]\ns=\"" + single.toLatin1() + "\"\n");
    }
    h.start();
    ReadSteps& read = comforts(h).readSteps();
    QVERIFY(read.contains(QStringLiteral("s"), 4) && !read.contains(QStringLiteral("s"), 3));
    read.add(QStringLiteral("s"), 1);
    read.add(QStringLiteral("s"), 3);
    QVERIFY(comforts(h).settings().value(QStringLiteral("read/s")).toString().startsWith(QStringLiteral("0-4,6,")));
}

void TestComforts::confirmationBoxKeys_data() {
    QTest::addColumn<int>("pressed");
    QTest::addColumn<bool>("yes");
    QTest::newRow("Y") << int(Qt::Key_Y) << true;
    QTest::newRow("N") << int(Qt::Key_N) << false;
    QTest::newRow("Return: the default, No") << int(Qt::Key_Return) << false;
    QTest::newRow("Esc") << int(Qt::Key_Escape) << false;
}

void TestComforts::confirmationBoxKeys() {
    QFETCH(int, pressed);
    QFETCH(bool, yes);
    QtDialogs dialogs;
    QTimer::singleShot(0, [pressed] {
        if (QWidget* box = QApplication::activeModalWidget()) QTest::keyClick(box, Qt::Key(pressed));
    });
    QCOMPARE(dialogs.askYesNo(QStringLiteral("確認"), QStringLiteral("？")), yes);

    // The plan box on the map answers the same: Y with YES; N, Return and Esc with NO.
    Harness h;
    h.start();
    h.click(TitleOf(*h.f).comSTART);
    QVERIFY(h.storyUntil([&] { return h.st().gMODE == 2; }));
    for (int day = 0; day < 5; ++day) key(h, Qt::Key_1);
    QVERIFY(shown(MapOf(*h.f).picKAKUNIN));
    key(h, pressed);
    QCOMPARE(h.st().gMODE, qint16(yes ? 3 : 2));
    QCOMPARE(shown(MapOf(*h.f).picKAKUNIN), false);
}

void TestComforts::keyGuideListsWhatKeysDo_data() {
    QTest::addColumn<QString>("where");
    QTest::addColumn<QString>("panel");
    for (const char* where : {"title", "gallery", "ending", "story", "card", "map", "plan", "deduction", "notebook", "riddle"}) {
        const QByteArray panel = where == QByteArray("plan") ? "map" : where == QByteArray("notebook") ? "deduction" : where;
        QTest::newRow(where) << QString::fromLatin1(where) << QString::fromLatin1(panel);
    }
}

// Every key the guide lists for a screen does something there, and the
// number keys it lists are exactly those the screen answers.
void TestComforts::keyGuideListsWhatKeysDo() {
    QFETCH(QString, where);
    QFETCH(QString, panel);
    Harness h;
    reach(h, where);
    QCOMPARE(topPanel(h), panel);
    QList<int> listed;
    for (const Comforts::KeyRow& row : comforts(h).keyGuide()) {
        QVERIFY(!row.what.isEmpty());
        for (int k : row.keys) listed << k;
    }
    QVERIFY(listed.contains(Qt::Key_F1));
    if (where == QLatin1String("notebook")) QVERIFY2(listed.contains(Qt::Key_Escape), "Esc closes the page");
    for (int k : listed) QVERIFY2(keyActs(where, k), qPrintable(comforts(h).keyName(k)));
    const QByteArray before = look(h);
    for (int n = 1; n <= 9; ++n) {
        if (listed.contains(Qt::Key_0 + n)) continue;
        key(h, Qt::Key_0 + n);
        QVERIFY2(look(h) == before, qPrintable(QStringLiteral("%1 is not listed but acts").arg(n)));
    }
}

// F1 and the menu item show the guide over the scene; any key or click closes
// it and does nothing else.
void TestComforts::keyGuideOpensAndCloses() {
    Harness h;
    h.start();
    h.click(TitleOf(*h.f).comSTART);
    Comforts& c = comforts(h);
    const QString before = snapshot(h);
    key(h, Qt::Key_F1);
    QVERIFY(c.guideOpen());
    QVERIFY(c.guideText().contains(QStringLiteral("Enter / Space / → / PageDown")));
    key(h, Qt::Key_Return);
    QVERIFY(!c.guideOpen());
    c.actionKeyGuide()->trigger();
    QVERIFY(c.guideOpen());
    h.clickStory();
    QVERIFY(!c.guideOpen());
    QCOMPARE(snapshot(h), before);
    // On the map the places are named with their numbers.
    QVERIFY(h.storyUntil([&] { return h.st().gMODE == Mode::Map; }));
    key(h, Qt::Key_F1);
    QVERIFY(c.guideText().contains(QStringLiteral("<b>6</b>")));
    QVERIFY(c.guideText().contains(h.f->text("map.spot6").trimmed()));
}

// A switches auto on and off; AUTO or SKIP shows in the corner while either
// runs and the scene is as before once both stop.
void TestComforts::autoKeyAndSign() {
    Harness h;
    h.start();
    h.click(TitleOf(*h.f).comSTART);
    Comforts& c = comforts(h);
    const QByteArray plain = look(h);
    QVERIFY(!c.signShown());
    key(h, Qt::Key_A);
    QVERIFY(c.autoAdvancing() && c.signShown() && c.actionAuto()->isChecked());
    const qint16 step = h.st().gSTEP;
    h.clock.advance(Comforts::autoDelayMs(h.f->lblMAIN[0]->caption()) + 200);
    QVERIFY2(h.st().gSTEP != step, "auto went on");
    key(h, Qt::Key_A);
    QVERIFY(!c.autoAdvancing() && !c.signShown());
    c.setSkip(true);
    QVERIFY(c.signShown());
    h.clickStory();
    QVERIFY(!c.skipping() && !c.signShown());

    Harness other;
    other.start();
    other.click(TitleOf(*other.f).comSTART);
    QCOMPARE(look(other), plain);
}

// Skip goes on past a card whose next step was seen before, stops at a card
// that leads to lines never read, and stops on the map.
void TestComforts::skipPassesSeenCardsOnly() {
    // A first game reads up to the first card, and not past it.
    Harness first;
    first.start();
    first.click(TitleOf(*first.f).comSTART);
    QVERIFY(first.storyUntil([&] { return shown(first.f->picTITLE); }));
    first.f.reset();

    Harness h;
    h.services->userSettings = first.services->userSettings;
    h.start();
    Comforts& c = comforts(h);
    h.click(TitleOf(*h.f).comSTART);
    c.setSkip(true);
    h.clock.advance(20000);
    QVERIFY(!c.skipping());
    QCOMPARE(topPanel(h), QStringLiteral("card"));
    // Read on to the map; a third game skips from the start to the map.
    QVERIFY(h.storyUntil([&] { return h.st().gMODE == Mode::Map; }));
    h.f.reset();

    Harness third;
    third.services->userSettings = first.services->userSettings;
    third.start();
    third.click(TitleOf(*third.f).comSTART);
    comforts(third).setSkip(true);
    third.clock.advance(60000);
    QCOMPARE(topPanel(third), QStringLiteral("map"));
    QVERIFY(!comforts(third).skipping());
    QCOMPARE(third.st().gDAYNO, quint8(1));
    comforts(third).setSkip(true);
    third.clock.advance(1000);
    QVERIFY2(!comforts(third).skipping() && third.st().gDAYNO == 1, "skip does nothing on the map");
}

void TestComforts::hiddenMessageComesBackWithoutGoingOn_data() {
    QTest::addColumn<bool>("deduction");
    QTest::addColumn<int>("hideBy");   // 0 the H key, 1 the middle button
    QTest::addColumn<int>("showBy");   // 0 a key, 1 a left click, 2 the wheel
    QTest::newRow("story: H, then a key") << false << 0 << 0;
    QTest::newRow("story: middle, then a click") << false << 1 << 1;
    QTest::newRow("story: H, then the wheel") << false << 0 << 2;
    QTest::newRow("deduction talk: middle, then a key") << true << 1 << 0;
    QTest::newRow("deduction talk: H, then a click") << true << 0 << 1;
}

// H or the middle button hides the message window of the story and of the
// deduction screen, portraits shown or not; the next key or click only brings
// it back.
void TestComforts::hiddenMessageComesBackWithoutGoingOn() {
    QFETCH(bool, deduction);
    QFETCH(int, hideBy);
    QFETCH(int, showBy);
    Harness h;
    reach(h, deduction ? QStringLiteral("deduction") : QStringLiteral("story"));
    if (deduction) key(h, Qt::Key_5);   // the talk
    const int i = deduction ? 1 : 0;
    QVERIFY(shown(h.f->imgRIGHT[i]) && shown(h.f->imgMSSG[i]));
    Comforts& c = comforts(h);
    const QString before = snapshot(h);
    if (hideBy == 0) key(h, Qt::Key_H);
    else click(h, Qt::MiddleButton, QPoint(400, 300));
    QVERIFY(c.textHidden() && !shown(h.f->imgMSSG[i]) && !shown(h.f->lblMAIN[i]));
    QVERIFY(!c.markerVisible());
    switch (showBy) {
    case 0: key(h, Qt::Key_Return); break;
    case 1: click(h, Qt::LeftButton, QPoint(400, 510)); break;
    default: wheel(h, -120); break;
    }
    QVERIFY(!c.textHidden() && shown(h.f->imgMSSG[i]) && shown(h.f->lblMAIN[i]));
    QCOMPARE(snapshot(h), before);
    key(h, Qt::Key_Return);
    QVERIFY2(snapshot(h) != before, "the next input goes on again");
}

// At a text speed the line appears a character at a time on the manual clock;
// a click or a go-on key first shows the line whole, the next goes on. Auto
// waits for the whole line, then for its pause at the chosen auto speed.
void TestComforts::typedLineShownWholeByAClick() {
    Harness h;
    h.start();
    Comforts& c = comforts(h);
    c.actionTextSpeed(2)->trigger();   // normal: 40 characters a second
    QCOMPARE(c.textSpeed(), 40);
    h.click(TitleOf(*h.f).comSTART);
    GameLabel* line = h.f->lblMAIN[0];
    const QString whole = GameLabel::displayText(line->caption());
    QVERIFY(whole.size() > 4);
    QVERIFY(c.typing() && line->text().isEmpty() && !c.markerVisible());
    h.clock.advance(3 * 25);
    QCOMPARE(line->text(), whole.left(3));
    for (const bool byKey : {false, true}) {
        const QString before = snapshot(h);
        QVERIFY(c.typing());
        if (byKey) key(h, Qt::Key_Space);
        else h.clickStory();
        QCOMPARE(line->text(), GameLabel::displayText(line->caption()));
        QCOMPARE(snapshot(h), before);
        QVERIFY(!c.typing() && c.markerVisible());
        h.clickStory();   // the next line, typed again
        QVERIFY(snapshot(h) != before);
    }

    // A line set behind another screen is not typed: the title's entries take their clicks at once.
    h.f->picOP->show();
    line->setCaption(QStringLiteral("……"));
    QVERIFY(!c.typing());
    h.f->picOP->hide();

    c.actionAutoSpeed(2)->trigger();   // slow: the pause half as long again and more
    c.setAuto(true);
    const qint16 step = h.st().gSTEP;
    const int typed = int(GameLabel::displayText(line->caption()).size()) * 25;
    const int pause = Comforts::autoDelayMs(line->caption()) * 160 / 100;
    h.clock.advance(typed + pause - 300);
    QCOMPARE(h.st().gSTEP, step);
    h.clock.advance(400);
    QVERIFY(h.st().gSTEP != step);
}

void TestComforts::speedsKeptWithTheSettings_data() {
    QTest::addColumn<QByteArray>("file");
    QTest::addColumn<int>("text");
    QTest::addColumn<int>("autoPercent");
    QTest::newRow("none: instant, normal") << QByteArray() << 0 << 100;
    QTest::newRow("chosen") << QByteArray("[text]\nspeed=20\n[auto]\nspeed=60\n") << 20 << 60;
    QTest::newRow("not offered") << QByteArray("[text]\nspeed=-5\n[auto]\nspeed=abc\n") << 0 << 100;
}

// The speeds come back from the settings file, checked in the menu; values
// the menu does not offer give the defaults; a choice is written at the close.
void TestComforts::speedsKeptWithTheSettings() {
    QFETCH(QByteArray, file);
    QFETCH(int, text);
    QFETCH(int, autoPercent);
    Harness h;
    if (!file.isEmpty()) {
        QFile f(h.services->userSettings);
        QVERIFY(f.open(QIODevice::WriteOnly));
        f.write(file);
    }
    h.start();
    Comforts& c = comforts(h);
    QCOMPARE(c.textSpeed(), text);
    QCOMPARE(c.autoSpeed(), autoPercent);
    const auto textAt = std::find(std::begin(Comforts::kTextSpeeds), std::end(Comforts::kTextSpeeds), text);
    const auto autoAt = std::find(std::begin(Comforts::kAutoSpeeds), std::end(Comforts::kAutoSpeeds), autoPercent);
    QVERIFY(c.actionTextSpeed(int(textAt - std::begin(Comforts::kTextSpeeds)))->isChecked());
    QVERIFY(c.actionAutoSpeed(int(autoAt - std::begin(Comforts::kAutoSpeeds)))->isChecked());

    c.actionTextSpeed(1)->trigger();
    c.actionAutoSpeed(0)->trigger();
    h.f->close();
    h.f.reset();
    Harness again;
    again.services->userSettings = h.services->userSettings;
    again.start();
    QCOMPARE(comforts(again).textSpeed(), Comforts::kTextSpeeds[1]);
    QCOMPARE(comforts(again).autoSpeed(), Comforts::kAutoSpeeds[0]);
}

void TestComforts::japaneseBoxesAnswerYesNoKeys_data() { confirmationBoxKeys_data(); }

// With Qt's Japanese words on the buttons (はい, いいえ), Y and N still answer
// and Return still takes the default, No. Run last: the words stay installed.
void TestComforts::japaneseBoxesAnswerYesNoKeys() {
    QFETCH(int, pressed);
    QFETCH(bool, yes);
    Harness h;
    QVERIFY(LoadDialogTranslation(DialogTranslationFolders(h.appDir.path())));
    QtDialogs dialogs;
    QString words;
    QTimer::singleShot(0, [pressed, &words] {
        auto* box = qobject_cast<QMessageBox*>(QApplication::activeModalWidget());
        if (!box) return;
        words = box->button(QMessageBox::Yes)->text();
        QTest::keyClick(box, Qt::Key(pressed));
    });
    QCOMPARE(dialogs.askYesNo(QStringLiteral("確認"), QStringLiteral("？")), yes);
    QVERIFY2(words.startsWith(QStringLiteral("はい")), qPrintable(words));
}

QTEST_MAIN(TestComforts)
#include "tst_comforts.moc"
