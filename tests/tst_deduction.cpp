// The deduction screen: command bar, briefing and hint panel, dialogue, the way
// back to the map, and the riddle panel's hover and menus.
#include "Harness.h"

#include "deduction/Deduction.h"
#include "deduction/Riddle.h"
#include "investigation/Map.h"
#include "platform/Widgets.h"
#include "scenario/ScriptRunner.h"

#include <QAction>
#include <QFileInfo>
#include <QMenu>
#include <QMouseEvent>
#include <QTest>

namespace {

// Captions put two of these breaks before each paragraph, and the expected captions are built the
// same way.
const QString kBreak = QStringLiteral("\r\n");

QString text(const char* key) { return GameContent().texts.value(QLatin1String(key)); }
const CaseData& caseData(int index) { return *GameContent().cases.find(index); }
QString fileName(const QString& path) { return QFileInfo(path).fileName(); }

// Sends a button-less mouse move at the widget's centre straight to the widget, without going
// through the event loop.
void hover(QWidget* w) {
    QMouseEvent move(QEvent::MouseMove, QPointF(w->rect().center()), w->mapToGlobal(QPointF(w->rect().center())),
                     Qt::NoButton, Qt::NoButton, Qt::NoModifier);
    QCoreApplication::sendEvent(w, &move);
}

// Map entry, one week on the given spots, playback and acknowledgement.
void playWeek(Harness& h, const QList<int>& spots) {
    // Spots are numbered from 1, while imgSPOT is indexed from 0. The clock is advanced by 16000
    // so playback can finish. Point (400, 510) falls inside the message box at (180, 450,
    // 440×120), and that click acknowledges the result.
    for (int spot : spots) h.click(MapOf(*h.f).imgSPOT[spot - 1]);
    h.click(MapOf(*h.f).comKAKUNINYES);
    h.clock.advance(16000);
    h.clickAt(400, 510);
}

void startCase(Harness& h, int caseIndex) {
    h.start();
    // The case and mode are set before ResetCaseState, so the reset applies to the chosen case.
    h.st().gCASE = caseIndex;
    h.st().gMODE = 2;
    ResetCaseState(*h.f);
    EnterInvestigationMap(*h.f);
}

// True only when all five commands are shown.
bool barShown(Harness& h) {
    const DeductionScreen& d = DeductionOf(*h.f);
    for (GameImage* command : {d.comABOUT, d.comHINT, d.comNEXT, d.comSUIRI, d.comTALK})
        if (!shown(command)) return false;
    return true;
}

} // namespace

class TestDeduction : public QObject {
    Q_OBJECT
private slots:
    void screenLayout();
    void briefingAndHintToggle();
    void hintListOrder();
    void talkRunsTopicByTopic();
    void talkWithThePanelOpen();
    void escapeClosesThePageFirst_data();
    void escapeClosesThePageFirst();
    void nextStartsTheDialogueAgain();
    void backgroundClicksAfterAcknowledgement();
    void riddleEntryAndHover();
};

void TestDeduction::screenLayout() {
    Harness h;
    startCase(h, 0);
    // Both are set to 1 so the test can show that reaching the deduction screen resets them to 0.
    h.st().gTALKTOPIC = 1;
    h.st().gTALKLINE = 1;
    for (int spot : {1, 1, 1, 1, 1}) h.click(MapOf(*h.f).imgSPOT[spot - 1]);
    // The clock is not advanced, so the checks below see the screen before acknowledgement: the
    // bar and the panel are still hidden.
    h.click(MapOf(*h.f).comKAKUNINYES);
    QCOMPARE(h.f->imgMAIN[1]->geometry(), QRect(18, 19, 588, 387));
    QCOMPARE(h.f->imgMSSG[1]->geometry(), QRect(180, 450, 440, 120));
    QCOMPARE(h.f->lblMAIN[1]->geometry(), QRect(210, 472, 380, 81));
    for (int k = 1; k <= 5; ++k) {
        // Five strips, 78 pixels tall, stacked from y = 19; the fifth starts at 19 + 78 × 4 = 331.
        QCOMPARE(DeductionOf(*h.f).ani[k]->geometry(), QRect(17, 19 + 78 * (k - 1), 590, 78));
        QCOMPARE(DeductionOf(*h.f).aniStrip[k]->geometry(), QRect(0, -6, 590, 2904));
    }
    const char* const buttons[] = {"but001.asf", "but002.asf", "but003.asf", "but004.asf", "but006.asf"};
    const DeductionScreen& d = DeductionOf(*h.f);
    const GameImage* commands[] = {d.comABOUT, d.comHINT, d.comNEXT, d.comSUIRI, d.comTALK};
    // Commands and picture files are paired by index.
    for (int i = 0; i < 5; ++i) QCOMPARE(fileName(commands[i]->pictureSource()), QLatin1String(buttons[i]));
    QCOMPARE(fileName(h.f->picSUIRI->pictureSource()), QStringLiteral("window.asf"));
    QCOMPARE(h.st().gTALKTOPIC, quint8(0));
    QCOMPARE(h.st().gTALKLINE, quint8(0));
    QVERIFY(!barShown(h));
    QVERIFY(!shown(DeductionOf(*h.f).lblHINT));
    QVERIFY(!shown(DeductionOf(*h.f).lblHINTA));
}

