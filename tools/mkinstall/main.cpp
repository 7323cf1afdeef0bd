// mkinstall <content-dir> <out-dir>
// Writes the game's default installation: pictures (data/, parts/), result
// strips, ending slides, music, and empty progress files where none exist.
#include "mk.h"

#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QGuiApplication>
#include <QJsonDocument>
#include <QJsonObject>
#include <QTextStream>
#include <cstdio>
#include <future>

using namespace mk;

namespace {

int gWritten = 0;
bool gFailed = false;

void savePicture(const QImage &img, const QString &path, PngPacking packing = PngPacking::Compact)
{
    if (savePng(img, path, packing))
        ++gWritten;
    else {
        std::fprintf(stderr, "mkinstall: cannot write %s\n", qPrintable(path));
        gFailed = true;
    }
}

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

QString two(int n) { return QStringLiteral("%1").arg(n, 2, 10, QLatin1Char('0')); }

} // namespace

int main(int argc, char **argv)
{
    // pictures are drawn off screen; no display is needed
    if (!qEnvironmentVariableIsSet("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    QGuiApplication app(argc, argv);
    if (argc != 3) {
        std::fprintf(stderr, "usage: mkinstall <content-dir> <out-dir>\n");
        return 2;
    }
    const QString content = QString::fromLocal8Bit(argv[1]);
    const QDir out(QString::fromLocal8Bit(argv[2]));
    QElapsedTimer clock;
    clock.start();

    QFile jf(content + QStringLiteral("/pictures.json"));
    if (!jf.open(QIODevice::ReadOnly)) {
        std::fprintf(stderr, "mkinstall: cannot read %s\n", qPrintable(jf.fileName()));
        return 1;
    }
    QJsonParseError err;
    const QJsonDocument doc = QJsonDocument::fromJson(jf.readAll(), &err);
    if (err.error != QJsonParseError::NoError || !doc.isObject()) {
        std::fprintf(stderr, "mkinstall: %s is not valid JSON: %s\n", qPrintable(jf.fileName()),
                     qPrintable(err.errorString()));
        return 1;
    }
    const QJsonObject root = doc.object();
    for (const char *k : {"scenes", "portraits", "events", "interface"}) {
        if (!root.value(QLatin1String(k)).isObject()) {
            std::fprintf(stderr, "mkinstall: %s has no \"%s\" table\n", qPrintable(jf.fileName()), k);
            return 1;
        }
    }

    for (const char *d : {"data", "parts", "cgs"}) {
        if (!out.mkpath(QLatin1String(d))) {
            std::fprintf(stderr, "mkinstall: cannot create %s/%s\n", qPrintable(out.path()), d);
            return 1;
        }
    }
    const QString data = out.filePath(QStringLiteral("data")) + '/';
    const QString parts = out.filePath(QStringLiteral("parts")) + '/';

    // the music is pure computation: synthesise it beside the pictures
    const std::vector<int> tracks = {1, 2, 3, 4, 5, 6, 7, 8, 9, 25};
    auto music = std::async(std::launch::async, [&tracks] {
        std::vector<std::vector<qint16>> out;
        for (int n : tracks)
            out.push_back(synthTrack(n));
        return out;
    });

    // data/: scenes, portraits, event pictures, interface pictures
    const QJsonObject scenes = root.value("scenes").toObject();
    for (auto it = scenes.begin(); it != scenes.end(); ++it) {
        const QJsonObject o = it.value().toObject();
        savePicture(drawScene(it.key(), o.value("kind").toString(), o.value("time").toString(), o.value("name").toString()),
                    data + it.key() + ".asf");
    }
    const QJsonObject portraits = root.value("portraits").toObject();
    for (auto it = portraits.begin(); it != portraits.end(); ++it) {
        const QJsonObject o = it.value().toObject();
        savePicture(drawPortrait(it.key(), o.value("name").toString(), QColor(o.value("color").toString()),
                                 QColor(o.value("hair").toString()), o.value("mood").toString()),
                    data + it.key() + ".asf");
    }
    const QJsonObject events = root.value("events").toObject();
    for (auto it = events.begin(); it != events.end(); ++it) {
        const QJsonObject o = it.value().toObject();
        savePicture(drawEvent(it.key(), o.value("motif").toString()), data + it.key() + ".asf");
    }
    const QJsonObject iface = root.value("interface").toObject();
    for (auto it = iface.begin(); it != iface.end(); ++it) {
        const QString kind = it.value().toObject().value("kind").toString();
        savePicture(kind == "map" ? drawMap() : drawInterface(kind), data + it.key() + ".asf");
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
        savePicture(drawStrip(spot, true), parts + two(spot) + "yes_all.asf");
        savePicture(drawStrip(spot, false), parts + two(spot) + "no_all.asf");
    }
    for (int n : {1, 2, 3, 4, 5, 6, 7, 11, 12, 13, 14, 15, 16, 17})
        savePicture(drawSlide(n), parts + "ed" + two(n) + ".asf");

    // music
    const auto pcm = music.get();
    for (size_t i = 0; i < tracks.size(); ++i) {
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

    std::printf("mkinstall: wrote %d files to %s in %.1f s\n", gWritten, qPrintable(QDir::cleanPath(out.absolutePath())),
                clock.elapsed() / 1000.0);
    return gFailed ? 1 : 0;
}
