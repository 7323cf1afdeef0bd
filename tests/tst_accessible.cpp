// What assistive technology learns of the game: a name and role for every
// control the player can reach, and the lines read out as they appear.
#include "Harness.h"

#include "comfort/Comforts.h"
#include "comfort/SceneHost.h"
#include "comfort/Voice.h"
#include "deduction/Deduction.h"
#include "deduction/Riddle.h"
#include "investigation/Map.h"
#include "platform/Widgets.h"
#include "title/OpeningMenu.h"

#include <QAccessible>
#include <QAction>
#include <QMenu>
#include <QAccessibleValueChangeEvent>
#include <QTest>
#include <private/qguiapplication_p.h>
#include <qpa/qplatformaccessibility.h>
#include <qpa/qplatformintegration.h>

namespace {

// The texts announced while the handler is installed, with who said them.
struct Heard {
    QObject* who;
    QString text;
};
QList<Heard>* gHeard = nullptr;

void RecordUpdate(QAccessibleEvent* e) {
    if (gHeard && e->type() == QAccessible::NameChanged && e->object()->isWidgetType())
        gHeard->append({e->object(), static_cast<QWidget*>(e->object())->accessibleName()});
}

// Starts recording the announcements for as long as it lives.
class Listen {
public:
    Listen() {
        gHeard = &heard;
        QAccessible::installUpdateHandler(RecordUpdate);
        // As when a screen reader listens: Qt passes events on only then.
        platform = QGuiApplicationPrivate::platformIntegration()->accessibility();
        QVERIFY(platform);
        platform->setActive(true);
        QVERIFY(QAccessible::isActive());
    }
    ~Listen() {
        if (platform) platform->setActive(false);
        QAccessible::installUpdateHandler(nullptr);
        gHeard = nullptr;
    }
    QStringList by(QObject* who) const {
        QStringList out;
        for (const Heard& h : heard)
            if (h.who == who) out << h.text;
        return out;
    }
    QList<Heard> heard;
    QPlatformAccessibility* platform = nullptr;
};

} // namespace

class TestAccessible : public QObject {
    Q_OBJECT
private slots:
    void everyControlNamed();
    void linesHintsAndQuestionsAnnounced();
    void titleEntriesTakeTheFocusByName();
    void voiceSpeaksWhatIsAnnounced();
    void voiceLowersTheMusic();
    void voiceWithoutSpeechSaysSoOnce();
    void voiceSettingsKept();
};

// Every control on the scene (not the developer's, which lie outside it) has
// its design name, an accessible name, and a role: images that act are buttons.
void TestAccessible::everyControlNamed() {
    Harness h;
    h.start();
    QWidget* scene = h.f->scene;
    int checked = 0;
    for (QWidget* w : scene->findChildren<QWidget*>()) {
        const QRect at(w->mapTo(scene, QPoint(0, 0)), w->size());
        if (!at.intersects(QRect(0, 0, 800, 600))) continue;
        // Parts of a larger control, such as the backlog's own, speak for it.
        if (!qobject_cast<GameLabel*>(w) && !qobject_cast<GameImage*>(w) && w->parentWidget() != scene) continue;
        QAccessibleInterface* a = QAccessible::queryAccessibleInterface(w);
        QVERIFY(a);
        const QString what = QStringLiteral("%1 %2").arg(QLatin1String(w->metaObject()->className()), w->objectName());
        QVERIFY2(!w->objectName().isEmpty(), qPrintable(what));
        QVERIFY2(!a->text(QAccessible::Name).isEmpty(), qPrintable(what));
        QVERIFY2(a->role() != QAccessible::Client && a->role() != QAccessible::NoRole, qPrintable(what));
        ++checked;
    }
    QVERIFY2(checked > 70, qPrintable(QString::number(checked)));

    const std::pair<QWidget*, QAccessible::Role> roles[] = {
        {DeductionOf(*h.f).comHINT, QAccessible::Button}, {MapOf(*h.f).imgSPOT[0], QAccessible::Button},
        {TitleOf(*h.f).comSTART, QAccessible::Button}, {h.f->picSUIRI, QAccessible::Pane},
        {h.f->imgMAIN[0], QAccessible::Graphic}, {h.f->lblMAIN[0], QAccessible::Paragraph}};
    for (const auto& [w, role] : roles) QCOMPARE(QAccessible::queryAccessibleInterface(w)->role(), role);
    QCOMPARE(DeductionOf(*h.f).comHINT->objectName(), QStringLiteral("comHINT"));
    QCOMPARE(RiddleOf(*h.f).lblANS[2]->objectName(), QStringLiteral("lblANS(2)"));
    QCOMPARE(MapOf(*h.f).imgSPOT[5]->accessibleName(), h.f->text("map.spot6").trimmed() + QStringLiteral("を調べる"));
}

// Each new story line is read out as it is shown, typed out or not; so
// are the talk's lines, the hint list and each riddle question: the text
// becomes the name of the control that shows it, for a reader that asks later.
void TestAccessible::linesHintsAndQuestionsAnnounced() {
    Harness h;
    h.start();
    Listen listen;
    auto said = [&](GameLabel* label) {
        const QString text = GameLabel::displayText(label->caption());
        QCOMPARE(QAccessible::queryAccessibleInterface(label)->text(QAccessible::Name), text);
        const QStringList heard = listen.by(label);
        QVERIFY(!heard.isEmpty());
        QCOMPARE(heard.last(), text);
    };
    h.click(TitleOf(*h.f).comSTART);
    h.f->comforts->setTextSpeed(40);
    for (int i = 0; i < 4; ++i) {
        h.clickStory();
        h.clock.advance(5000);
        said(h.f->lblMAIN[0]);
    }
    h.f->comforts->setTextSpeed(0);
    QVERIFY(h.storyUntil([&] { return h.st().gMODE == Mode::Map; }));
    for (int day = 0; day < 5; ++day) QTest::keyClick(h.f->comforts->host(), Qt::Key_1);
    QTest::keyClick(h.f->comforts->host(), Qt::Key_Y);
    h.clock.advance(17000);
    h.clickAt(400, 300);
    h.click(DeductionOf(*h.f).comHINT);
    said(DeductionOf(*h.f).lblHINT);
    h.click(DeductionOf(*h.f).comSUIRI);
    said(RiddleOf(*h.f).lblSITUMON);
    h.click(RiddleOf(*h.f).lblANS[0]);
    said(RiddleOf(*h.f).lblSITUMON);
}

