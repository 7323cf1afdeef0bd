// mkinstall [--only ID]... <content-dir> <out-dir>
// Writes the game's default installation: pictures (data/, parts/), result
// strips, ending slides, music, and empty progress files where none exist.
// With --only, draws just the catalogue's pictures of those ids into data/,
// so a change to one picture is seen in a second.
#include "mk.h"

#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QGuiApplication>
#include <QJsonDocument>
#include <QJsonObject>
#include <QStringList>
#include <QTextStream>
#include <cstdio>
#include <future>

using namespace mk;

namespace {

int gWritten = 0;
bool gFailed = false;

// Counts a picture in gWritten only when savePng reports success; otherwise it prints the path and
// sets gFailed but lets the run carry on. Only the title pictures pass a packing other than the
// Compact default.
void savePicture(const QImage &img, const QString &path, PngPacking packing = PngPacking::Compact)
{
    if (savePng(img, path, packing))
        ++gWritten;
    else {
        std::fprintf(stderr, "mkinstall: cannot write %s\n", qPrintable(path));
        gFailed = true;
    }
}

// Leaves an existing file untouched, so running the tool again keeps the player's progress; a
// skipped file is not counted in gWritten. A file that opens but takes fewer bytes than given
// counts as a failure, like one that cannot be opened.
void writeIfMissing(const QString &path, const QByteArray &bytes)
{
    if (QFile::exists(path))
        return;
    QFile f(path);
    if (!f.open(QIODevice::WriteOnly) || f.write(bytes) != bytes.size()) {
        std::fprintf(stderr, "mkinstall: cannot write %s\n", qPrintable(path));
        gFailed = true;
        return;
    }
    ++gWritten;
}

// Zero-pads to two digits, e.g. 3 gives "03" and 12 gives "12"; a number above 99 comes out with
// all its digits.
QString two(int n) { return QStringLiteral("%1").arg(n, 2, 10, QLatin1Char('0')); }

// main requires each of these tables to be a JSON object. Their order also decides the lookup for
// --only: when an id is in more than one table, the last table in this list wins.
const char *const kTables[] = {"scenes", "portraits", "events", "interface"};

// Every entry of the catalogue names something the drawers know; a typing
// slip fails the build here instead of drawing some other picture.
QStringList catalogueProblems(const QJsonObject &root)
{
    QStringList problems;
    // A missing key reads as an empty string, which is then passed to the known check like any
    // other value.
    auto need = [&](const QString &table, const QString &id, const QJsonObject &o, const char *key,
                    bool (*known)(const QString &)) {
        const QString v = o.value(QLatin1String(key)).toString();
        if (!known(v))
            problems << QStringLiteral("%1 %2 has the unknown %3 \"%4\"").arg(table, id, QLatin1String(key), v);
    };
    // A missing colour key also reads as an empty string and goes through the same name check.
    auto colour = [&](const QString &id, const QJsonObject &o, const char *key) {
        if (!QColor::isValidColorName(o.value(QLatin1String(key)).toString()))
            problems << QStringLiteral("portraits %1 has no colour as its %2").arg(id, QLatin1String(key));
    };
    // main has already confirmed that every table is an object, so toObject here never turns a
    // missing table into a silently empty one.
    const QJsonObject scenes = root.value("scenes").toObject();
    for (auto it = scenes.begin(); it != scenes.end(); ++it) {
        need("scenes", it.key(), it.value().toObject(), "kind", isSceneKind);
        need("scenes", it.key(), it.value().toObject(), "time", isTime);
    }
    const QJsonObject portraits = root.value("portraits").toObject();
    for (auto it = portraits.begin(); it != portraits.end(); ++it) {
        const QJsonObject o = it.value().toObject();
        need("portraits", it.key(), o, "mood", isMood);
        colour(it.key(), o, "color");
        colour(it.key(), o, "hair");
    }
    const QJsonObject events = root.value("events").toObject();
    for (auto it = events.begin(); it != events.end(); ++it)
        need("events", it.key(), it.value().toObject(), "motif", isMotif);
    const QJsonObject iface = root.value("interface").toObject();
    for (auto it = iface.begin(); it != iface.end(); ++it)
        need("interface", it.key(), it.value().toObject(), "kind", isInterfaceKind);
    // Every slip across the four tables is collected rather than stopping at the first, so one run
    // reports them all.
    return problems;
}

// The picture of one catalogue entry of the named table.
QImage drawEntry(const QString &table, const QString &id, const QJsonObject &o)
{
    // Only the table name chooses the drawer; any table other than scenes, portraits and events is
    // handled as an interface entry.
    if (table == "scenes")
        return drawScene(id, o.value("kind").toString(), o.value("time").toString(), o.value("name").toString());
    if (table == "portraits")
        return drawPortrait(id, o.value("name").toString(), QColor(o.value("color").toString()),
                            QColor(o.value("hair").toString()), o.value("mood").toString());
    if (table == "events")
        return drawEvent(id, o.value("motif").toString());
    const QString kind = o.value("kind").toString();
    // An interface entry whose kind is "map" gets the city map; every other kind goes to
    // drawInterface.
    return kind == "map" ? drawMap() : drawInterface(kind);
}

void usage()
{
    std::fprintf(stderr, "usage: mkinstall [--only ID]... <content-dir> <out-dir>\n");
}

} // namespace

