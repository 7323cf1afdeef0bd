// The sound device with the real sound module, playing to a sound server of the
// test's own (a null sink, whose monitor the test records): tracks are heard,
// end on time, take a new volume without losing their place, stop, and a
// missing server only silences the game. Skipped where no sound server program
// is installed.
#include "platform/SoundDevice.h"

#include <QElapsedTimer>
#include <QFile>
#include <QProcess>
#include <QStandardPaths>
#include <QTemporaryDir>
#include <QtEndian>
#include <QtTest>
#include <atomic>
#include <cmath>
#include <mutex>
#include <pulse/simple.h>
#include <thread>
#include <vector>

namespace {

// A sine tone as a PCM wave file; returns its path.
QString writeTone(const QString& path, int bits, int channels, int rate, double seconds, double amplitude = 0.5) {
    const int frames = int(rate * seconds);
    const int bytesPerSample = bits / 8;
    QByteArray data;
    data.reserve(frames * channels * bytesPerSample);
    for (int i = 0; i < frames; ++i) {
        const double v = amplitude * std::sin(2 * M_PI * 440.0 * i / rate);
        for (int c = 0; c < channels; ++c) {
            if (bits == 8) {
                data.append(char(static_cast<unsigned char>(128 + std::lround(v * 127))));
            } else {
                char s[2];
                qToLittleEndian<qint16>(qint16(std::lround(v * 32767)), s);
                data.append(s, 2);
            }
        }
    }
    QByteArray head("RIFF");
    const auto u32 = [&head](quint32 v) { char b[4]; qToLittleEndian(v, b); head.append(b, 4); };
    const auto u16 = [&head](quint16 v) { char b[2]; qToLittleEndian(v, b); head.append(b, 2); };
    u32(quint32(36 + data.size()));
    head.append("WAVEfmt ");
    u32(16);
    u16(1);
    u16(quint16(channels));
    u32(quint32(rate));
    u32(quint32(rate * channels * bytesPerSample));
    u16(quint16(channels * bytesPerSample));
    u16(quint16(bits));
    head.append("data");
    u32(quint32(data.size()));
    QFile f(path);
    if (!f.open(QIODevice::WriteOnly) || f.write(head + data) != head.size() + data.size()) return {};
    return path;
}

// Records what the null sink plays, in 50 ms blocks of 16-bit mono at 8 kHz,
// on a thread of its own while the test runs the event loop, and keeps each
// block's loudness in dB below full scale.
class Recorder {
public:
    Recorder() {
        const pa_sample_spec spec{PA_SAMPLE_S16LE, 8000, 1};
        pa_buffer_attr attr{~0u, ~0u, ~0u, ~0u, quint32(kBlock * 2)};
        stream_ = pa_simple_new(nullptr, "tst_sound", PA_STREAM_RECORD, "tst.monitor", "monitor", &spec, nullptr,
                                &attr, nullptr);
        if (stream_) thread_ = std::thread([this] { run(); });
    }
    ~Recorder() {
        quit_ = true;
        if (thread_.joinable()) thread_.join();
        if (stream_) pa_simple_free(stream_);
    }
    bool ok() const { return stream_; }
    // True once the first blocks are in, so that what follows is recorded.
    bool started() const {
        if (!ok()) return false;
        waitBlocks(2);
        return true;
    }
    // Blocks recorded so far.
    int count() const {
        const std::lock_guard<std::mutex> lock(mutex_);
        return int(db_.size());
    }
    // The loudest of the blocks [from, to).
    double loudest(int from, int to) const {
        const std::lock_guard<std::mutex> lock(mutex_);
        double most = -200;
        for (int i = std::max(from, 0); i < std::min<int>(to, int(db_.size())); ++i) most = std::max(most, db_[size_t(i)]);
        return most;
    }
    // Runs the event loop until this many more blocks are recorded (the first
    // ones come once the server has set the recording up).
    void waitBlocks(int n) const {
        const int until = count() + n;
        while (count() < until) QTest::qWait(10);
    }

private:
    void run() {
        while (!quit_) {
            qint16 samples[kBlock];
            if (pa_simple_read(stream_, samples, sizeof samples, nullptr) < 0) return;
            double sq = 0;
            for (const qint16 s : samples) sq += double(s) * s;
            const std::lock_guard<std::mutex> lock(mutex_);
            db_.push_back(20 * std::log10(std::max(std::sqrt(sq / kBlock), 1e-3) / 32768.0));
        }
    }

