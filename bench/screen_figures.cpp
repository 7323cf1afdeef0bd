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
//     its text).
// Started by bench/figures.sh, which provides the X server and a private sound
// server; it prints median [min-max] and the game / bare ratios.
//   screen_figures <game> <game-folder> <bare> <runs> <idle-seconds> <clicks> [<sound-server-pid>]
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
double click(int x, int y, const Rect& watch = {}, std::vector<uint32_t>* before = nullptr) {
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
double waitChange(const Rect& r, const std::vector<uint32_t>& before, double since, double timeoutMs) {
    while (nowMs() - since < timeoutMs) {
        if (grab(r) != before) return nowMs() - since;
        sleepMs(0.5);
    }
    return -1;
}

pid_t spawn(const std::string& program, const std::string& dir) {
    const pid_t pid = fork();
    if (pid == 0) {
        if (chdir(dir.c_str()) != 0) _exit(127);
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

} // namespace

int main(int argc, char* argv[]) {
    if (argc < 7) {
        std::fprintf(stderr, "usage: %s <game> <game-folder> <bare> <runs> <idle-seconds> <clicks> [<sound-server-pid>]\n", argv[0]);
        return 2;
    }
    const std::string game = argv[1], gameDir = argv[2], bare = argv[3];
    const int runs = std::atoi(argv[4]);
    const double idleMs = std::atof(argv[5]) * 1000;
    const int clicks = std::atoi(argv[6]);
    const pid_t server = argc > 7 ? pid_t(std::atoi(argv[7])) : 0;

    gDpy = XOpenDisplay(nullptr);
    if (!gDpy) { std::fprintf(stderr, "screen_figures: no X display\n"); return 1; }
    if (!loadXTest()) { std::fprintf(stderr, "screen_figures: the XTEST library libXtst.so.6 is missing\n"); return 1; }
    gRoot = DefaultRootWindow(gDpy);
    gWidth = DisplayWidth(gDpy, DefaultScreen(gDpy));
    gHeight = DisplayHeight(gDpy, DefaultScreen(gDpy));
    moveTo(0, 0);

    std::map<std::string, Series> f;
    std::vector<double> gameClicksAll, bareClicksAll;
    Rect gameBox, bareBox;
    for (int run = 0; run < runs; ++run) {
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
            const int sx = box.x, sy = box.y + box.h - 600;
            if (!isGame) {
                f["bare.peak"].add(peakMiB(pid));
                f["bare.idle"].add(idlePercent({pid}, idleMs)[0]);
                const Rect band{sx, sy + 290, 800, 20};
                for (int i = 0; i < clicks; ++i) {
                    std::vector<uint32_t> before;
                    const double at = click(sx + 400, sy + 300, band, &before);
                    const double ms = waitChange(band, before, at, 500);
                    bareClicksAll.push_back(ms);
                    sleepMs(150);
                }
                finish(pid);
                continue;
            }
            // Title screen: start a new game and wait for the first story text.
            sleepMs(700);
            const Rect band{sx + 200, sy + 472, 400, 26};
            std::vector<uint32_t> before = grab(band);
            double t = waitChange(band, before, click(sx + 412, sy + 484), 10000);
            sleepMs(2500);   // the music is up by now
            f["game.peak"].add(peakMiB(pid));
            std::vector<pid_t> watched{pid};
            if (server) watched.push_back(server);
            std::vector<double> on = idlePercent(watched, idleMs);
            f["game.idle.on"].add(on[0]);
            if (server) f["server.idle.on"].add(on[1]);
            // Story clicks: each is timed to the changed message line; clicks
            // that change nothing (a card's lock) are left out.
            for (int i = 0; i < clicks; ++i) {
                const double at = click(sx + 400, sy + 510, band, &before);
                t = waitChange(band, before, at, 400);
                if (t >= 0) gameClicksAll.push_back(t);
                sleepMs(150);
            }
            // Music off through the menu: 環境設定, then its one item.
            click(sx + 72, box.y + 8);
            sleepMs(400);
            click(sx + 93, box.y + 28);
            sleepMs(1500);
            moveTo(0, 0);
            std::vector<double> off = idlePercent(watched, idleMs);
            f["game.idle.off"].add(off[0]);
            if (server) f["server.idle.off"].add(off[1]);
            f["game.peak.end"].add(peakMiB(pid));
            finish(pid);
        }
        std::fprintf(stderr, "  run %d of %d done\n", run + 1, runs);
    }

    // The first click answered, game and bare in turn. The windows open where they opened above.
    for (int run = 0; run < runs && gameBox.w > 0 && bareBox.w > 0; ++run) {
        for (int k = 0; k < 2; ++k) {
            const bool isBare = (k + run) % 2 == 1;
            const Rect& box = isBare ? bareBox : gameBox;
            // The game: 環境設定 opens its menu below the bar. The label: its text changes.
            const int cx = isBare ? box.x + box.w / 2 : box.x + 72;
            const int cy = isBare ? box.y + box.h / 2 : box.y + 8;
            const Rect watch = isBare ? Rect{box.x, box.y + box.h / 2 - 10, box.w, 20}
                                      : Rect{box.x + 60, box.y + 24, 160, 40};
            pid_t pid = 0;
            double t0 = 0;
            const double first = firstFrame(pid, isBare ? bare : game, isBare ? "/" : gameDir, &t0);
            const std::vector<uint32_t> before = grab(watch);
            clickNow(cx, cy);
            const double changed = waitChange(watch, before, t0, 5000);
            const std::string name = isBare ? "bare" : "game";
            f[name + ".first2"].add(first);
            f[name + ".answer"].add(changed);
            sleepMs(300);
            finish(pid);
            moveTo(0, 0);
            sleepMs(200);
        }
    }

    f["game.click"].v = gameClicksAll;
    for (double x : bareClicksAll) f["bare.click"].add(x);

    auto ratio = [&](const char* a, const char* b) {
        const double x = f[a].median(), y = f[b].median();
        return (x >= 0 && y > 0) ? x / y : -1.0;
    };
    std::printf("%-46s %-26s %-26s %s\n", "figure (median [min-max])", "game", "bare Qt label", "game / bare");
    // A figure of both programs with their ratio.
    auto compared = [&](const char* label, const char* game, const char* bare, const char* fmt) {
        std::printf("%-46s %-26s %-26s %.3f\n", label, f[game].text(fmt).c_str(), f[bare].text(fmt).c_str(),
                    ratio(game, bare));
    };
    compared("first frame on the X server, ms", "game.first", "bare.first", "%.1f");
    compared("  the same, second series", "game.first2", "bare.first2", "%.1f");
    compared("first click answered (click at first frame), ms", "game.answer", "bare.answer", "%.1f");
    compared("peak resident at the first text, MiB", "game.peak", "bare.peak", "%.1f");
    compared("click to changed pixels, ms", "game.click", "bare.click", "%.2f");
    std::printf("%-46s %-26s %-26s\n", "idle CPU, story screen, music on, % of a core", f["game.idle.on"].text("%.3f").c_str(),
                f["bare.idle"].text("%.3f").c_str());
    std::printf("%-46s %-26s %-26s\n", "idle CPU, story screen, music off, % of a core", f["game.idle.off"].text("%.3f").c_str(),
                f["bare.idle"].text("%.3f").c_str());
    if (server) {
        std::printf("%-46s %-26s\n", "sound server CPU, music on, % of a core", f["server.idle.on"].text("%.3f").c_str());
        std::printf("%-46s %-26s\n", "sound server CPU, music off, % of a core", f["server.idle.off"].text("%.3f").c_str());
    }
    std::printf("%-46s %-26s\n", "peak resident after clicks and music off, MiB", f["game.peak.end"].text("%.1f").c_str());
    std::printf("(%d runs each, interleaved; %zu game clicks timed, %zu bare clicks)\n", runs,
                f["game.click"].v.size(), f["bare.click"].v.size());
    XCloseDisplay(gDpy);
    return 0;
}