void TestDeduction::briefingAndHintToggle() {
    Harness h;
    startCase(h, 0);
    playWeek(h, {2, 2, 2, 5, 5});   // hints 1 and 2
    const CaseData& c = caseData(0);
    struct Press {
        GameImage* command;
        bool open;
        QString hintText;
        QString message;
    };
    // The briefing shows both of the case's paragraphs. The hints show only the two found this
    // week, 1 and 2.
    const QString briefing = kBreak + kBreak + c.briefing[0] + kBreak + kBreak + c.briefing[1];
    const QString hints = kBreak + kBreak + c.hints[1] + kBreak + kBreak + c.hints[2];
    // The panel is one toggle for both commands: the second press of either closes it.
    const Press presses[] = {
        {DeductionOf(*h.f).comABOUT, true, briefing, text("deduction.briefingIntro")},
        {DeductionOf(*h.f).comHINT, false, QString(), QString()},
        {DeductionOf(*h.f).comHINT, true, hints, text("deduction.hintsIntro")},
        {DeductionOf(*h.f).comABOUT, false, QString(), QString()},
        {DeductionOf(*h.f).comHINT, true, hints, text("deduction.hintsIntro")},
        {DeductionOf(*h.f).comHINT, false, QString(), QString()},
    };
    for (const Press& p : presses) {
        h.click(p.command);
        QCOMPARE(shown(DeductionOf(*h.f).lblHINT), p.open);
        QCOMPARE(shown(DeductionOf(*h.f).lblHINTA), p.open);
        QCOMPARE(h.f->lblMAIN[1]->caption(), p.message);
        // The main picture is 8002.asf while the panel is open and 0006.asf while it is closed.
        QCOMPARE(fileName(h.f->imgMAIN[1]->pictureSource()), p.open ? QStringLiteral("8002.asf") : QStringLiteral("0006.asf"));
        if (!p.open) continue;
        QCOMPARE(DeductionOf(*h.f).lblHINTA->caption(), c.header);
        QCOMPARE(DeductionOf(*h.f).lblHINT->caption(), p.hintText);
        QCOMPARE(DeductionOf(*h.f).lblHINTA->geometry(), QRect(40, 20, 593, 100));
        QCOMPARE(DeductionOf(*h.f).lblHINT->geometry(), QRect(40, 25, 593, 387));
    }
}

void TestDeduction::hintListOrder() {
    Harness h;
    startCase(h, 1);
    playWeek(h, {5, 5, 5, 5, 5});
    const CaseData& c = caseData(1);
    h.click(DeductionOf(*h.f).comHINT);
    // With nothing found, the panel shows the case's noHints text. The next click closes it before
    // NEXT is pressed.
    QCOMPARE(DeductionOf(*h.f).lblHINT->caption(), kBreak + kBreak + c.noHints);
    h.click(DeductionOf(*h.f).comHINT);
    // Found in the order 6 (spot 4) then 1 (spot 2); listed by number, in the list's own wording.
    h.click(DeductionOf(*h.f).comNEXT);
    playWeek(h, {4, 2, 5, 5, 5});
    h.click(DeductionOf(*h.f).comHINT);
    QCOMPARE(DeductionOf(*h.f).lblHINT->caption(), kBreak + kBreak + c.hints[1] + kBreak + kBreak + c.hints[6]);
    QCOMPARE(h.st().gHINTTEXT[1], c.hints[1]);
}

void TestDeduction::talkRunsTopicByTopic() {
    Harness h;
    startCase(h, 1);   // two topics of three lines
    playWeek(h, {5, 5, 5, 5, 5});
    const CaseData& c = caseData(1);
    for (int round = 0; round < 3; ++round) {
        // Case 1 has two topics, so the three rounds run topics 0, 1 and 0, wrapping after the
        // last.
        const int topic = round % 2;
        h.click(DeductionOf(*h.f).comTALK);
        QVERIFY(!barShown(h));
        QVERIFY(DeductionOf(*h.f).Click_Suiri->isEnabled());
        QCOMPARE(h.st().gTALKING, 1);
        QCOMPARE(h.f->lblMAIN[1]->caption(), c.talk[topic][0]);
        // Further lines come with clicks on the continue switch, the picture and the message.
        h.click(DeductionOf(*h.f).Click_Suiri);
        QCOMPARE(h.f->lblMAIN[1]->caption(), c.talk[topic][1]);
        // (300, 200) lies inside the main picture at (18, 19, 588×387). (400, 510) lies in the
        // message box.
        h.clickAt(300, 200);
        QCOMPARE(h.f->lblMAIN[1]->caption(), c.talk[topic][2]);
        h.clickAt(400, 510);
        QCOMPARE(h.f->lblMAIN[1]->caption(), QString());
        QCOMPARE(h.st().gTALKING, 0);
        QVERIFY(barShown(h));
        QVERIFY(!DeductionOf(*h.f).Click_Suiri->isEnabled());
        QCOMPARE(int(h.st().gTALKTOPIC), (topic + 1) % 2);
    }
}

