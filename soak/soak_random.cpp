// Random-input soak. The game window runs offscreen on a manual clock and is
// driven by random events: clicks anywhere on the scene and on whatever
// controls are visible, right clicks, mouse moves, keys (Ctrl held and let go
// among them), the wheel, the menu entries that are enabled, the settings
// menu (volume, full screen, backlog, skip, auto), window resizes, random
// answers to every Yes/No box, clock advances of every size, music tracks
// ending, and now and then the window closed, or simply destroyed, or the game
// quit, and a new window made on the same files and the same sound device. After every event the state is checked:
// mode, case, step, slide and hint counters within their ranges, a screen
// shown, and the story never waiting on the click lock with no timer left to
// release it. The first broken rule ends the run with the seed, the event
// number and the events that led there.
//
//   soak_random [--seed S]... [--events N] [--game DIR]
//
// Each seed is one reproducible run of N events (default 20000). DIR is the
// program folder of a build with its pictures and music (default: this
// build's). Prints events per second; exits 1 on the first fault.
#include "Fakes.h"
#include "comfort/Comforts.h"
#include "comfort/GameView.h"
#include "comfort/SceneHost.h"
#include "persistence/SlotRecord.h"
#include "platform/Random.h"
#include "platform/Widgets.h"
#include "content/Content.h"
#include "shell/Fonts.h"
#include "shell/FrmMain.h"
#include "window/GameWindow.h"
#include "window/Startup.h"

#include <QAction>
#include <QApplication>
#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QMenu>
#include <QMouseEvent>
#include <QTemporaryDir>
#include <QTest>
#include <QWheelEvent>

#include <cstdio>
#include <deque>
#include <memory>
#include <random>
#include <set>

namespace {

using Rng = std::mt19937_64;

int below(Rng& rng, int n) { return static_cast<int>(rng() % static_cast<quint64>(n)); }

int gWarnings = 0;
int gCriticals = 0;

void onQtMessage(QtMsgType type, const QMessageLogContext&, const QString& text) {
    if (type == QtDebugMsg || type == QtInfoMsg) return;
    if (type == QtWarningMsg) {
        if (++gWarnings <= 5) std::fprintf(stderr, "Qt warning: %s\n", qPrintable(text));
        return;
    }
    ++gCriticals;
    std::fprintf(stderr, "Qt %s: %s\n", type == QtFatalMsg ? "fatal" : "critical", qPrintable(text));
    if (type == QtFatalMsg) std::abort();
}

// The highest step number any script has.
int highestStep(const Content& content) {
    int high = 0;
    for (const auto& [name, script] : content.story.all())
        if (!script.steps.empty()) high = std::max(high, script.steps.rbegin()->first);
    return high;
}

class Soak {
public:
    Soak(const Content& content, const QString& gameDir, quint64 seed)
        : content_(content), rng_(seed), maxStep_(highestStep(content)) {
        dialogs_.unscripted = [this] { return below(rng_, 100) < 40; };
        const QDir game(gameDir);
        const QDir app(appDir_.path());
        QFile::link(game.filePath(QStringLiteral("data")), app.filePath(QStringLiteral("data")));
        QFile::link(game.filePath(QStringLiteral("parts")), app.filePath(QStringLiteral("parts")));
        app.mkdir(QStringLiteral("cgs"));
        for (int n = 1; n <= 46; ++n) write(app.filePath(QStringLiteral("cgs/%1.asf").arg(n)), "0\r\n");
        // Slot 1 empty; slots 2 and 3 well into the story, so that loads reach
        // the late cases and their endings.
        write(slot(1), SlotRecord::empty().toText());
        write(slot(2), "1,1,0,0,0,0,0,0,0,0,0,0,0,0,0,0,0,1,0,0,0,0,0,100,9,11,2,0\r\n");
        write(slot(3), "0,0,0,0,0,0,0,0,0,0,0,0,0,0,0,0,0,0,0,0,0,0,0,80,5,6,3,1\r\n");
        services_ = std::make_unique<Services>(
            Services{clock_, dialogs_, sound_, random_, pictures_, speech_, appDir_.path(), workDir_.path(), [this] { quit_ = true; }, {},
                     QDir(workDir_.path()).filePath(QStringLiteral("settings.ini"))});
        start();
    }

