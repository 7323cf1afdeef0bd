// What assistive technology learns of the game: a name and role for every
// control the player can reach, and the lines read out as they appear.
#include "Harness.h"

#include "comfort/Comforts.h"
#include "comfort/SceneHost.h"
#include "deduction/Deduction.h"
#include "deduction/Riddle.h"
#include "investigation/Map.h"
#include "platform/Widgets.h"
#include "title/OpeningMenu.h"

#include <QAccessible>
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
    if (gHeard && e->type() == QAccessible::ValueChanged)
        gHeard->append({e->object(), static_cast<QAccessibleValueChangeEvent*>(e)->value().toString()});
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
        {h.f->imgMAIN[0], QAccessible::Graphic}, {h.f->lblMAIN[0], QAccessible::StaticText}};
    for (const auto& [w, role] : roles) QCOMPARE(QAccessible::queryAccessibleInterface(w)->role(), role);
    QCOMPARE(DeductionOf(*h.f).comHINT->objectName(), QStringLiteral("comHINT"));
    QCOMPARE(RiddleOf(*h.f).lblANS[2]->objectName(), QStringLiteral("lblANS(2)"));
    QCOMPARE(MapOf(*h.f).imgSPOT[5]->accessibleName(), h.f->text("map.spot6").trimmed() + QStringLiteral("を調べる"));
}

// Each new story line is read out as it is shown, typed out or not; so
// are the talk's lines, the hint list and each riddle question. The text stays
// in the control's description for a reader that asks later.
void TestAccessible::linesHintsAndQuestionsAnnounced() {
    Harness h;
    h.start();
    Listen listen;
    auto said = [&](GameLabel* label) {
        const QString text = GameLabel::displayText(label->caption());
        QCOMPARE(QAccessible::queryAccessibleInterface(label)->text(QAccessible::Description), text);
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

QTEST_MAIN(TestAccessible)
#include "tst_accessible.moc"