void TestDeduction::talkWithThePanelOpen() {
    Harness h;
    startCase(h, 0);
    playWeek(h, {5, 5, 5, 5, 5});
    const CaseData& c = caseData(0);
    h.click(DeductionOf(*h.f).comABOUT);
    h.click(DeductionOf(*h.f).comTALK);
    QVERIFY(shown(DeductionOf(*h.f).lblHINT));
    // Clicks on the open panel's labels advance the talk. Case 0's first topic has two lines, so
    // the second click ends it and the bar returns, while the panel stays open.
    h.click(DeductionOf(*h.f).lblHINT);
    QCOMPARE(h.f->lblMAIN[1]->caption(), c.talk[0][1]);
    h.click(DeductionOf(*h.f).lblHINTA);
    QVERIFY(barShown(h));
    QVERIFY(shown(DeductionOf(*h.f).lblHINT));
}

void TestDeduction::escapeClosesThePageFirst_data() {
    QTest::addColumn<bool>("hints");
    QTest::addColumn<bool>("talking");
    QTest::newRow("briefing") << false << false;
    QTest::newRow("hints") << true << false;
    QTest::newRow("briefing left open in the talk") << false << true;
}

// Esc on an open notebook page does what the page's command does when clicked
// again; in the talk, which hides the commands, the line being read stays.
// With the page closed, Esc means what it means on every screen.
void TestDeduction::escapeClosesThePageFirst() {
    // Both harnesses get the same setup. byClick is the reference for what pressing the page's
    // command again does, and byKey receives Esc.
    QFETCH(bool, hints);
    QFETCH(bool, talking);
    Harness byClick;
    Harness byKey;
    for (Harness* h : {&byClick, &byKey}) {
        startCase(*h, 0);
        playWeek(*h, {2, 2, 5, 5, 5});
        h->click(hints ? DeductionOf(*h->f).comHINT : DeductionOf(*h->f).comABOUT);
        if (talking) h->click(DeductionOf(*h->f).comTALK);
    }
    const auto state = [](Harness& h) {
        return QStringList{h.f->lblMAIN[1]->caption(), fileName(h.f->imgMAIN[1]->pictureSource()),
                           QString::number(shown(DeductionOf(*h.f).lblHINT)),
                           QString::number(shown(DeductionOf(*h.f).lblHINTA)),
                           QString::number(shown(h.f->imgMSSG[1])), QString::number(h.st().gTALKING)};
    };
    // Snapshot taken before Esc, so the talk case can check that the line being read is unchanged.
    const QStringList talkLine = state(byKey);
    QTest::keyClick(byKey.f->scene, Qt::Key_Escape);
    QVERIFY(!shown(DeductionOf(*byKey.f).lblHINT));
    QCOMPARE(fileName(byKey.f->imgMAIN[1]->pictureSource()), QStringLiteral("0006.asf"));
    if (talking) {
        QCOMPARE(byKey.f->lblMAIN[1]->caption(), talkLine[0]);
        QCOMPARE(byKey.st().gTALKING, 1);
    } else {
        byClick.click(hints ? DeductionOf(*byClick.f).comHINT : DeductionOf(*byClick.f).comABOUT);
        QCOMPARE(state(byKey), state(byClick));
    }
    // With the page closed, a second Esc must leave every field in the snapshot unchanged.
    const QStringList closed = state(byKey);
    QTest::keyClick(byKey.f->scene, Qt::Key_Escape);
    QCOMPARE(state(byKey), closed);
}