    // Runs one event and checks the state afterwards; false on a fault.
    bool step(int number) {
        event(number);
        if (quit_) {
            quit_ = false;
            log(QStringLiteral("restart after quitting"));
            restart(false);
        }
        const QString problem = check();
        if (problem.isEmpty()) {
            record();
            return true;
        }
        std::fprintf(stderr, "FAULT after event %d: %s\nlast events:\n", number, qPrintable(problem));
        for (const QString& e : recent_) std::fprintf(stderr, "  %s\n", qPrintable(e));
        std::fprintf(stderr, "state: %s\n", qPrintable(describe()));
        return false;
    }

    QString summary() const {
        return QStringLiteral("%1 restarts, %2 boxes asked, %3 failures told, %4 (case, mode) pairs, "
                              "highest case %5, %6 slideshows, %7 s of game time")
            .arg(restarts_).arg(dialogs_.asked.size()).arg(dialogs_.informed.size()).arg(seen_.size()).arg(highestCase_)
            .arg(slideshows_).arg(clock_.now() / 1000);
    }

private:
    QString slot(int n) const { return QDir(workDir_.path()).filePath(QStringLiteral("dat%1.asf").arg(n)); }
    static void write(const QString& path, const QByteArray& bytes) {
        QFile file(path);
        if (file.open(QIODevice::WriteOnly | QIODevice::Truncate)) file.write(bytes);
    }

    void start() {
        f_ = std::make_unique<GameWindow>(*services_, content_);
        Form_Load(*f_);
        f_->show();
    }

    void restart(bool closeWindow) {
        if (closeWindow) f_->close();
        f_.reset();
        ++restarts_;
        start();
    }

    void log(const QString& what) {
        recent_.push_back(what);
        if (recent_.size() > 40) recent_.pop_front();
    }

    // A point on the scene: anywhere, or inside a control that is showing.
    QPoint pickPoint() {
        if (below(rng_, 2) == 0) return {below(rng_, 800), below(rng_, 600)};
        // Controls the player can see: shown, and on top at their centre.
        QList<QWidget*> showing;
        for (QWidget* w : f_->scene->findChildren<QWidget*>()) {
            if (!w->isVisibleTo(f_->scene) || w->width() <= 0 || w->height() <= 0) continue;
            if (f_->scene->childAt(w->mapTo(f_->scene, w->rect().center())) == w) showing.append(w);
        }
        if (showing.isEmpty()) return {below(rng_, 800), below(rng_, 600)};
        QWidget* w = showing[below(rng_, int(showing.size()))];
        const QPoint p = w->mapTo(f_->scene, QPoint(below(rng_, w->width()), below(rng_, w->height())));
        return {std::clamp(p.x(), 0, 799), std::clamp(p.y(), 0, 599)};
    }

    void click(const QPoint& p, Qt::MouseButton button) {
        QWidget* w = f_->scene->childAt(p);
        log(QStringLiteral("%1 click at %2,%3 on %4")
                .arg(button == Qt::LeftButton ? QStringLiteral("left") : QStringLiteral("right"))
                .arg(p.x()).arg(p.y())
                .arg(w ? QString::fromLatin1(w->metaObject()->className()) : QStringLiteral("the scene")));
        if (w) QTest::mouseClick(w, button, {}, w->mapFrom(f_->scene, p));
    }

    void move(const QPoint& p) {
        QWidget* w = f_->scene->childAt(p);
        if (!w) return;
        const QPoint local = w->mapFrom(f_->scene, p);
        QMouseEvent e(QEvent::MouseMove, local, w->mapToGlobal(local), Qt::NoButton, Qt::NoButton, Qt::NoModifier);
        QApplication::sendEvent(w, &e);
    }