    static constexpr int kBlock = 400;   // 50 ms at 8 kHz
    pa_simple* stream_ = nullptr;
    std::thread thread_;
    std::atomic<bool> quit_{false};
    mutable std::mutex mutex_;
    std::vector<double> db_;
};

// The device with the real module and one track opened, counting the track's
// end notices.
struct Track {
    explicit Track(const QString& path) : sound({QStringLiteral(OXT_GAME_DIR)}) {
        sound.onFinished = [this] { ++finished; };
        opened = sound.open(path);
    }
    QtSoundDevice sound;
    int finished = 0;
    bool opened = false;
};

} // namespace

class TestSound : public QObject {
    Q_OBJECT

private slots:
    void initTestCase();
    void cleanupTestCase();
    void playsToTheEnd_data();
    void playsToTheEnd();
    void newVolumeKeepsThePlace();
    void stopSilencesAndReportsNoEnd();
    void noServerLeavesTheGameSilent();

private:
    QTemporaryDir dir_;
    QProcess server_;
    QByteArray serverAddress_;
};

void TestSound::initTestCase() {
    const QString program = QStandardPaths::findExecutable(QStringLiteral("pulseaudio"));
    if (program.isEmpty()) QSKIP("no sound server program (pulseaudio) to play to");
    const QString base = dir_.path();
    QFile config(base + QStringLiteral("/default.pa"));
    QVERIFY(config.open(QIODevice::WriteOnly));
    config.write("load-module module-null-sink sink_name=tst\nset-default-sink tst\n"
                 "load-module module-native-protocol-unix socket=" + base.toUtf8() + "/native auth-anonymous=1\n");
    config.close();
    QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
    for (const char* name : {"HOME", "XDG_RUNTIME_DIR", "XDG_CONFIG_HOME"}) env.insert(QString::fromLatin1(name), base);
    server_.setProcessEnvironment(env);
    server_.setProcessChannelMode(QProcess::ForwardedErrorChannel);
    server_.start(program, {QStringLiteral("-n"), QStringLiteral("-F"), config.fileName(), QStringLiteral("--daemonize=no"),
                            QStringLiteral("--exit-idle-time=-1"), QStringLiteral("--use-pid-file=no"),
                            QStringLiteral("--system=no")});
    QVERIFY(server_.waitForStarted());
    QTRY_VERIFY_WITH_TIMEOUT(QFile::exists(base + QStringLiteral("/native")), 10000);
    serverAddress_ = "unix:" + base.toUtf8() + "/native";
    qputenv("PULSE_SERVER", serverAddress_);
}

void TestSound::cleanupTestCase() {
    if (server_.state() == QProcess::NotRunning) return;
    server_.terminate();
    if (!server_.waitForFinished(5000)) server_.kill();
}

void TestSound::playsToTheEnd_data() {
    QTest::addColumn<int>("bits");
    QTest::addColumn<int>("channels");
    QTest::addColumn<int>("rate");
    QTest::newRow("16-bit mono, 22050 Hz") << 16 << 1 << 22050;
    QTest::newRow("16-bit stereo, 44100 Hz") << 16 << 2 << 44100;
    QTest::newRow("8-bit mono, 11025 Hz") << 8 << 1 << 11025;
}

