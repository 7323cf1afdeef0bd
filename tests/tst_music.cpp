// The music tracks of the installation: long enough to sit under a scene,
// equally loud with headroom, and looping without a click.
#include <QFile>
#include <QtEndian>
#include <QtTest>
#include <cmath>

namespace {

const int kTracks[] = {1, 2, 3, 4, 5, 6, 7, 8, 9, 25};

struct Track {
    QString error;         // empty when the file was read
    int rate = 0;
    std::vector<qint16> pcm;
    double rmsDb = 0, peakDb = 0;
};

double dbfs(double v) { return 20 * std::log10(std::max(v, 1e-9) / 32768.0); }

Track readTrack(int n)
{
    Track t;
    const QString path = QStringLiteral(OXT_GAME_DIR "/parts/%1.wav").arg(n, 3, 10, QLatin1Char('0'));
    QFile f(path);
    if (!f.open(QIODevice::ReadOnly)) {
        t.error = path + QStringLiteral(" cannot be read");
        return t;
    }
    const QByteArray b = f.readAll();
    const auto u16 = [&](int at) { return qFromLittleEndian<quint16>(b.constData() + at); };
    const auto u32 = [&](int at) { return qFromLittleEndian<quint32>(b.constData() + at); };
    if (b.size() < 44 || !b.startsWith("RIFF") || b.mid(8, 8) != "WAVEfmt " || b.mid(36, 4) != "data") {
        t.error = path + QStringLiteral(" is not a plain wave file");
        return t;
    }
    if (u16(20) != 1 || u16(22) != 1 || u16(34) != 16) {
        t.error = path + QStringLiteral(" is not 16-bit mono PCM");
        return t;
    }
    t.rate = int(u32(24));
    const qsizetype count = std::min<qsizetype>(u32(40), b.size() - 44) / 2;
    t.pcm.resize(size_t(count));
    double sq = 0;
    int peak = 0;
    for (qsizetype i = 0; i < count; ++i) {
        const qint16 s = qFromLittleEndian<qint16>(b.constData() + 44 + 2 * i);
        t.pcm[size_t(i)] = s;
        sq += double(s) * s;
        peak = std::max(peak, std::abs(int(s)));
    }
    t.rmsDb = dbfs(std::sqrt(sq / double(std::max<qsizetype>(count, 1))));
    t.peakDb = dbfs(peak);
    return t;
}

} // namespace

class TestMusic : public QObject {
    Q_OBJECT
private slots:
    void track_data();
    void track();
    void tracksAreEquallyLoud();
};

void TestMusic::track_data()
{
    QTest::addColumn<int>("n");
    for (int n : kTracks)
        QTest::newRow(qPrintable(QStringLiteral("track %1").arg(n))) << n;
}

// Format, length, loudness with headroom, and the seam where the end runs
// into the start again.
void TestMusic::track()
{
    QFETCH(int, n);
    const Track t = readTrack(n);
    QVERIFY2(t.error.isEmpty(), qPrintable(t.error));
    QCOMPARE(t.rate, 22050);
    const double seconds = double(t.pcm.size()) / t.rate;
    QVERIFY2(seconds >= 90, qPrintable(QStringLiteral("%1 s long").arg(seconds)));
    QVERIFY2(t.peakDb < -3, qPrintable(QStringLiteral("peak %1 dBFS").arg(t.peakDb)));
    QVERIFY2(t.rmsDb > -23 && t.rmsDb < -17, qPrintable(QStringLiteral("RMS %1 dBFS").arg(t.rmsDb)));

    // No offset: a constant level would jump to the player's silence and back.
    double sum = 0;
    for (qint16 s : t.pcm)
        sum += s;
    QVERIFY2(std::abs(sum / double(t.pcm.size())) < 30, "the track carries a DC offset");

    // The step from the last sample to the first is no bigger than the steps
    // the music itself takes, and the end is still sounding (no fade to a
    // silence that would leave a gap in the loop).
    double stepSq = 0, endSq = 0, startSq = 0;
    const size_t N = t.pcm.size(), edge = size_t(t.rate) / 4;
    for (size_t i = 1; i < N; ++i) {
        const double d = double(t.pcm[i]) - t.pcm[i - 1];
        stepSq += d * d;
    }
    const double stepRms = std::sqrt(stepSq / double(N - 1));
    const double seam = std::abs(double(t.pcm.front()) - t.pcm.back());
    QVERIFY2(seam <= 4 * stepRms,
             qPrintable(QStringLiteral("seam step %1, usual step %2").arg(seam).arg(stepRms)));
    for (size_t i = 0; i < edge; ++i) {
        startSq += double(t.pcm[i]) * t.pcm[i];
        endSq += double(t.pcm[N - 1 - i]) * t.pcm[N - 1 - i];
    }
    const double startDb = dbfs(std::sqrt(startSq / edge)), endDb = dbfs(std::sqrt(endSq / edge));
    QVERIFY2(endDb > t.rmsDb - 20 && startDb > t.rmsDb - 30,
             qPrintable(QStringLiteral("start %1 dBFS, end %2 dBFS").arg(startDb).arg(endDb)));
}

void TestMusic::tracksAreEquallyLoud()
{
    double lo = 0, hi = -200;
    for (int n : kTracks) {
        const Track t = readTrack(n);
        QVERIFY2(t.error.isEmpty(), qPrintable(t.error));
        lo = std::min(lo, t.rmsDb);
        hi = std::max(hi, t.rmsDb);
    }
    QVERIFY2(hi - lo <= 1.0, qPrintable(QStringLiteral("loudness spread %1 dB").arg(hi - lo)));
}

QTEST_GUILESS_MAIN(TestMusic)
#include "tst_music.moc"
