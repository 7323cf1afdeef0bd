// How start-up and memory grow with the story: the game's content is copied
// into a temporary folder and its scripts multiplied to ten and a hundred
// times today's number, then each size is loaded the way the game loads it
// (the titles and texts before the window, the story and the cases once the
// title screen is up; the title screen answers its first click after that).
// Each load runs in a fresh process of its own, sizes interleaved, so that
// peak memory is the load's own. Save and load write and read a slot record
// of 28 numbers whatever the story's size; they are timed too.
// Last, a player's evening in one process: a new game played to the end of
// its first week and back to the title, ten times over, with the pictures
// decoded from the files; what stays resident at the title after cycles 1, 3
// and 10 shows whether anything a screen decoded outlives it.
//   ./bench/bench_growth [rounds]     (from the build folder)
#include "Harness.h"

#include "content/Content.h"
#include "deduction/Deduction.h"
#include "investigation/Map.h"
#include "persistence/Saves.h"
#include "platform/Widgets.h"
#include "title/OpeningMenu.h"

#include <QApplication>
#include <QDir>
#include <QDirIterator>
#include <QElapsedTimer>
#include <QFile>
#include <QMenu>
#include <QProcess>
#include <QTemporaryDir>
#include <QThread>
#include <algorithm>
#include <cstring>
#include <cstdio>
#include <fstream>
#include <map>
#include <string>
#include <vector>

namespace {

double statusMiB(const char* field) {
    std::ifstream in("/proc/self/status");
    std::string line;
    while (std::getline(in, line))
        if (line.rfind(field, 0) == 0) return std::atof(line.c_str() + std::strlen(field)) / 1024.0;
    return -1;
}

// The compiled-in content, with every script there `factor` times (the
// copies under names of their own).
bool makeContent(const QString& folder, int factor) {
    QDirIterator it(QStringLiteral(":/content"), QDir::Files, QDirIterator::Subdirectories);
    while (it.hasNext()) {
        const QString from = it.next();
        const QString relative = from.mid(QStringLiteral(":/content/").size());
        const QString to = QDir(folder).filePath(relative);
        QDir().mkpath(QFileInfo(to).absolutePath());
        QFile in(from);
        if (!in.open(QIODevice::ReadOnly)) return false;
        const QByteArray bytes = in.readAll();
        const int copies = relative.endsWith(QLatin1String(".story")) ? factor : 1;
        for (int k = 0; k < copies; ++k) {
            const QString name = k == 0 ? to : to.chopped(6) + QStringLiteral("_copy%1.story").arg(k);
            QFile out(name);
            if (!out.open(QIODevice::WriteOnly) || out.write(bytes) != bytes.size()) return false;
        }
    }
    return true;
}

// One load in this process: prints its figures on one line.
int loadOnce(const QString& folder) {
    const double rss0 = statusMiB("VmRSS:");
    QElapsedTimer t;
    t.start();
    QStringList errors;
    Content c = Content::loadInterface(folder, &errors);
    const double interfaceMs = t.nsecsElapsed() / 1e6;
    t.restart();
    c.loadStory(folder, &errors);
    const double storyMs = t.nsecsElapsed() / 1e6;
    if (!errors.isEmpty()) {
        std::fprintf(stderr, "%s\n", qPrintable(errors.join(QLatin1Char('\n'))));
        return 1;
    }
    std::printf("%f %f %f %f\n", interfaceMs, storyMs, statusMiB("VmRSS:") - rss0, statusMiB("VmHWM:"));
    return 0;
}

// New game, the prologue clicked through, a week of five places played back
// and acknowledged, and the menu's return to the title, `cycles` times in this
// process; prints the resident size at the title after each cycle, and the
// peak, on one line.
int titleCycles(int cycles) {
    Harness h(PictureFiles::Decoded);
    h.start();
    std::vector<double> atTitle;
    for (int cycle = 0; cycle < cycles; ++cycle) {
        h.click(TitleOf(*h.f).comSTART);
        if (!h.storyUntil([&] { return h.st().gMODE == 2; })) return 1;
        for (int spot : {2, 2, 1, 2, 3}) h.click(MapOf(*h.f).imgSPOT[size_t(spot - 1)]);
        h.click(MapOf(*h.f).comKAKUNINYES);
        for (int tick = 0; tick < 200 && !DeductionOf(*h.f).Click_Suiri->isEnabled(); ++tick) {
            h.clock.advance(100);
            QCoreApplication::processEvents();
        }
        h.click(DeductionOf(*h.f).Click_Suiri);
        h.dialogs.answers.push_back(true);
        h.f->menuTITLE->trigger();
        if (!h.f->picOP->isVisible()) return 1;
        // The title is drawn, and what the game decoded is handed back.
        for (int i = 0; i < 75; ++i) {
            QCoreApplication::processEvents();
            QThread::msleep(20);
        }
        atTitle.push_back(statusMiB("VmRSS:"));
    }
    for (double mib : atTitle) std::printf("%f ", mib);
    std::printf("%f\n", statusMiB("VmHWM:"));
    return 0;
}

struct Series {
    std::vector<double> v;
    double median() const {
        std::vector<double> s = v;
        std::sort(s.begin(), s.end());
        return s.empty() ? -1 : s[s.size() / 2];
    }
    std::string text(const char* fmt) const {
        if (v.empty()) return "-";
        char f[64], b[128];
        std::snprintf(f, sizeof f, "%s [%s-%s]", fmt, fmt, fmt);
        std::snprintf(b, sizeof b, f, median(), *std::min_element(v.begin(), v.end()),
                      *std::max_element(v.begin(), v.end()));
        return b;
    }
};

} // namespace