int main(int argc, char **argv)
{
    // pictures are drawn off screen; no display is needed
    if (!qEnvironmentVariableIsSet("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    // Built before any drawing, because QPainter text and fonts need a QGuiApplication.
    QGuiApplication app(argc, argv);
    QStringList only, paths;
    // mid(1) drops the program name. A trailing "--only" with no id after it fails the first test
    // and is then rejected as an unknown option, with exit code 2.
    const QStringList args = app.arguments().mid(1);
    for (int i = 0; i < args.size(); ++i) {
        if (args[i] == QLatin1String("--only") && i + 1 < args.size())
            only << args[++i];
        else if (args[i].startsWith(QLatin1Char('-'))) {
            usage();
            return 2;
        } else
            paths << args[i];
    }
    // Exactly two positional arguments are accepted, content directory first and output directory
    // second.
    if (paths.size() != 2) {
        usage();
        return 2;
    }
    const QString content = paths[0];
    const QDir out(paths[1]);
    QElapsedTimer clock;
    clock.start();

    QFile jf(content + QStringLiteral("/pictures.json"));
    if (!jf.open(QIODevice::ReadOnly)) {
        std::fprintf(stderr, "mkinstall: cannot read %s\n", qPrintable(jf.fileName()));
        return 1;
    }
    QJsonParseError err;
    const QJsonDocument doc = QJsonDocument::fromJson(jf.readAll(), &err);
    // A well-formed document whose top level is an array is rejected here as well.
    if (err.error != QJsonParseError::NoError || !doc.isObject()) {
        std::fprintf(stderr, "mkinstall: %s is not valid JSON: %s\n", qPrintable(jf.fileName()),
                     qPrintable(err.errorString()));
        return 1;
    }
    const QJsonObject root = doc.object();
    // This check must come before catalogueProblems, which reads each table with toObject.
    for (const char *k : kTables) {
        if (!root.value(QLatin1String(k)).isObject()) {
            std::fprintf(stderr, "mkinstall: %s has no \"%s\" table\n", qPrintable(jf.fileName()), k);
            return 1;
        }
    }
    const QStringList problems = catalogueProblems(root);
    for (const QString &problem : problems)
        std::fprintf(stderr, "mkinstall: %s: %s\n", qPrintable(jf.fileName()), qPrintable(problem));
    if (!problems.isEmpty())
        return 1;

    // With --only, no parts/, music or progress files are written. An unknown id aborts before any
    // directory is created or any picture is drawn.
    if (!only.isEmpty()) {
        // the pictures asked for, and nothing else
        std::vector<std::pair<QString, QJsonObject>> entries;
        for (const QString &id : only) {
            const char *table = nullptr;
            // There is no break here, so a later table overrides an earlier match for the same id.
            for (const char *k : kTables)
                if (root.value(QLatin1String(k)).toObject().contains(id))
                    table = k;
            if (!table) {
                std::fprintf(stderr, "mkinstall: %s has no picture %s\n", qPrintable(jf.fileName()), qPrintable(id));
                return 1;
            }
            // entries is filled in the same order as only, so entries[i] belongs to only[i]. A
            // repeated id is drawn again and counts again in the total.
            entries.emplace_back(QLatin1String(table), root.value(QLatin1String(table)).toObject().value(id).toObject());
        }
        if (!out.mkpath(QStringLiteral("data"))) {
            std::fprintf(stderr, "mkinstall: cannot create %s/data\n", qPrintable(out.path()));
            return 1;
        }
        // Every picture goes to data/<id>.asf, whichever table it came from.
        for (int i = 0; i < only.size(); ++i)
            savePicture(drawEntry(entries[size_t(i)].first, only[i], entries[size_t(i)].second),
                        out.filePath(QStringLiteral("data/%1.asf").arg(only[i])));
        std::printf("mkinstall: wrote %d of %lld pictures to %s in %.1f s\n", gWritten, qlonglong(only.size()),
                    qPrintable(QDir::cleanPath(out.absoluteFilePath(QStringLiteral("data")))), clock.elapsed() / 1000.0);
        return gFailed ? 1 : 0;
    }

    // cgs is created here because the progress files are written into it at the end.
    for (const char *d : {"data", "parts", "cgs"}) {
        if (!out.mkpath(QLatin1String(d))) {
            std::fprintf(stderr, "mkinstall: cannot create %s/%s\n", qPrintable(out.path()), d);
            return 1;
        }
    }
    // The trailing slash lets file names be appended directly.
    const QString data = out.filePath(QStringLiteral("data")) + '/';
    const QString parts = out.filePath(QStringLiteral("parts")) + '/';

    // the music is pure computation: synthesise it beside the pictures
    const std::vector<int> tracks = {1, 2, 3, 4, 5, 6, 7, 8, 9, 25};
    // Synthesis runs on another thread while the pictures are drawn. tracks is captured by
    // reference, and it lives until music.get() below.
    auto music = std::async(std::launch::async, [&tracks] {
        std::vector<std::vector<qint16>> out;
        for (int n : tracks)
            out.push_back(synthTrack(n));
        return out;
    });

    // data/: scenes, portraits, event pictures, interface pictures
    for (const char *k : kTables) {
        const QJsonObject table = root.value(QLatin1String(k)).toObject();
        for (auto it = table.begin(); it != table.end(); ++it)
            savePicture(drawEntry(QLatin1String(k), it.key(), it.value().toObject()), data + it.key() + ".asf");
    }

    // parts/: frames, titles, buttons, boxes, riddle panel, strips, slides
    savePicture(drawWindowFrame(), parts + "window.asf");
    // The title pictures are decoded while the window is first built; stored
    // uncompressed, one takes about 1.4 ms instead of 6.
    for (int n = 1; n <= 3; ++n)
        savePicture(drawTitle(n), parts + QStringLiteral("ttl0%1.asf").arg(n), PngPacking::Stored);
    const char *labels[] = {"事件の概要", "手がかり", "次の週へ", "推理する", "メモ", "相談する"};
    for (int i = 0; i < 6; ++i)
        savePicture(drawButton(QString::fromUtf8(labels[i]), i), parts + QStringLiteral("but00%1.asf").arg(i + 1));
    for (int h = 0; h < 3; ++h)
        savePicture(drawConfirm(h), parts + QStringLiteral("but03%1.asf").arg(h));
    savePicture(drawRiddlePanel(), parts + "suiri01.asf");
    for (int spot = 1; spot <= 6; ++spot) {
        // Strip names use the two-digit spot, e.g. spot 3 gives 03yes_all.asf and 03no_all.asf.
        savePicture(drawStrip(spot, true), parts + two(spot) + "yes_all.asf");
        savePicture(drawStrip(spot, false), parts + two(spot) + "no_all.asf");
    }
    // Slides 8 to 10 are not drawn; the names run ed01 to ed07, then ed11 to ed17.
    for (int n : {1, 2, 3, 4, 5, 6, 7, 11, 12, 13, 14, 15, 16, 17})
        savePicture(drawSlide(n), parts + "ed" + two(n) + ".asf");

    // music
    const auto pcm = music.get();
    for (size_t i = 0; i < tracks.size(); ++i) {
        // Three-digit names, e.g. track 1 gives 001.wav and track 25 gives 025.wav.
        const QString path = parts + QStringLiteral("%1.wav").arg(tracks[i], 3, 10, QLatin1Char('0'));
        if (writeWav(path, pcm[i]))
            ++gWritten;
        else {
            std::fprintf(stderr, "mkinstall: cannot write %s\n", qPrintable(path));
            gFailed = true;
        }
    }

    // progress files: only where the player has none yet
    for (int n = 1; n <= 46; ++n)
        writeIfMissing(out.filePath(QStringLiteral("cgs/%1.asf").arg(n)), QByteArrayLiteral("0\r\n"));
    for (int n = 1; n <= 3; ++n)
        writeIfMissing(out.filePath(QStringLiteral("dat%1.asf").arg(n)),
                       QByteArrayLiteral("0,0,0,0,0,0,0,0,0,0,0,0,0,0,0,0,0,0,0,0,0,0,0,12,20,0,1,0\r\n"));

    // The count covers only files written in this run, so progress files that already existed are
    // left out.
    std::printf("mkinstall: wrote %d files to %s in %.1f s\n", gWritten, qPrintable(QDir::cleanPath(out.absolutePath())),
                clock.elapsed() / 1000.0);
    return gFailed ? 1 : 0;
}
