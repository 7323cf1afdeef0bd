// Prints how fast the game starts, answers a story click and idles, and how
// much memory it takes: one real game window with the real clock and sound,
// on a private copy of the program folder (the game writes gallery flags).
// The figures are taken inside the process; bench/figures.sh measures the
// same against a bare Qt program on a real X server.
// Run from the build folder:  QT_QPA_PLATFORM=offscreen ./bench/bench_foundation
#include "Harness.h"

#include "comfort/Backlog.h"
#include "comfort/Comforts.h"
#include "comfort/SceneHost.h"
#include "comfort/GameView.h"
#include "platform/Pictures.h"
#include "platform/Widgets.h"
#include "shell/Fonts.h"
#include "window/GameWindow.h"
#include "window/Startup.h"
#include "title/OpeningMenu.h"

#include <QAction>
#include <QApplication>
#include <QElapsedTimer>
#include <QEventLoop>
#include <QFile>
#include <QTemporaryDir>
#include <QTest>
#include <QTimer>
#include <algorithm>
#include <cstdio>
#include <fstream>
#include <string>
#include <sys/resource.h>
#include <unistd.h>
#include <vector>

namespace {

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

double idleCpuPercent(int ms) {
    const double before = cpuSeconds();
    runEventLoop(ms);
    return (cpuSeconds() - before) * 100000.0 / ms;
}

QElapsedTimer gSinceMain;

// Notes the moment a widget's first paint has been drawn.
class FirstPaint : public QObject {
public:
    double at = -1;
    bool eventFilter(QObject* o, QEvent* e) override {
        if (e->type() != QEvent::Paint || at >= 0) return QObject::eventFilter(o, e);
        static_cast<QWidget*>(o)->removeEventFilter(this);
        QCoreApplication::sendEvent(o, e);   // the paint itself, then the time
        at = gSinceMain.nsecsElapsed() / 1e6;
        return true;
    }
};

// The program folder: the built pictures and music, gallery flags and slots of its own.
void makeProgramFolder(const QString& app, const QString& work) {
    const QDir game(QStringLiteral(OXT_GAME_DIR));
    QDir dir(app);
    for (const char* sub : {"data", "parts"})
        QFile::link(game.filePath(QLatin1String(sub)), dir.filePath(QLatin1String(sub)));
    dir.mkdir(QStringLiteral("cgs"));
    for (int n = 1; n <= 46; ++n) {
        QFile flag(dir.filePath(QStringLiteral("cgs/%1.asf").arg(n)));
        if (flag.open(QIODevice::WriteOnly)) flag.write("0\r\n");
    }
    for (int n = 1; n <= 3; ++n) {
        QFile slot(QDir(work).filePath(QStringLiteral("dat%1.asf").arg(n)));
        if (slot.open(QIODevice::WriteOnly)) slot.write("0,0,0,0,0,0,0,0,0,0,0,0,0,0,0,0,0,0,0,0,0,0,0,12,20,0,1,0\r\n");
    }
}

} // namespace