    // A menu entry the player could choose now.
    void menu() {
        struct Entry {
            QAction* action;
            bool enabled;
            QString name;
        };
        FrmMain& f = *f_;
        // Saves and loads often, the music switch now and then; quitting and
        // the return to the title seldom, so that games get somewhere.
        QList<Entry> entries;
        for (int n = 1; n <= 3; ++n) {
            for (int copies = 0; copies < 5; ++copies) {
                entries.append({f.menuSAV[n], f.menuEnabled(f.menuSAVE), QStringLiteral("保存 %1").arg(n)});
                entries.append({f.menuLOADn[n], f.menuEnabled(f.menuLOAD), QStringLiteral("読み込み %1").arg(n)});
            }
        }
        entries.append({f.menuBGM, true, QStringLiteral("ＢＧＭ")});
        entries.append({f.menuBGM, true, QStringLiteral("ＢＧＭ")});
        entries.append({f.menuTITLE, f.menuEnabled(f.menuTITLE), QStringLiteral("タイトルに戻る")});
        entries.append({f.menuTITLE, f.menuEnabled(f.menuTITLE), QStringLiteral("タイトルに戻る")});
        entries.append({f.menuSV, true, QStringLiteral("終了")});
        const Entry& e = entries[below(rng_, int(entries.size()))];
        if (!e.enabled) {
            log(QStringLiteral("menu %1 (greyed out)").arg(e.name));
            return;
        }
        log(QStringLiteral("menu %1").arg(e.name));
        e.action->trigger();
    }

    // Where keys and the wheel arrive: the scaling view while the scene is
    // scaled, else the scene's holder.
    QWidget* inputTarget() const {
        Comforts& c = *f_->comforts;
        return c.host()->scaled() ? static_cast<QWidget*>(c.view()) : static_cast<QWidget*>(c.host());
    }

    void key() {
        static const struct {
            Qt::Key key;
            Qt::KeyboardModifiers mods;
            const char* name;
        } kKeys[] = {
            {Qt::Key_Return, {}, "Return"}, {Qt::Key_Space, {}, "Space"},     {Qt::Key_Escape, {}, "Esc"},
            {Qt::Key_Up, {}, "Up"},         {Qt::Key_Down, {}, "Down"},       {Qt::Key_Left, {}, "Left"},
            {Qt::Key_Right, {}, "Right"},   {Qt::Key_PageUp, {}, "PageUp"},   {Qt::Key_PageDown, {}, "PageDown"},
            {Qt::Key_Home, {}, "Home"},     {Qt::Key_End, {}, "End"},         {Qt::Key_Y, {}, "Y"},
            {Qt::Key_N, {}, "N"},           {Qt::Key_F11, {}, "F11"},         {Qt::Key_Return, Qt::AltModifier, "Alt+Return"},
            {Qt::Key_A, {}, "A"},           {Qt::Key_H, {}, "H"},             {Qt::Key_F1, {}, "F1"},
            {Qt::Key_F5, {}, "F5"},         {Qt::Key_F9, {}, "F9"},           {Qt::Key_Backspace, {}, "Backspace"},
            {Qt::Key_C, {}, "C"},
        };
        const auto& k = kKeys[below(rng_, int(std::size(kKeys)))];
        log(QStringLiteral("key %1").arg(QLatin1String(k.name)));
        QTest::keyClick(inputTarget(), k.key, k.mods);
    }

    // Ctrl held for a while skips; released later by another event.
    void holdControl() {
        if (below(rng_, 2) == 0) {
            log(QStringLiteral("Ctrl pressed"));
            QTest::keyPress(inputTarget(), Qt::Key_Control);
        } else {
            log(QStringLiteral("Ctrl released"));
            QTest::keyRelease(inputTarget(), Qt::Key_Control);
        }
    }

    void wheel() {
        const int angle = (below(rng_, 2) == 0 ? 120 : -120) * (1 + below(rng_, 3));
        QWidget* w = inputTarget();
        log(QStringLiteral("wheel %1").arg(angle));
        const QPointF at(w->width() / 2.0, w->height() / 2.0);
        QWheelEvent e(at, w->mapToGlobal(at), QPoint(), QPoint(0, angle), Qt::NoButton, Qt::NoModifier,
                      Qt::NoScrollPhase, false);
        QApplication::sendEvent(w, &e);
    }

