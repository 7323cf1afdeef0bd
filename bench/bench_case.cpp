// Prints what the player waits for during a case: the confirmation of a week
// and every one of its 160 strip ticks, and the answer clicks of the riddle,
// each with its repaint of the shown window. The ticks are paced in real time
// (100 ms apart, as the window's timers run them), so that the strips decoded
// ahead on helper threads have the time they have in play. The first week is
// reported on its own: it is the one that decodes everything for the first
// time. Figures are also given as ratios to a full repaint of the scene
// measured in the same run. Run from the build folder:
//   ./bench/bench_case            (offscreen unless QT_QPA_PLATFORM is set)
#include "Harness.h"

#include "cases/CaseModule.h"
#include "deduction/Deduction.h"
#include "deduction/Riddle.h"
#include "investigation/Map.h"
#include "investigation/WeekRun.h"
#include "scenario/ScriptRunner.h"

#include <QApplication>
#include <QElapsedTimer>
#include <QTest>
#include <QThread>
#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <fstream>
#include <string>
#include <vector>

namespace {

struct Figures {
    double median;
    double p90;
    double worst;
};

Figures summary(std::vector<double> ms) {
    std::sort(ms.begin(), ms.end());
    return {ms[ms.size() / 2], ms[ms.size() * 9 / 10], ms.back()};
}

// Counts the widgets painted, to show that the figures include painting.
struct PaintCounter : QObject {
    int painted = 0;
    bool eventFilter(QObject* o, QEvent* e) override {
        if (e->type() == QEvent::Paint) ++painted;
        return QObject::eventFilter(o, e);
    }
};
PaintCounter* gPaints = nullptr;

// Handles what a step left behind: the repaint of the shown window.
void paint() { QCoreApplication::processEvents(); }

double residentMiB(const char* field) {
    std::ifstream in("/proc/self/status");
    std::string line;
    while (std::getline(in, line))
        if (line.rfind(field, 0) == 0) return std::atof(line.c_str() + std::strlen(field)) / 1024.0;
    return -1;
}

} // namespace

int main(int argc, char* argv[]) {
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM")) qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);

    constexpr int kWeeks = 4;
    constexpr int kQuestions = 500;

    Harness h(PictureFiles::Decoded);
    h.start();
    // Paint only happens on an exposed window; wait for it as the player would.
    if (!QTest::qWaitForWindowExposed(h.f.get())) std::printf("(the window was never exposed: nothing below is painted)\n");
    paint();
    GameState& s = h.st();
    QElapsedTimer t;

    // Baseline: a full repaint of the scene, the most a frame can cost the widgets.
    std::vector<double> repaints;
    for (int i = 0; i < 50; ++i) {
        t.start();
        h.f->repaint();
        repaints.push_back(t.nsecsElapsed() / 1e6);
    }
    const double base = summary(repaints).median;
    gPaints = new PaintCounter;
    app.installEventFilter(gPaints);
    std::printf("baseline, full repaint of the window: median %.3f ms\n", base);

    // Confirmed weeks of case 0, planned on spot 2 and spot 1, one after another.
    s.gCASE = 0;
    s.gMODE = 2;
    ResetCaseState(*h.f);
    EnterInvestigationMap(*h.f);
    paint();
    const double rssBefore = residentMiB("VmRSS:");
    for (int week = 0; week < kWeeks; ++week) {
        for (int spot : {2, 2, 1, 2, 3}) {
            imgSPOT_Click(*h.f, spot - 1);
            paint();
            QThread::msleep(300);   // the player's pace between map clicks
        }
        t.start();
        comKAKUNINYES_Click(*h.f);
        paint();
        const double confirm = t.nsecsElapsed() / 1e6;
        std::vector<double> ticks;
        QElapsedTimer pace;
        pace.start();
        for (int i = 1; i <= 160; ++i) {
            const qint64 due = qint64(i) * 100;
            if (pace.elapsed() < due) QThread::msleep(quint32(due - pace.elapsed()));
            t.start();
            h.clock.advance(100);
            paint();
            ticks.push_back(t.nsecsElapsed() / 1e6);
        }
        const Figures w = summary(ticks);
        std::printf("  (%d widget paints so far)\n", gPaints->painted);
        std::printf("week %d: confirmation %.2f ms (%.1f x a repaint); strip ticks median %.3f ms, 90th %.3f ms, "
                    "worst %.2f ms (%.1f x a repaint, %.2f of a 16 ms frame)\n",
                    week + 1, confirm, confirm / base, w.median, w.p90, w.worst, w.worst / base, w.worst / 16.0);
        t.start();
        AcknowledgeWeek(*h.f);
        paint();
        const double ack = t.nsecsElapsed() / 1e6;
        QThread::msleep(300);   // the player's pace: the result line is read before NEXT
        t.start();
        comNEXT_Click(*h.f);
        paint();
        std::printf("  acknowledgement %.2f ms, back to the map %.2f ms; resident now %.1f MiB (%+.1f since the map)\n",
                    ack, t.nsecsElapsed() / 1e6, residentMiB("VmRSS:"), residentMiB("VmRSS:") - rssBefore);
        if (week % 2 == 1) ResetCaseState(*h.f);   // keep finding hints now and then
    }
    std::printf("peak resident over the weeks: %.1f MiB\n", residentMiB("VmHWM:"));

    // Riddle of case 8 (seven questions) with every hint found.
    s.gCASE = 8;
    s.gMODE = 3;
    for (int n = 1; n <= 9; ++n) s.gHINTFLAG[n] = 1;
    s.gHINTCOUNT = 9;
    EnterRiddle(*h.f);
    paint();
    StartRiddle(*h.f);
    paint();
    std::vector<double> clicks;
    for (int i = 0; i < kQuestions; ++i) {
        if (s.gQUESTION > 7) {
            StartRiddle(*h.f);
            paint();
        }
        t.start();
        lblANS_Click(*h.f, i % 4);   // records the answer, redraws the text, shows the next question
        paint();
        clicks.push_back(t.nsecsElapsed() / 1e6);
    }
    const Figures a = summary(clicks);
    std::printf("answer click with its repaint: median %.3f ms (%.2f x a repaint), worst %.3f ms over %d clicks\n",
                a.median, a.median / base, a.worst, kQuestions);
    return 0;
}
