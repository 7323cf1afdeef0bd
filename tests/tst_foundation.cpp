// Start-up, title screen, click routing, cards and the case 0 opening.
#include "Harness.h"

#include "audio/Music.h"
#include "platform/Widgets.h"
#include "scenario/ScriptRunner.h"
#include "shell/Routing.h"
#include "title/OpeningMenu.h"

#include <QAction>
#include <QMenu>
#include <QTest>

class TestFoundation : public QObject {
    Q_OBJECT
private slots:
    void startupState();
};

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
    QVERIFY(shown(h.f->picOP));
    QVERIFY(shown(h.f->winOPEN));
    QVERIFY(h.f->lblMAIN[0]->caption().isEmpty());
    QVERIFY(!h.f->imgMSSG[0]->picture().isNull());
    QCOMPARE(h.f->windowTitle(), QStringLiteral("Oxt Quandrel"));
}

QTEST_MAIN(TestFoundation)
#include "tst_foundation.moc"