    // The settings menu: volume, full screen, the original size, backlog, skip, auto,
    // text and auto speed, the key guide.
    void comfortMenu() {
        Comforts& c = *f_->comforts;
        const int roll = below(rng_, 9);
        QAction* a = roll == 0   ? c.actionVolume(10 * below(rng_, 11))
                     : roll == 1 ? c.actionFullScreen()
                     : roll == 2 ? c.actionBacklog()
                     : roll == 3 ? c.actionSkip()
                     : roll == 4 ? c.actionAuto()
                     : roll == 5 ? c.actionTextSpeed(below(rng_, int(std::size(Comforts::kTextSpeeds))))
                     : roll == 6 ? c.actionAutoSpeed(below(rng_, int(std::size(Comforts::kAutoSpeeds))))
                     : roll == 7 ? c.actionKeyGuide()
                                 : nullptr;
        if (!a) {
            log(QStringLiteral("window resized"));
            const QSize size(320 + below(rng_, 1400), 240 + below(rng_, 1000));
            f_->resize(size);
            QApplication::processEvents();
            return;
        }
        log(QStringLiteral("menu %1").arg(a->text()));
        a->trigger();
    }

    void advance() {
        static const int kSteps[] = {1, 50, 100, 500, 1499, 1500, 1600, 3000, 10000, 12000, 20000, 75000};
        const int ms = below(rng_, 4) == 0 ? below(rng_, 30000) : kSteps[below(rng_, int(std::size(kSteps)))];
        log(QStringLiteral("clock +%1 ms").arg(ms));
        clock_.advance(ms);
    }

    void event(int) {
        const int roll = below(rng_, 1000);
        if (roll < 560) {
            const int button = below(rng_, 16);
            click(pickPoint(), button < 2 ? Qt::RightButton : button == 2 ? Qt::MiddleButton : Qt::LeftButton);
        }
        else if (roll < 620) move(pickPoint());
        else if (roll < 800) advance();
        else if (roll < 840) menu();
        else if (roll < 900) key();
        else if (roll < 915) holdControl();
        else if (roll < 940) wheel();
        else if (roll < 965) comfortMenu();
        else if (roll < 993) {
            log(QStringLiteral("the track ends"));
            sound_.finish();
        } else if (roll < 995) {
            log(QStringLiteral("window closed, game started again"));
            restart(true);
        } else if (roll < 997) {
            log(QStringLiteral("window destroyed, its track ends, a new one made on the same device"));
            f_.reset();
            sound_.finish();
            ++restarts_;
            start();
        } else {
            // Nothing happens but time: a long wait.
            log(QStringLiteral("clock +5 min"));
            clock_.advance(300000);
        }
    }

    QString check() const {
        const GameState& s = f_->st;
        static const std::set<int> kModes{1, 2, 3, 5, 6};
        if (!kModes.count(s.gMODE)) return QStringLiteral("mode %1 is not a game mode").arg(s.gMODE);
        if (s.gCASE < 0 || s.gCASE > 15) return QStringLiteral("case %1 out of range").arg(s.gCASE);
        if (s.gSTEP < 0 || s.gSTEP > maxStep_ + 1)
            return QStringLiteral("step %1 outside 0..%2").arg(s.gSTEP).arg(maxStep_ + 1);
        if (s.gENDSTEP < 0 || s.gENDSTEP > 8) return QStringLiteral("slide counter %1 outside 0..8").arg(s.gENDSTEP);
        if (s.gHINTCOUNT > 15) return QStringLiteral("hint count %1 above 15").arg(s.gHINTCOUNT);
        for (int n = 1; n <= 15; ++n)
            if (s.gHINTFLAG[n] > 1) return QStringLiteral("hint flag %1 holds %2").arg(n).arg(s.gHINTFLAG[n]);
        for (int n = 1; n <= 7; ++n)
            if (s.gVISIT[n] < 0) return QStringLiteral("visit counter %1 is %2").arg(n).arg(s.gVISIT[n]);
        if (s.gDAYNO > 6) return QStringLiteral("weekday %1 above 6").arg(s.gDAYNO);
        if (s.gTALKING != 0 && s.gTALKING != 1) return QStringLiteral("talk flag %1").arg(s.gTALKING);
        if (s.gWEEKNO < 0) return QStringLiteral("week number %1").arg(s.gWEEKNO);
        if (s.gCLICKLOCK != 1 && s.gCLICKLOCK != 2) return QStringLiteral("click lock %1").arg(s.gCLICKLOCK);
        if (s.gCLICKLOCK == 2 && !f_->timWAIT->isEnabled())
            return QStringLiteral("the story is locked and no timer will release it");
        if (!f_->router.current() || !f_->scene->childAt(400, 300)) return QStringLiteral("no screen is shown");
        if (gCriticals > 0) return QStringLiteral("Qt reported a critical error");
        return {};
    }