namespace {

void key(Harness& h, int k) { QTest::keyClick(h.f->comforts->host(), Qt::Key(k)); }

// The settings menu's item with this text, in any of its submenus.
QAction* item(Harness& h, const QString& text) {
    for (QAction* a : h.f->menuCOFIG->findChildren<QAction*>())
        if (a->text() == text) return a;
    return nullptr;
}

} // namespace

// ↓ on the title moves the focus from entry to entry; each is named by the
// caption it shows, so a slot is heard by what it holds.
void TestAccessible::titleEntriesTakeTheFocusByName() {
    Harness h;
    h.writeSlot(2, "0,0,0,0,0,0,0,0,0,0,0,0,0,0,0,0,0,0,0,0,0,0,0,47,1,1,1,0\r\n");
    h.start();
    const TitleScreen& title = TitleOf(*h.f);
    for (GameLabel* entry : title.entries()) {
        key(h, Qt::Key_Down);
        QCOMPARE(h.f->focusWidget(), entry);
        QCOMPARE(entry->accessibleName(), GameLabel::displayText(entry->caption()).trimmed());
    }
    QVERIFY2(title.comLOAD2->accessibleName().contains(QStringLiteral("1年目12月4")),
             qPrintable(title.comLOAD2->accessibleName()));
}

// With V the game's own voice says what a screen reader is told: the entry
// the selection moves to, each new line with its speaker, and the boxes; V
// again silences it.
void TestAccessible::voiceSpeaksWhatIsAnnounced() {
    Harness h;
    h.start();
    QStringList& said = h.speech.said;
    key(h, Qt::Key_V);
    QCOMPARE(said, QStringList{h.f->text("voice.started")});
    QVERIFY(h.f->comforts->signShown());   // VOICE ON, for a moment
    h.clock.advance(Comforts::kVoiceSignMs);
    QVERIFY(!h.f->comforts->signShown());
    for (int i = 0; i < 4; ++i) key(h, Qt::Key_Down);
    QCOMPARE(said.last(), QStringLiteral("-- ロードせずに始める --"));
    key(h, Qt::Key_Return);
    QStringList lines;
    for (int i = 0; i < 5; ++i) {
        if (i) h.clickStory();
        lines << GameLabel::displayText(h.f->lblMAIN[0]->caption());
    }
    QVERIFY(lines.at(3).startsWith(QStringLiteral("ドール：「")));   // with its speaker
    QCOMPARE(said.mid(5), lines);
    h.dialogs.answers = {false};
    h.f->menuTITLE->trigger();
    QCOMPARE(said.last(), h.dialogs.asked.last());

    key(h, Qt::Key_V);
    const qsizetype before = said.size();
    h.clickStory();
    QCOMPARE(said.size(), before);
    QVERIFY(!h.speech.speaking);
}

// The music falls to a third of its volume while the voice speaks and comes
// back when it has finished, at the volume the player chose.
void TestAccessible::voiceLowersTheMusic() {
    Harness h;
    h.start();
    h.f->comforts->setVolume(60);
    key(h, Qt::Key_V);
    QVERIFY(h.speech.speaking);
    QCOMPARE(h.sound.volume, 0.6 * Comforts::kDuckedPercent / 100);
    h.speech.finish();
    QCOMPARE(h.sound.volume, 0.6);
}

// Without a speech service the player is told once, and the game goes on.
void TestAccessible::voiceWithoutSpeechSaysSoOnce() {
    Harness h;
    h.speech.unavailable = true;
    h.start();
    key(h, Qt::Key_V);
    h.click(TitleOf(*h.f).comSTART);
    for (int i = 0; i < 3; ++i) h.clickStory();
    QCoreApplication::processEvents();
    QCOMPARE(h.dialogs.informed, QStringList{h.f->text("voice.unavailable")});
    QVERIFY(h.st().gSTEP > 3);
    QVERIFY(h.speech.said.isEmpty());
}

// On, rate and volume come from the menu and are kept for the next start.
void TestAccessible::voiceSettingsKept() {
    Harness h;
    h.start();
    QAction* on = h.f->comforts->voice().actionOn();
    QVERIFY(on && !on->isChecked());
    on->trigger();
    item(h, h.f->text("menu.voiceRate").arg(h.f->text("menu.speedFast")))->trigger();
    item(h, h.f->text("menu.voiceVolume").arg(50))->trigger();
    QCOMPARE(h.speech.rate, 0.4);
    QCOMPARE(h.speech.volume, 0.5);
    QVERIFY(h.f->comforts->settings().sync());
    h.f.reset();
    h.speech.said.clear();
    h.start();
    QVERIFY(h.f->comforts->voice().actionOn()->isChecked());
    QCOMPARE(h.speech.rate, 0.4);
    QCOMPARE(h.speech.volume, 0.5);
    QCOMPARE(h.speech.said, QStringList{h.f->text("voice.started")});
}

QTEST_MAIN(TestAccessible)
#include "tst_accessible.moc"
