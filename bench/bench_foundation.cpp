// Prints how fast the game starts, answers a story click and idles, and how
// much memory it takes. Run from the build folder:
//   QT_QPA_PLATFORM=offscreen ./bench/bench_foundation
#include "Harness.h"

#include "platform/Widgets.h"
#include "shell/Fonts.h"
#include "shell/Startup.h"

#include <QApplication>
#include <QElapsedTimer>
#include <QEventLoop>
#include <QTimer>
#include <QTest>
#include <algorithm>
#include <cstdio>
#include <fstream>
#include <sys/resource.h>
#include <unistd.h>

namespace {

// Milliseconds since the process started, from the kernel's own record.
double msSinceProcessStart() {
    std::ifstream stat("/proc/self/stat");
    std::string field;
    for (int i = 0; i < 22 && stat >> field; ++i) {}
    const double startTicks = std::stod(field);
    std::ifstream uptimeFile("/proc/uptime");
    double uptime = 0;
    uptimeFile >> uptime;
    return (uptime - startTicks / sysconf(_SC_CLK_TCK)) * 1000.0;
}

double cpuSeconds() {
    rusage u{};
    getrusage(RUSAGE_SELF, &u);
    return u.ru_utime.tv_sec + u.ru_stime.tv_sec + (u.ru_utime.tv_usec + u.ru_stime.tv_usec) / 1e6;
}

void runEventLoop(int ms) {
    QEventLoop loop;
    QTimer::singleShot(ms, &loop, &QEventLoop::quit);
    loop.exec();
}

// Watches for the first paint of a widget.
class FirstPaint : public QObject {
public:
    double at = -1;
    bool eventFilter(QObject* o, QEvent* e) override {
        if (e->type() == QEvent::Paint && at < 0) at = msSinceProcessStart();
        return QObject::eventFilter(o, e);
    }
};

double idleCpuPercent(int ms) {
    const double before = cpuSeconds();
    runEventLoop(ms);
    return (cpuSeconds() - before) * 100000.0 / ms;
}

} // namespace

int main(int argc, char* argv[]) {
    QApplication app(argc, argv);
    InstallFontSubstitutes();

    // 1. Start-up to the first painted title screen, with the real clock and sound.
    QtClock clock;
    QtDialogs dialogs;
    QtSoundDevice sound;
    Random random;
    Services services{clock, dialogs, sound, random, QStringLiteral(OXT_GAME_DIR), QDir::tempPath()};
    FrmMain window(services, GameContent());
    FirstPaint firstPaint;
    window.picOP->installEventFilter(&firstPaint);
    Form_Load(window);
    window.show();
    while (firstPaint.at < 0) QCoreApplication::processEvents(QEventLoop::WaitForMoreEvents);
    std::printf("first painted title screen: %.1f ms after process start\n", firstPaint.at);

    // 2. Idle on the title screen and in a story scene.
    runEventLoop(500);
    std::printf("idle CPU, title screen, 10 s: %.3f %% of a core\n", idleCpuPercent(10000));
    QTest::mouseClick(window.comSTART, Qt::LeftButton);
    runEventLoop(500);
    std::printf("idle CPU, story scene, 10 s: %.3f %% of a core\n", idleCpuPercent(10000));

    // 3. Story clicks over the case 0 opening, each handled and repainted.
    Harness h;
    h.start();
    h.click(h.f->comSTART);
    std::vector<double> times;
    QElapsedTimer t;
    while (h.st().gMODE == 1 && times.size() < 400) {
        t.start();
        h.clickStory();
        h.f->scene->repaint();
        times.push_back(t.nsecsElapsed() / 1e6);
        h.clock.advance(1600);
    }
    std::sort(times.begin(), times.end());
    std::printf("story click handled and repainted: median %.3f ms, worst %.3f ms over %zu clicks\n",
                times[times.size() / 2], times.back(), times.size());

    rusage u{};
    getrusage(RUSAGE_SELF, &u);
    std::printf("peak resident memory: %.1f MiB\n", u.ru_maxrss / 1024.0);
    return 0;
}