void TestDeduction::nextStartsTheDialogueAgain() {
    Harness h;
    startCase(h, 0);
    playWeek(h, {5, 5, 5, 5, 5});
    const CaseData& c = caseData(0);
    h.click(DeductionOf(*h.f).comTALK);
    h.click(DeductionOf(*h.f).Click_Suiri);
    // Two clicks on the continue switch end topic 0, so the next TALK opens topic 1.
    h.click(DeductionOf(*h.f).Click_Suiri);   // topic 0 done
    h.click(DeductionOf(*h.f).comTALK);
    QCOMPARE(h.f->lblMAIN[1]->caption(), c.talk[1][0]);
    h.click(DeductionOf(*h.f).Click_Suiri);
    h.click(DeductionOf(*h.f).Click_Suiri);   // topic 1 done
    h.click(DeductionOf(*h.f).comABOUT);      // left open when the screen is left

    // NEXT returns to the map in mode 2 with music 4, and the date label moves on a week.
    h.click(DeductionOf(*h.f).comNEXT);
    QCOMPARE(h.st().gMODE, qint16(2));
    QVERIFY(shown(h.f->picTYOUSA));
    QVERIFY(!shown(h.f->picSUIRI));
    QCOMPARE(h.st().gBGMNO, quint8(4));
    QCOMPARE(MapOf(*h.f).lbl01->caption(), QStringLiteral("現在は 1年目4月の第2") + text("map.dateEnding"));

    playWeek(h, {5, 5, 5, 5, 5});
    // After another week, the page left open before is closed, and the talk starts again from
    // topic 0.
    QVERIFY(!shown(DeductionOf(*h.f).lblHINT));
    h.click(DeductionOf(*h.f).comTALK);
    QCOMPARE(h.f->lblMAIN[1]->caption(), c.talk[0][0]);
}

void TestDeduction::backgroundClicksAfterAcknowledgement() {
    Harness h;
    startCase(h, 0);
    playWeek(h, {2, 2, 5, 5, 5});
    // The summary is captured before the hint page replaces the message with its intro.
    const QString summary = h.f->lblMAIN[1]->caption();
    h.click(DeductionOf(*h.f).comHINT);
    const QString intro = h.f->lblMAIN[1]->caption();
    const DeductionScreen& d = DeductionOf(*h.f);
    // Clicks on the background and the open panel, after acknowledgement, neither change the intro
    // message nor close the panel.
    for (QWidget* w : std::initializer_list<QWidget*>{h.f->picSUIRI, h.f->imgMAIN[1], d.lblHINT, h.f->imgRIGHT[1]})
        h.click(w);
    QCOMPARE(h.f->lblMAIN[1]->caption(), intro);
    QVERIFY(shown(DeductionOf(*h.f).lblHINT));
    QCOMPARE(h.st().gRESULTSHOWN, qint16(1));
    QVERIFY(summary.startsWith(QStringLiteral("調査の結果 1")));
}

void TestDeduction::riddleEntryAndHover() {
    Harness h;
    startCase(h, 0);
    playWeek(h, {5, 5, 5, 5, 5});
    h.click(DeductionOf(*h.f).comSUIRI);
    // The riddle panel covers the screen: the other screens are hidden, saving and loading are
    // off, and music 9 plays.
    QVERIFY(shown(h.f->picRIDDLE));
    for (QWidget* w : {h.f->picSUIRI, h.f->picTYOUSA, h.f->winOPEN, h.f->picOP}) QVERIFY(!shown(w));
    QVERIFY(!h.f->menuEnabled(h.f->menuSAVE));
    QVERIFY(!h.f->menuEnabled(h.f->menuLOAD));
    QCOMPARE(h.st().gBGMNO, quint8(9));
    QCOMPARE(fileName(h.f->picRIDDLE->pictureSource()), QStringLiteral("suiri01.asf"));
    QCOMPARE(h.f->picRIDDLE->pos(), QPoint(0, 0));
    QCOMPARE(h.st().gQUESTION, quint8(1));
    QCOMPARE(RiddleOf(*h.f).lblSITUMON->caption(), caseData(0).questions[0].question);
    QCOMPARE(RiddleOf(*h.f).lblKANREN->caption(), caseData(0).noRelated);

    // Only the hovered answer turns this red, and the other three stay white. Hovering the base
    // behind them turns all four white again.
    const QColor red(255, 128, 128);
    auto colours = [&h] {
        QList<QColor> out;
        for (GameLabel* a : RiddleOf(*h.f).lblANS) out.append(a->foreColor());
        return out;
    };
    const QColor white(Qt::white);
    hover(RiddleOf(*h.f).lblANS[1]);
    QCOMPARE(colours(), (QList<QColor>{white, red, white, white}));
    hover(RiddleOf(*h.f).lblANS[3]);
    QCOMPARE(colours(), (QList<QColor>{white, white, white, red}));
    hover(RiddleOf(*h.f).lblBASE);
    QCOMPARE(colours(), (QList<QColor>{white, white, white, white}));

    // Answering keeps the menus off for as long as the panel is up.
    h.click(RiddleOf(*h.f).lblANS[0]);
    QVERIFY(!h.f->menuEnabled(h.f->menuSAVE));
    QVERIFY(!h.f->menuEnabled(h.f->menuLOAD));
}

QTEST_MAIN(TestDeduction)
#include "tst_deduction.moc"
