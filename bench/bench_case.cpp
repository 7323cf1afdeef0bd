// Prints how long a confirmed week takes to run (the five day procedures and
// the 160 strip ticks of its playback, on the manual clock) and how long the
// riddle panel takes to show a question. Run from the build folder:
//   QT_QPA_PLATFORM=offscreen ./bench/bench_case
#include "Harness.h"

#include "cases/CaseModule.h"
#include "deduction/Deduction.h"
#include "deduction/Riddle.h"
#include "investigation/Map.h"
#include "investigation/WeekRun.h"
#include "scenario/ScriptRunner.h"

#include <QApplication>
#include <QElapsedTimer>
#include <algorithm>
#include <cstdio>
#include <vector>

namespace {

struct Figures {
    double median;
    double worst;
};

Figures summary(std::vector<double> ms) {
    std::sort(ms.begin(), ms.end());
    return {ms[ms.size() / 2], ms.back()};
}

} // namespace

int main(int argc, char* argv[]) {
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM")) qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);

    constexpr int kWeeks = 200;
    constexpr int kQuestions = 2000;

    // 1. Confirmed weeks of case 0, planned on spot 2 and spot 1, one after another.
    Harness h;
    h.start();
    GameState& s = h.st();
    s.gCASE = 0;
    s.gMODE = 2;
    ResetCaseState(*h.f);
    EnterInvestigationMap(*h.f);
    std::vector<double> weeks, confirms;
    QElapsedTimer t;
    for (int week = 0; week < kWeeks; ++week) {
        for (int spot : {2, 2, 1, 2, 3}) imgSPOT_Click(*h.f, spot - 1);
        t.start();
        comKAKUNINYES_Click(*h.f);
        confirms.push_back(t.nsecsElapsed() / 1e6);
        h.clock.advance(16000);
        weeks.push_back(t.nsecsElapsed() / 1e6);
        AcknowledgeWeek(*h.f);
        comNEXT_Click(*h.f);
        if (week % 8 == 7) ResetCaseState(*h.f);   // keep finding hints now and then
    }
    const Figures w = summary(weeks);
    const Figures c = summary(confirms);
    std::printf("confirmed week (day procedures + 160 strip ticks): median %.3f ms, worst %.3f ms over %d weeks\n",
                w.median, w.worst, kWeeks);
    std::printf("  of which the confirmation itself (days, screen, five strip pictures): median %.3f ms\n", c.median);

    // 2. Riddle questions of case 8 (seven questions) with every hint found.
    s.gCASE = 8;
    s.gMODE = 3;
    for (int n = 1; n <= 9; ++n) s.gHINTFLAG[n] = 1;
    s.gHINTCOUNT = 9;
    EnterRiddle(*h.f);
    std::vector<double> shows, clicks;
    for (int i = 0; i < kQuestions; ++i) {
        s.gQUESTION = quint8(i % 8 + 1);
        t.start();
        ShowQuestion(*h.f);
        shows.push_back(t.nsecsElapsed() / 1e6);
    }
    StartRiddle(*h.f);
    for (int i = 0; i < kQuestions; ++i) {
        if (s.gQUESTION > 7) StartRiddle(*h.f);
        t.start();
        lblANS_Click(*h.f, i % 4);   // records the answer, redraws the text, shows the next question
        clicks.push_back(t.nsecsElapsed() / 1e6);
    }
    const Figures q = summary(shows);
    const Figures a = summary(clicks);
    std::printf("riddle question shown (ShowQuestion): median %.4f ms, worst %.4f ms over %d calls\n",
                q.median, q.worst, kQuestions);
    std::printf("answer click (record, redraw body, next question): median %.4f ms, worst %.4f ms over %d clicks\n",
                a.median, a.worst, kQuestions);
    return 0;
}