int main(int argc, char* argv[]) {
    gSinceMain.start();
    QApplication app(argc, argv);
    InstallFontSubstitutes();

    QStringList errors;
    const Content content = Content::load(QStringLiteral(":/content"), &errors);
    QtClock clock;
    QtDialogs dialogs;
    QtSoundDevice sound({QStringLiteral(OXT_GAME_DIR)});   // the sound module lies beside the built game
    Random random;
    FilePictures pictures;
    RecordingSpeech speech;
    QTemporaryDir appDir;
    QTemporaryDir workDir;
    makeProgramFolder(appDir.path(), workDir.path());
    Services services{clock, dialogs, sound, random, pictures, speech, appDir.path(), workDir.path(), {}, {}, {}};
    GameWindow window(services, content);
    FirstPaint firstPaint;
    window.picOP->installEventFilter(&firstPaint);
    Form_Load(window);
    window.show();
    while (firstPaint.at < 0) QCoreApplication::processEvents(QEventLoop::WaitForMoreEvents);
    std::printf("title screen painted: %.1f ms after main began (in the process; see bench/figures.sh)\n", firstPaint.at);

    runEventLoop(1000);
    std::printf("idle CPU, title screen, 10 s: %.3f %% of a core\n", idleCpuPercent(10000));
    QTest::mouseClick(TitleOf(window).comSTART, Qt::LeftButton);
    runEventLoop(1000);
    std::printf("idle CPU, story scene, 10 s: %.3f %% of a core\n", idleCpuPercent(10000));
    // The same with the music switched off: what the game itself costs.
    window.menuBGM->trigger();
    runEventLoop(500);
    std::printf("idle CPU, story scene, music off, 10 s: %.3f %% of a core\n", idleCpuPercent(10000));
    // The click-wait marker blinks on that scene. The same scene with the
    // backlog over it draws no marker (the history is still, nothing repaints):
    // the difference is what the marker costs.
    Comforts& comforts = *window.comforts;
    comforts.refreshMarker();
    const bool markerShown = comforts.waitPlace().has_value();
    const double withMarker = idleCpuPercent(10000);
    comforts.openBacklog();
    runEventLoop(500);
    const double withoutMarker = idleCpuPercent(10000);
    comforts.closeBacklog();
    std::printf("idle CPU, story scene, music off, click-wait marker blinking (%s), 10 s: %.3f %% of a core; "
                "without the marker: %.3f %%; the marker: %.3f %% of a core\n",
                markerShown ? "shown" : "NOT shown", withMarker, withoutMarker, withMarker - withoutMarker);
    window.menuBGM->trigger();

    // Story clicks over the case 0 opening, each handled and repainted at
    // once; card locks are waited out in real time.
    std::vector<double> times;
    QElapsedTimer t;
    const QPoint message(400, 510);
    while (window.st.gMODE == 1 && times.size() < 400) {
        while (window.st.gCLICKLOCK == 2) runEventLoop(50);
        QWidget* target = window.scene->childAt(message);
        t.start();
        QTest::mouseClick(target, Qt::LeftButton, {}, target->mapFrom(window.scene, message));
        window.scene->repaint();
        times.push_back(t.nsecsElapsed() / 1e6);
        QCoreApplication::processEvents();
    }
    std::sort(times.begin(), times.end());
    std::printf("story click handled and repainted: median %.3f ms, 90th percentile %.3f ms, worst %.3f ms (%zu clicks)\n",
                times[times.size() / 2], times[times.size() * 9 / 10], times.back(), times.size());

    // The backlog with 300 lines: opening it and drawing it, against drawing
    // the scene it covers.
    BacklogPanel& backlog = *comforts.backlog();
    for (int i = int(backlog.entries().size()); i < 300; ++i)
        window.lblMAIN[0]->setCaption(QStringLiteral("メアリ：「霧の都の朝は、いつもこうして静かに始まるのです。」%1").arg(i));
    std::vector<double> scene, open;
    for (int i = 0; i < 30; ++i) {
        t.start();
        comforts.host()->repaint();
        scene.push_back(t.nsecsElapsed() / 1e6);
        t.start();
        comforts.openBacklog();
        comforts.host()->repaint();
        open.push_back(t.nsecsElapsed() / 1e6);
        comforts.closeBacklog();
        comforts.host()->repaint();
    }
    std::sort(scene.begin(), scene.end());
    std::sort(open.begin(), open.end());
    std::printf("backlog of %zu lines opened and drawn: median %.3f ms (drawing the scene alone: %.3f ms, ratio %.2f)\n",
                backlog.entries().size(), open[open.size() / 2], scene[scene.size() / 2],
                open[open.size() / 2] / scene[scene.size() / 2]);

    rusage u{};
    getrusage(RUSAGE_SELF, &u);
    std::printf("peak resident memory: %.1f MiB\n", u.ru_maxrss / 1024.0);
    return 0;
}