    QString describe() const {
        const GameState& s = f_->st;
        return QStringLiteral("case %1 mode %2 step %3 episode %4 week %5 lock %6 (timer %7) slide %8 hints %9")
            .arg(s.gCASE).arg(s.gMODE).arg(s.gSTEP).arg(s.gEPISODE).arg(s.gWEEKNO).arg(s.gCLICKLOCK)
            .arg(f_->timWAIT->isEnabled() ? QStringLiteral("on") : QStringLiteral("off"))
            .arg(s.gENDSTEP).arg(s.gHINTCOUNT);
    }

    void record() {
        const GameState& s = f_->st;
        seen_.insert({s.gCASE, s.gMODE});
        highestCase_ = std::max(highestCase_, s.gCASE);
        const bool inSlides = s.gCASE == 14 || s.gCASE == 15;
        if (inSlides && !inSlides_) ++slideshows_;
        inSlides_ = inSlides;
    }

    const Content& content_;
    Rng rng_;
    ManualClock clock_;
    ScriptedDialogs dialogs_;
    RecordingSound sound_;
    RecordingSpeech speech_;
    Random random_;
    FilePictures pictures_;   // the real decoding, helper threads and all
    QTemporaryDir appDir_;
    QTemporaryDir workDir_;
    std::unique_ptr<Services> services_;
    std::unique_ptr<FrmMain> f_;
    const int maxStep_;
    bool quit_ = false;
    int restarts_ = 0;
    std::deque<QString> recent_;
    std::set<std::pair<int, int>> seen_;
    int highestCase_ = 0;
    int slideshows_ = 0;
    bool inSlides_ = false;
};

} // namespace

int main(int argc, char* argv[]) {
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM")) qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    qInstallMessageHandler(onQtMessage);
    InstallFontSubstitutes();

    QList<quint64> seeds;
    int events = 20000;
    QString gameDir = QStringLiteral(OXT_GAME_DIR);
    const QStringList args = app.arguments();
    for (int i = 1; i < args.size(); ++i) {
        const QString& a = args[i];
        const bool hasValue = i + 1 < args.size();
        if (a == QLatin1String("--seed") && hasValue) seeds.append(args[++i].toULongLong());
        else if (a == QLatin1String("--events") && hasValue) events = args[++i].toInt();
        else if (a == QLatin1String("--game") && hasValue) gameDir = args[++i];
        else {
            std::fprintf(stderr, "usage: soak_random [--seed S]... [--events N] [--game DIR]\n");
            return 2;
        }
    }
    if (seeds.isEmpty()) seeds.append(1);
    if (!QFileInfo(QDir(gameDir).filePath(QStringLiteral("parts"))).isDir()) {
        std::fprintf(stderr, "no installation in %s (build the game first, or pass --game)\n", qPrintable(gameDir));
        return 2;
    }

    QStringList errors;
    const Content content = Content::load(QStringLiteral(":/content"), &errors);
    if (!errors.isEmpty()) {
        std::fprintf(stderr, "content: %s\n", qPrintable(errors.join(QLatin1Char('\n'))));
        return 2;
    }

    qint64 totalEvents = 0;
    QElapsedTimer total;
    total.start();
    for (quint64 seed : seeds) {
        QElapsedTimer timer;
        timer.start();
        Soak soak(content, gameDir, seed);
        for (int n = 1; n <= events; ++n) {
            if (!soak.step(n)) {
                std::fprintf(stderr, "seed %llu failed; rerun with --seed %llu --events %d\n",
                             static_cast<unsigned long long>(seed), static_cast<unsigned long long>(seed), n);
                return 1;
            }
        }
        const double seconds = std::max<qint64>(timer.elapsed(), 1) / 1000.0;
        std::printf("seed %llu: %d events in %.1f s, %.0f events/s; %s\n", static_cast<unsigned long long>(seed), events,
                    seconds, events / seconds, qPrintable(soak.summary()));
        std::fflush(stdout);
        totalEvents += events;
    }
    const double seconds = std::max<qint64>(total.elapsed(), 1) / 1000.0;
    std::printf("all seeds: %lld events in %.1f s, %.0f events/s, %d Qt warnings\n", static_cast<long long>(totalEvents),
                seconds, totalEvents / seconds, gWarnings);
    return 0;
}
