// Measures the game as a player meets it, against the bare Qt label program,
// on a real X server: both are started interleaved, several times each, and
// everything is read from outside the process.
//   - first frame: from fork to the first moment the X server shows a
//     non-blank window (rows of the screen are polled every half millisecond);
//   - click latency: from a synthetic button release to the changed pixels;
//   - idle CPU: the run time of all the process's threads over a quiet period,
//     with the music on and off (and the sound server's own, if given);
//   - peak resident memory at the first story text (VmHWM);
//   - the first click answered: a click sent the moment the first frame is
//     seen, to the changed pixels (the game opens a menu, the label changes
//     its text);
//   - main-thread CPU per click, and the CPU of the two seconds after the
//     start click (the fade and the first pictures).
// Each further display given (one with a window manager, of a screen size of
// its own) gets the game's series again, full screen, and the figures are set
// beside the 800 x 600 window's with their ratio.
// Started by bench/figures.sh, which provides the X servers and a private sound
// server; it prints median [min-max] and the game / bare ratios.
//   screen_figures <game> <game-folder> <bare> <runs> <idle-seconds> <clicks> <sound-server-pid|0> [<full-screen display>...]
#include <X11/Xlib.h>
#include <X11/Xutil.h>

#include <algorithm>
#include <cerrno>
#include <cmath>
#include <csignal>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <ctime>
#include <dirent.h>
#include <dlfcn.h>
#include <fcntl.h>
#include <fstream>
#include <sys/stat.h>
#include <map>
#include <string>
#include <sys/wait.h>
#include <unistd.h>
#include <vector>