int main(int argc, char* argv[]) {
    if (argc == 3 && QByteArray(argv[1]) == "--load") {
        QCoreApplication app(argc, argv);
        return loadOnce(QString::fromLocal8Bit(argv[2]));
    }
    if (argc == 3 && QByteArray(argv[1]) == "--cycles") {
        QApplication app(argc, argv);
        return titleCycles(std::atoi(argv[2]));
    }
    QApplication app(argc, argv);
    const int rounds = argc > 1 ? std::max(1, std::atoi(argv[1])) : 5;
    const int factors[] = {1, 10, 100};
    QTemporaryDir root;
    for (int factor : factors)
        if (!makeContent(root.filePath(QString::number(factor)), factor)) {
            std::fprintf(stderr, "bench_growth: could not write the content of %dx\n", factor);
            return 1;
        }

    std::map<int, std::map<std::string, Series>> f;
    std::map<int, int> scripts;
    for (int round = 0; round < rounds; ++round) {
        for (int i = 0; i < 3; ++i) {
            const int factor = factors[(i + round) % 3];
            QProcess p;
            p.start(QCoreApplication::applicationFilePath(),
                    {QStringLiteral("--load"), root.filePath(QString::number(factor))});
            if (!p.waitForFinished(600000) || p.exitCode() != 0) {
                std::fprintf(stderr, "bench_growth: the load of %dx failed\n%s", factor, p.readAllStandardError().constData());
                return 1;
            }
            double interfaceMs = 0, storyMs = 0, grown = 0, peak = 0;
            std::sscanf(p.readAllStandardOutput().constData(), "%lf %lf %lf %lf", &interfaceMs, &storyMs, &grown, &peak);
            f[factor]["interface"].v.push_back(interfaceMs);
            f[factor]["story"].v.push_back(storyMs);
            f[factor]["total"].v.push_back(interfaceMs + storyMs);
            f[factor]["grown"].v.push_back(grown);
            f[factor]["peak"].v.push_back(peak);
            scripts[factor] = int(QDir(root.filePath(QString::number(factor)) + QStringLiteral("/scripts"))
                                      .entryList(QDir::Files).size());
        }
    }

    // Save and load of a slot, timed on the game itself.
    Series save, load;
    {
        Harness h;
        h.start();
        h.storyUntil([&] { return h.st().gSTEP > 20; });
        for (int i = 0; i < 20 * rounds; ++i) {
            QElapsedTimer t;
            t.start();
            SaveSlot(*h.f, 1);
            save.v.push_back(t.nsecsElapsed() / 1e6);
            t.restart();
            ReadSlot(*h.f, 1);
            load.v.push_back(t.nsecsElapsed() / 1e6);
        }
    }

    std::printf("%-44s", "story size (scripts)");
    for (int factor : factors) std::printf(" %-24s", (std::to_string(factor) + "x (" + std::to_string(scripts[factor]) + ")").c_str());
    std::printf(" %s\n", "100x / 1x");
    auto row = [&](const char* label, const char* key, const char* fmt) {
        std::printf("%-44s", label);
        for (int factor : factors) std::printf(" %-24s", f[factor][key].text(fmt).c_str());
        const double a = f[1][key].median(), b = f[100][key].median();
        std::printf(" %.2f\n", a > 0 ? b / a : -1.0);
    };
    row("titles and texts, before the window, ms", "interface", "%.2f");
    row("story and cases, after the first frame, ms", "story", "%.2f");
    row("both: what the first click waits for, ms", "total", "%.2f");
    row("resident grown by the load, MiB", "grown", "%.2f");
    row("peak resident of the process, MiB", "peak", "%.1f");
    std::printf("%-44s %s\n", "save a slot, ms", save.text("%.3f").c_str());
    std::printf("%-44s %s\n", "load a slot, ms", load.text("%.3f").c_str());
    std::printf("(%d rounds, sizes interleaved, each load in a process of its own)\n", rounds);

    // The title after new game, a week and back, in a process of its own per round.
    constexpr int kCycles = 10;
    std::map<int, Series> atTitle;
    Series peak;
    for (int round = 0; round < rounds; ++round) {
        QProcess p;
        p.start(QCoreApplication::applicationFilePath(), {QStringLiteral("--cycles"), QString::number(kCycles)});
        if (!p.waitForFinished(600000) || p.exitCode() != 0) {
            std::fprintf(stderr, "bench_growth: the title cycles failed\n%s", p.readAllStandardError().constData());
            return 1;
        }
        const QList<QByteArray> mib = p.readAllStandardOutput().simplified().split(' ');
        if (mib.size() != kCycles + 1) return 1;
        for (int cycle = 1; cycle <= kCycles; ++cycle) atTitle[cycle].v.push_back(mib[cycle - 1].toDouble());
        peak.v.push_back(mib[kCycles].toDouble());
    }
    std::printf("\n%-44s %-24s %-24s %-24s %s\n", "new game, a week, back to the title", "after 1 cycle", "after 3",
                "after 10", "10 - 1");
    std::printf("%-44s %-24s %-24s %-24s %.2f\n", "resident at the title, MiB", atTitle[1].text("%.1f").c_str(),
                atTitle[3].text("%.1f").c_str(), atTitle[10].text("%.1f").c_str(),
                atTitle[10].median() - atTitle[1].median());
    std::printf("%-44s %s\n", "peak resident over the ten cycles, MiB", peak.text("%.1f").c_str());
    std::printf("(%d rounds, each in a process of its own, pictures decoded from the files)\n", rounds);
    return 0;
}