// The track is heard, and its end is reported once it has played, not when
// the last of it was handed to the server.
void TestSound::playsToTheEnd() {
    QFETCH(int, bits);
    QFETCH(int, channels);
    QFETCH(int, rate);
    const QString name = QStringLiteral("tone%1-%2-%3.wav").arg(bits).arg(channels).arg(rate);
    Track track(writeTone(dir_.filePath(name), bits, channels, rate, 1.0));
    QVERIFY(track.opened);
    Recorder recorder;
    QVERIFY(recorder.started());
    QElapsedTimer clock;
    clock.start();
    const int start = recorder.count();
    track.sound.play();
    QTRY_COMPARE_WITH_TIMEOUT(track.finished, 1, 5000);
    const double loudest = recorder.loudest(start, recorder.count());
    QVERIFY2(loudest > -12, qPrintable(QStringLiteral("the tone was not heard: %1 dB").arg(loudest)));
    // A second of sound after the module's start-up delay, and the server's
    // short latency on top.
    QVERIFY2(clock.elapsed() >= 1000 && clock.elapsed() < 2500, qPrintable(QString::number(clock.elapsed())));
    QCOMPARE(track.sound.mode(), SoundDevice::Mode::Stopped);
}

// The server holds seconds of the track. A new volume takes back what it can
// and writes that part again: the new level is heard before the held seconds
// would have run out, and the track goes on from where it was, neither cut
// short nor played twice.
void TestSound::newVolumeKeepsThePlace() {
    Track track(writeTone(dir_.filePath(QStringLiteral("long.wav")), 16, 1, 22050, 6.0));
    QVERIFY(track.opened);
    Recorder recorder;
    QVERIFY(recorder.started());
    QElapsedTimer clock;
    clock.start();
    track.sound.play();
    recorder.waitBlocks(30);   // the module starts, then a second of the tone
    const double before = recorder.loudest(recorder.count() - 10, recorder.count());
    QVERIFY2(before > -12, qPrintable(QString::number(before)));
    track.sound.setVolume(0.25);   // 12 dB down
    const int changed = recorder.count();
    recorder.waitBlocks(70);
    int heardAt = -1;
    for (int i = changed; i < recorder.count() && heardAt < 0; ++i)
        if (recorder.loudest(i, i + 2) < before - 9) heardAt = i - changed;
    QVERIFY2(heardAt >= 0 && heardAt < 70, "the new volume was not heard within 3.5 s");
    const double after = recorder.loudest(changed + heardAt + 1, changed + heardAt + 5);
    QVERIFY2(after > before - 15, qPrintable(QStringLiteral("%1 dB before, %2 dB after").arg(before).arg(after)));
    QTRY_COMPARE_WITH_TIMEOUT(track.finished, 1, 9000);
    QVERIFY2(clock.elapsed() >= 6000 && clock.elapsed() < 7700, qPrintable(QString::number(clock.elapsed())));
}

void TestSound::stopSilencesAndReportsNoEnd() {
    Track track(writeTone(dir_.filePath(QStringLiteral("stop.wav")), 16, 1, 22050, 3.0));
    QVERIFY(track.opened);
    Recorder recorder;
    QVERIFY(recorder.started());
    track.sound.play();
    recorder.waitBlocks(20);
    const double loudest = recorder.loudest(recorder.count() - 5, recorder.count());
    QVERIFY2(loudest > -12, qPrintable(QString::number(loudest)));
    track.sound.stop();
    recorder.waitBlocks(60);   // what the sink had mixed already plays out
    const double last = recorder.loudest(recorder.count() - 3, recorder.count());
    QVERIFY2(last < -60, qPrintable(QString::number(last)));
    QTest::qWait(1000);
    QCOMPARE(track.finished, 0);
    QCOMPARE(track.sound.mode(), SoundDevice::Mode::Stopped);
}

void TestSound::noServerLeavesTheGameSilent() {
    qputenv("PULSE_SERVER", "unix:" + dir_.path().toUtf8() + "/nobody-here");
    Track track(writeTone(dir_.filePath(QStringLiteral("none.wav")), 16, 1, 22050, 0.5));
    QVERIFY(track.opened);
    track.sound.play();
    QTRY_COMPARE_WITH_TIMEOUT(track.sound.mode(), SoundDevice::Mode::Stopped, 5000);
    QCOMPARE(track.finished, 0);
    qputenv("PULSE_SERVER", serverAddress_);
}

QTEST_MAIN(TestSound)
#include "tst_sound.moc"