namespace {

Display* gDpy = nullptr;
Window gRoot = 0;
int gWidth = 0, gHeight = 0;

double nowMs() {
    timespec ts{};
    clock_gettime(CLOCK_MONOTONIC, &ts);
    return ts.tv_sec * 1e3 + ts.tv_nsec / 1e6;
}

void sleepMs(double ms) {
    timespec ts{time_t(ms / 1000), long(std::fmod(ms, 1000.0) * 1e6)};
    while (nanosleep(&ts, &ts) == -1 && errno == EINTR) {}
}

struct Rect {
    int x = 0, y = 0, w = 0, h = 0;
};

// Pixels of a rectangle of the screen, as the X server holds them.
std::vector<uint32_t> grab(const Rect& r) {
    std::vector<uint32_t> px;
    XImage* img = XGetImage(gDpy, gRoot, r.x, r.y, unsigned(r.w), unsigned(r.h), AllPlanes, ZPixmap);
    if (!img) return px;
    px.reserve(size_t(r.w) * size_t(r.h));
    for (int y = 0; y < r.h; ++y) {
        const auto* row = reinterpret_cast<const uint32_t*>(img->data + size_t(y) * img->bytes_per_line);
        px.insert(px.end(), row, row + r.w);
    }
    XDestroyImage(img);
    return px;
}

// Pixels of several rectangles, one after another.
using Watch = std::vector<Rect>;
std::vector<uint32_t> grab(const Watch& w) {
    std::vector<uint32_t> px;
    for (const Rect& r : w) {
        const std::vector<uint32_t> part = grab(r);
        px.insert(px.end(), part.begin(), part.end());
    }
    return px;
}

// A few rows across a band of text: they change with the text, and reading
// them costs the X server little at any scale, so that the poll does not slow
// down the drawing it waits for.
Watch rowsOf(const Rect& r) {
    Watch w;
    for (int i = 1; i <= 3; ++i) w.push_back({r.x, r.y + r.h * i / 4, r.w, 1});
    return w;
}

bool uniform(const std::vector<uint32_t>& px) {
    for (uint32_t p : px)
        if ((p & 0xFFFFFF) != (px.front() & 0xFFFFFF)) return false;
    return true;
}

// The bounding box of everything that is not the black root.
Rect windowBox() {
    const std::vector<uint32_t> px = grab({0, 0, gWidth, gHeight});
    int x0 = gWidth, y0 = gHeight, x1 = -1, y1 = -1;
    for (int y = 0; y < gHeight; ++y)
        for (int x = 0; x < gWidth; ++x)
            if (px[size_t(y) * gWidth + x] & 0xFFFFFF) {
                x0 = std::min(x0, x); x1 = std::max(x1, x);
                y0 = std::min(y0, y); y1 = std::max(y1, y);
            }
    if (x1 < 0) return {};
    return {x0, y0, x1 - x0 + 1, y1 - y0 + 1};
}

// Synthetic input through the XTEST extension, loaded at run time.
using FakeMotion = int (*)(Display*, int, int, int, unsigned long);
using FakeButton = int (*)(Display*, unsigned, int, unsigned long);
FakeMotion gFakeMotion = nullptr;
FakeButton gFakeButton = nullptr;

bool loadXTest() {
    void* lib = dlopen("libXtst.so.6", RTLD_NOW);
    if (!lib) return false;
    gFakeMotion = reinterpret_cast<FakeMotion>(dlsym(lib, "XTestFakeMotionEvent"));
    gFakeButton = reinterpret_cast<FakeButton>(dlsym(lib, "XTestFakeButtonEvent"));
    return gFakeMotion && gFakeButton;
}

void moveTo(int x, int y) {
    gFakeMotion(gDpy, -1, x, y, 0);
    XFlush(gDpy);
}

// Presses and releases the left button at a point; returns when the release is
// sent. What the press alone changed is in *before, read just ahead of the release.
double click(int x, int y, const Watch& watch = {}, std::vector<uint32_t>* before = nullptr) {
    moveTo(x, y);
    sleepMs(20);
    gFakeButton(gDpy, 1, True, 0);
    XFlush(gDpy);
    sleepMs(5);
    if (before) *before = grab(watch);
    const double sent = nowMs();
    gFakeButton(gDpy, 1, False, 0);
    XSync(gDpy, False);
    return sent;
}

// Milliseconds until the pixels of r differ from before, or -1 after the timeout.
double waitChange(const Watch& r, const std::vector<uint32_t>& before, double since, double timeoutMs) {
    while (nowMs() - since < timeoutMs) {
        if (grab(r) != before) return nowMs() - since;
        sleepMs(0.5);
    }
    return -1;
}

// What a started program gets beside the harness's environment: its display,
// and a config folder of its own, so that no player's settings reach it.
std::string gChildDisplay;
std::string gChildConfig;
int gChildScale = 1;

pid_t spawn(const std::string& program, const std::string& dir) {
    const pid_t pid = fork();
    if (pid == 0) {
        if (chdir(dir.c_str()) != 0) _exit(127);
        if (!gChildDisplay.empty()) setenv("DISPLAY", gChildDisplay.c_str(), 1);
        if (!gChildConfig.empty()) setenv("XDG_CONFIG_HOME", gChildConfig.c_str(), 1);
        if (gChildScale > 1) setenv("QT_SCALE_FACTOR", std::to_string(gChildScale).c_str(), 1);
        else unsetenv("QT_SCALE_FACTOR");
        const int null = open("/dev/null", O_RDWR);
        dup2(null, 1);
        dup2(null, 2);
        execl(program.c_str(), program.c_str(), static_cast<char*>(nullptr));
        _exit(127);
    }
    return pid;
}

void finish(pid_t pid) {
    kill(pid, SIGTERM);
    for (int i = 0; i < 200; ++i) {
        if (waitpid(pid, nullptr, WNOHANG) == pid) return;
        sleepMs(10);
    }
    kill(pid, SIGKILL);
    waitpid(pid, nullptr, 0);
}

// Run time of all threads of a process, in nanoseconds.
double cpuNs(pid_t pid) {
    const std::string tasks = "/proc/" + std::to_string(pid) + "/task";
    double sum = 0;
    if (DIR* d = opendir(tasks.c_str())) {
        while (dirent* e = readdir(d)) {
            if (e->d_name[0] == '.') continue;
            std::ifstream in(tasks + "/" + e->d_name + "/schedstat");
            double ns = 0;
            if (in >> ns) sum += ns;
        }
        closedir(d);
    }
    return sum;
}

// Run time of the main thread alone: the one that handles events and paints.
double mainCpuNs(pid_t pid) {
    std::ifstream in("/proc/" + std::to_string(pid) + "/task/" + std::to_string(pid) + "/schedstat");
    double ns = 0;
    return (in >> ns) ? ns : 0;
}

double peakMiB(pid_t pid) {
    std::ifstream in("/proc/" + std::to_string(pid) + "/status");
    std::string line;
    while (std::getline(in, line))
        if (line.rfind("VmHWM:", 0) == 0) return std::atof(line.c_str() + 6) / 1024.0;
    return -1;
}

// Percent of one core used by the processes over the next ms.
std::vector<double> idlePercent(const std::vector<pid_t>& pids, double ms) {
    std::vector<double> before;
    for (pid_t p : pids) before.push_back(cpuNs(p));
    const double t0 = nowMs();
    sleepMs(ms);
    const double elapsed = nowMs() - t0;
    std::vector<double> out;
    for (size_t i = 0; i < pids.size(); ++i) out.push_back((cpuNs(pids[i]) - before[i]) / 1e4 / elapsed);
    return out;
}

// Starts a program and waits for its first non-blank frame: rows through the
// middle of the screen, where both programs draw, are polled.
double firstFrame(pid_t& pid, const std::string& program, const std::string& dir, double* startedAt = nullptr) {
    std::vector<Rect> rows;
    for (int y : {gHeight / 4, gHeight / 2 - 4, gHeight / 2, gHeight / 2 + 4, gHeight * 3 / 4})
        rows.push_back({0, y, gWidth, 1});
    const double t0 = nowMs();
    if (startedAt) *startedAt = t0;
    pid = spawn(program, dir);
    while (nowMs() - t0 < 20000) {
        for (const Rect& r : rows)
            if (!uniform(grab(r))) return nowMs() - t0;
        sleepMs(0.5);
    }
    return -1;
}

// A click sent at once, without the pauses of click(): press and release.
void clickNow(int x, int y) {
    gFakeMotion(gDpy, -1, x, y, 0);
    gFakeButton(gDpy, 1, True, 0);
    gFakeButton(gDpy, 1, False, 0);
    XSync(gDpy, False);
}

struct Series {
    std::vector<double> v;
    void add(double x) { if (x >= 0) v.push_back(x); }
    double median() const {
        if (v.empty()) return -1;
        std::vector<double> s = v;
        std::sort(s.begin(), s.end());
        return s.size() % 2 ? s[s.size() / 2] : (s[s.size() / 2 - 1] + s[s.size() / 2]) / 2;
    }
    std::string text(const char* fmt) const {
        if (v.empty()) return "-";
        char b[128];
        char f[64];
        std::snprintf(f, sizeof f, "%s [%s-%s]", fmt, fmt, fmt);
        std::snprintf(b, sizeof b, f, median(), *std::min_element(v.begin(), v.end()),
                      *std::max_element(v.begin(), v.end()));
        return b;
    }
};

// Where the 800 x 600 scene lies on the screen, at what scale, and where the
// window's menu bar starts.
struct SceneMap {
    double x = 0, y = 0, s = 1;
    int menuX = 0, menuY = 0;
    // The menu bar is drawn at the device pixel ratio too.
    int menuScale = 1;
    int px(double sx) const { return int(std::lround(x + s * sx)); }
    int py(double sy) const { return int(std::lround(y + s * sy)); }
    Rect rect(const Rect& r) const { return {px(r.x), py(r.y), int(std::lround(r.w * s)), int(std::lround(r.h * s))}; }
};

// An X server the harness drives.
struct XScreen {
    std::string name;
    Display* dpy = nullptr;
    int w = 0, h = 0;
    int scale = 1;   // the device pixel ratio the game is started with there
};

// A display argument: ":28", or ":28@2" for the game at a device pixel ratio of 2.
XScreen ScreenArg(const std::string& arg) {
    XScreen x;
    const size_t at = arg.find('@');
    x.name = arg.substr(0, at);
    if (at != std::string::npos) x.scale = std::max(1, std::atoi(arg.c_str() + at + 1));
    return x;
}

bool openScreen(XScreen& x) {
    x.dpy = XOpenDisplay(x.name.empty() ? nullptr : x.name.c_str());
    if (!x.dpy) return false;
    x.w = DisplayWidth(x.dpy, DefaultScreen(x.dpy));
    x.h = DisplayHeight(x.dpy, DefaultScreen(x.dpy));
    if (x.name.empty()) x.name = DisplayString(x.dpy);
    return true;
}

void use(const XScreen& x) {
    gDpy = x.dpy;
    gRoot = DefaultRootWindow(x.dpy);
    gWidth = x.w;
    gHeight = x.h;
    gChildDisplay = x.name;
    gChildScale = x.scale;
}

// Waits up to ms for the game's window to fill the screen (the menu bar runs
// across its top, so the box of what is not black spans the width).
bool waitFullScreen(double ms) {
    const double t0 = nowMs();
    while (nowMs() - t0 < ms) {
        const Rect box = windowBox();
        if (box.x == 0 && box.y == 0 && box.w == gWidth) return true;
        sleepMs(20);
    }
    return false;
}

// The game from the title's start click on: the start and its fade, peak
// memory at the first text, idle with music on, story clicks, music off by the
// menu and idle again. Figures go under key + ".fade" and so on.
void gameSeries(pid_t pid, const SceneMap& m, double idleMs, int clicks, pid_t server, const std::string& key,
                std::map<std::string, Series>& f) {
    sleepMs(700);
    const Rect band = m.rect({200, 472, 400, 26});
    std::vector<uint32_t> before = grab(Watch{band});
    const double cpu0 = cpuNs(pid);
    const double start = click(m.px(412), m.py(484));
    waitChange({band}, before, start, 10000);
    sleepMs(std::max(0.0, 2000 - (nowMs() - start)));
    f[key + ".fade"].add((cpuNs(pid) - cpu0) / 1e6);
    sleepMs(500);   // the music is up by now
    f[key + ".peak"].add(peakMiB(pid));
    std::vector<pid_t> watched{pid};
    if (server) watched.push_back(server);
    std::vector<double> on = idlePercent(watched, idleMs);
    f[key + ".idle.on"].add(on[0]);
    if (server) f["server." + key + ".idle.on"].add(on[1]);
    // Story clicks: each is timed to the changed message line; clicks that
    // change nothing (a card's lock) are left out.
    for (int i = 0; i < clicks; ++i) {
        const double main0 = mainCpuNs(pid);
        const double at = click(m.px(400), m.py(510), rowsOf(band), &before);
        const double t = waitChange(rowsOf(band), before, at, 400);
        sleepMs(50);
        if (t >= 0) {
            f[key + ".click"].add(t);
            f[key + ".clickcpu"].add((mainCpuNs(pid) - main0) / 1e6);
        }
        sleepMs(100);
    }
    // Music off through the menu: 環境設定, then its one item.
    click(m.menuX + 72 * m.menuScale, m.menuY + 8 * m.menuScale);
    sleepMs(400);
    click(m.menuX + 93 * m.menuScale, m.menuY + 28 * m.menuScale);
    sleepMs(1500);
    moveTo(0, 0);
    std::vector<double> off = idlePercent(watched, idleMs);
    f[key + ".idle.off"].add(off[0]);
    if (server) f["server." + key + ".idle.off"].add(off[1]);
    // The player still reading: from 12 s after the last input on.
    sleepMs(std::max(0.0, 12000 - 1500 - idleMs));
    f[key + ".idle.still"].add(idlePercent({pid}, idleMs)[0]);
    f[key + ".peak.end"].add(peakMiB(pid));
}

} // namespace

int main(int argc, char* argv[]) {
    if (argc < 8) {
        std::fprintf(stderr, "usage: %s <game> <game-folder> <bare> <runs> <idle-seconds> <clicks> <sound-server-pid|0> [<full-screen display>[@<device pixel ratio>]...]\n", argv[0]);
        return 2;
    }
    const std::string game = argv[1], gameDir = argv[2], bare = argv[3];
    const int runs = std::atoi(argv[4]);
    const double idleMs = std::atof(argv[5]) * 1000;
    const int clicks = std::atoi(argv[6]);
    const pid_t server = pid_t(std::atoi(argv[7]));

    XScreen win;
    if (!openScreen(win)) { std::fprintf(stderr, "screen_figures: no X display\n"); return 1; }
    std::vector<XScreen> fulls;
    for (int i = 8; i < argc; ++i) {
        XScreen x = ScreenArg(argv[i]);
        if (!openScreen(x)) { std::fprintf(stderr, "screen_figures: no X display %s\n", argv[i]); return 1; }
        fulls.push_back(x);
    }
    if (!loadXTest()) { std::fprintf(stderr, "screen_figures: the XTEST library libXtst.so.6 is missing\n"); return 1; }

    // Config folders of the harness's own: none for the window, and one that
    // opens the game full screen, as F11 leaves it for the next start.
    const std::string windowConfig = gameDir + "/../config-window";
    const std::string fullConfig = gameDir + "/../config-full";
    mkdir(windowConfig.c_str(), 0700);
    mkdir(fullConfig.c_str(), 0700);
    mkdir((fullConfig + "/oxtquandrel").c_str(), 0700);
    std::ofstream(fullConfig + "/oxtquandrel/settings.ini") << "[window]\nfullScreen=true\n";
    for (const XScreen& x : fulls) {
        use(x);
        moveTo(0, 0);
    }
    use(win);
    moveTo(0, 0);

    std::map<std::string, Series> f;
    Rect gameBox, bareBox;
    auto fullKey = [&](size_t i) { return "full" + std::to_string(i); };
    // The scene full screen: below the menu bar (as high as in the window),
    // scaled with its aspect kept and centred.
    auto fullMap = [&](const XScreen& x) {
        SceneMap m;
        const int bar = (gameBox.h > 600 ? gameBox.h - 600 : 0) * x.scale;
        m.s = std::min(x.w / 800.0, (x.h - bar) / 600.0);
        m.x = (x.w - 800 * m.s) / 2;
        m.y = bar + (x.h - bar - 600 * m.s) / 2;
        m.menuScale = x.scale;
        return m;
    };
    for (int run = 0; run < runs; ++run) {
        use(win);
        gChildConfig = windowConfig;
        // Alternate which program goes first, so that neither always meets a warmer cache.
        for (int k = 0; k < 2; ++k) {
            const bool isGame = (k == 0) == (run % 2 == 0);
            pid_t pid = 0;
            const double first = firstFrame(pid, isGame ? game : bare, isGame ? gameDir : "/");
            f[isGame ? "game.first" : "bare.first"].add(first);
            sleepMs(300);
            const Rect box = windowBox();
            (isGame ? gameBox : bareBox) = box;
            // The scene is the lowest 800 x 600 of the window, below the menu bar.
            SceneMap m;
            m.x = box.x;
            m.y = box.y + box.h - 600;
            m.menuX = box.x;
            m.menuY = box.y;
            if (!isGame) {
                f["bare.peak"].add(peakMiB(pid));
                f["bare.idle"].add(idlePercent({pid}, idleMs)[0]);
                const Rect band = m.rect({0, 290, 800, 20});
                for (int i = 0; i < clicks; ++i) {
                    std::vector<uint32_t> before;
                    const double main0 = mainCpuNs(pid);
                    const double at = click(m.px(400), m.py(300), rowsOf(band), &before);
                    const double ms = waitChange(rowsOf(band), before, at, 500);
                    sleepMs(50);
                    if (ms >= 0) {
                        f["bare.click"].add(ms);
                        f["bare.clickcpu"].add((mainCpuNs(pid) - main0) / 1e6);
                    }
                    sleepMs(100);
                }
                finish(pid);
                continue;
            }
            gameSeries(pid, m, idleMs, clicks, server, "game", f);
            finish(pid);
        }
        // The same game series full screen on each further display.
        gChildConfig = fullConfig;
        for (size_t i = 0; i < fulls.size(); ++i) {
            use(fulls[i]);
            pid_t pid = 0;
            f[fullKey(i) + ".first"].add(firstFrame(pid, game, gameDir));
            if (!waitFullScreen(5000)) {
                std::fprintf(stderr, "screen_figures: the game did not fill %s\n", fulls[i].name.c_str());
                finish(pid);
                continue;
            }
            sleepMs(300);
            gameSeries(pid, fullMap(fulls[i]), idleMs, clicks, server, fullKey(i), f);
            finish(pid);
        }
        std::fprintf(stderr, "  run %d of %d done\n", run + 1, runs);
    }

    // The first click answered, game and bare in turn, then the game full
    // screen. The windows open where they opened above.
    for (int run = 0; run < runs && gameBox.w > 0 && bareBox.w > 0; ++run) {
        for (int k = 0; k < 2 + int(fulls.size()); ++k) {
            const bool isFull = k >= 2;
            const bool isBare = !isFull && (k + run) % 2 == 1;
            use(isFull ? fulls[size_t(k - 2)] : win);
            gChildConfig = isFull ? fullConfig : windowConfig;
            const Rect box = isFull ? Rect{0, 0, gWidth, gHeight} : isBare ? bareBox : gameBox;
            // The game: 環境設定 opens its menu below the bar. The label: its text changes.
            // The menu bar grows with the device pixel ratio.
            const int r = isFull ? fulls[size_t(k - 2)].scale : 1;
            const int cx = isBare ? box.x + box.w / 2 : box.x + 72 * r;
            const int cy = isBare ? box.y + box.h / 2 : box.y + 8 * r;
            const Rect watch = isBare ? Rect{box.x, box.y + box.h / 2 - 10, box.w, 20}
                                      : Rect{box.x + 60 * r, box.y + 24 * r, 160 * r, 40 * r};
            pid_t pid = 0;
            double t0 = 0;
            const double first = firstFrame(pid, isBare ? bare : game, isBare ? "/" : gameDir, &t0);
            const std::vector<uint32_t> before = grab(Watch{watch});
            clickNow(cx, cy);
            const double changed = waitChange({watch}, before, t0, 5000);
            const std::string name = isFull ? fullKey(size_t(k - 2)) : isBare ? "bare" : "game";
            f[name + ".first2"].add(first);
            f[name + ".answer"].add(changed);
            sleepMs(300);
            finish(pid);
            moveTo(0, 0);
            sleepMs(200);
        }
    }

    auto ratio = [&](const std::string& a, const std::string& b) {
        const double x = f[a].median(), y = f[b].median();
        return (x >= 0 && y > 0) ? x / y : -1.0;
    };
    std::printf("%-46s %-26s %-26s %s\n", "figure (median [min-max])", "game", "bare Qt label", "game / bare");
    // A figure of both programs with their ratio.
    auto compared = [&](const char* label, const char* game, const char* bare, const char* fmt) {
        std::printf("%-46s %-26s %-26s %.3f\n", label, f[game].text(fmt).c_str(), f[bare].text(fmt).c_str(),
                    ratio(game, bare));
    };
    compared("first click answered (click at first frame), ms", "game.answer", "bare.answer", "%.1f");
    compared("first frame on the X server, ms", "game.first", "bare.first", "%.1f");
    compared("  the same, second series", "game.first2", "bare.first2", "%.1f");
    compared("peak resident at the first text, MiB", "game.peak", "bare.peak", "%.1f");
    compared("click to changed pixels, ms", "game.click", "bare.click", "%.2f");
    compared("main-thread CPU per click, ms", "game.clickcpu", "bare.clickcpu", "%.2f");
    std::printf("%-46s %-26s %-26s\n", "idle CPU, story screen, music on, % of a core", f["game.idle.on"].text("%.3f").c_str(),
                f["bare.idle"].text("%.3f").c_str());
    std::printf("%-46s %-26s %-26s\n", "idle CPU, story screen, music off, % of a core", f["game.idle.off"].text("%.3f").c_str(),
                f["bare.idle"].text("%.3f").c_str());
    std::printf("%-46s %-26s %-26s\n", "  the same, 12 s after the last input", f["game.idle.still"].text("%.3f").c_str(),
                f["bare.idle"].text("%.3f").c_str());
    std::printf("%-46s %-26s\n", "CPU in the 2 s after the start click, ms", f["game.fade"].text("%.1f").c_str());
    if (server) {
        std::printf("%-46s %-26s\n", "sound server CPU, music on, % of a core", f["server.game.idle.on"].text("%.3f").c_str());
        std::printf("%-46s %-26s\n", "sound server CPU, music off, % of a core", f["server.game.idle.off"].text("%.3f").c_str());
    }
    std::printf("%-46s %-26s\n", "peak resident after clicks and music off, MiB", f["game.peak.end"].text("%.1f").c_str());
    std::printf("(%d runs each, interleaved; %zu game clicks timed, %zu bare clicks)\n", runs,
                f["game.click"].v.size(), f["bare.click"].v.size());

    if (!fulls.empty()) {
        std::printf("\n%-46s %-26s", "the game full screen (median [min-max])", "800 x 600 window");
        for (const XScreen& x : fulls) {
            char head[64];
            if (x.scale > 1) std::snprintf(head, sizeof head, "%d x %d full, ratio %d", x.w, x.h, x.scale);
            else std::snprintf(head, sizeof head, "%d x %d full", x.w, x.h);
            std::printf(" %-26s %-7s", head, "/ 800");
        }
        std::printf("\n");
        auto row = [&](const char* label, const char* figure, const char* fmt) {
            const std::string w = std::string("game.") + figure;
            std::printf("%-46s %-26s", label, f[w].text(fmt).c_str());
            for (size_t i = 0; i < fulls.size(); ++i) {
                const std::string k = fullKey(i) + "." + figure;
                std::printf(" %-26s %-7.2f", f[k].text(fmt).c_str(), ratio(k, w));
            }
            std::printf("\n");
        };
        row("first click answered (click at first frame), ms", "answer", "%.1f");
        row("click to changed pixels, ms", "click", "%.2f");
        row("main-thread CPU per click, ms", "clickcpu", "%.2f");
        row("CPU in the 2 s after the start click, ms", "fade", "%.1f");
        row("idle CPU, music on, % of a core", "idle.on", "%.3f");
        row("idle CPU, music off, % of a core", "idle.off", "%.3f");
        row("  the same, 12 s after the last input", "idle.still", "%.3f");
        row("peak resident at the first text, MiB", "peak", "%.1f");
        row("peak resident after clicks and music off, MiB", "peak.end", "%.1f");
    }
    for (const XScreen& x : fulls) XCloseDisplay(x.dpy);
    XCloseDisplay(win.dpy);
    return 0;
}
