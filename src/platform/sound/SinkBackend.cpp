// The sound module (oxtsound): plays 16-bit or 8-bit PCM wave files through
// QAudioSink. The file is streamed: a few seconds are buffered at the sound
// server and topped up once a second, so that a playing track wakes the game
// about once a second and never holds a whole track in memory. The sink is
// written to directly (push mode); the sound thread does not run an event loop
// between top-ups, so the sink's own short housekeeping timer stays quiet.
#include "platform/SoundBackend.h"

#include <QAudioFormat>
#include <QAudioSink>
#include <QFile>
#include <QElapsedTimer>
#include <QObject>
#include <QtEndian>
#include <memory>

namespace {

constexpr int kBufferMs = 4000;
constexpr int kFeedMs = 1000;

// The PCM layout and the data chunk of a RIFF wave file.
struct WaveData {
    QAudioFormat format;
    qint64 offset = 0;
    qint64 size = 0;
};

bool readWaveHeader(QFile& file, WaveData* out) {
    const QByteArray riff = file.read(12);
    if (riff.size() != 12 || !riff.startsWith("RIFF") || riff.mid(8, 4) != "WAVE") return false;
    bool haveFormat = false;
    while (!file.atEnd()) {
        const QByteArray head = file.read(8);
        if (head.size() != 8) return false;
        const quint32 size = qFromLittleEndian<quint32>(head.constData() + 4);
        if (head.startsWith("fmt ")) {
            const QByteArray fmt = file.read(size);
            if (fmt.size() < 16 || qFromLittleEndian<quint16>(fmt.constData()) != 1) return false;  // PCM only
            const int channels = qFromLittleEndian<quint16>(fmt.constData() + 2);
            const int rate = int(qFromLittleEndian<quint32>(fmt.constData() + 4));
            const int bits = qFromLittleEndian<quint16>(fmt.constData() + 14);
            if (bits != 8 && bits != 16) return false;
            out->format.setSampleRate(rate);
            out->format.setChannelCount(channels);
            out->format.setSampleFormat(bits == 8 ? QAudioFormat::UInt8 : QAudioFormat::Int16);
            haveFormat = out->format.isValid();
            if (size % 2) file.read(1);
        } else if (head.startsWith("data")) {
            out->offset = file.pos();
            out->size = qMin<qint64>(size, file.size() - file.pos());
            return haveFormat;
        } else if (!file.seek(file.pos() + size + (size % 2))) {
            return false;
        }
    }
    return false;
}

class SinkBackend final : public QObject, public SoundBackend {
public:
    SinkBackend() { clock_.start(); }
    ~SinkBackend() override { stop(); }

    void play(const QString& path, int generation) override {
        stop();
        generation_ = generation;
        file_.setFileName(path);
        WaveData wave;
        if (!file_.open(QIODevice::ReadOnly) || !readWaveHeader(file_, &wave) || !file_.seek(wave.offset)) {
            file_.close();
            if (onError) onError(generation);
            return;
        }
        left_ = wave.size - wave.size % wave.format.bytesPerFrame();
        if (!sink_ || sink_->format() != wave.format) {
            sink_ = std::make_unique<QAudioSink>(wave.format);
            sink_->setBufferSize(wave.format.bytesForDuration(qint64(kBufferMs) * 1000));
        }
        sink_->setVolume(volume_);
        io_ = sink_->start();
        if (!io_ || sink_->error() != QAudio::NoError) {
            stop();
            sink_.reset();   // the sound server may come back; ask afresh next time
            if (onError) onError(generation);
            return;
        }
        feed();
    }

    void stop() override {
        endsAt_ = -1;
        if (sink_) sink_->stop();
        io_ = nullptr;
        file_.close();
        left_ = 0;
    }

    void setVolume(double volume) override {
        volume_ = volume;
        if (sink_) sink_->setVolume(volume);
    }

    int service() override {
        if (!io_) return -1;
        if (endsAt_ >= 0) {
            if (clock_.elapsed() < endsAt_) return int(endsAt_ - clock_.elapsed());
            stop();
            if (onEnd) onEnd(generation_);
            return -1;
        }
        feed();
        return endsAt_ >= 0 ? int(qMax<qint64>(0, endsAt_ - clock_.elapsed())) : kFeedMs;
    }

private:
    void feed() {
        if (!io_ || endsAt_ >= 0) return;
        const qint64 room = qMin<qint64>(sink_->bytesFree(), left_);
        const qint64 frame = sink_->format().bytesPerFrame();
        const qint64 n = room - room % frame;
        if (n > 0) {
            const QByteArray chunk = file_.read(n);
            if (chunk.size() != n) left_ = 0;
            else left_ -= n;
            io_->write(chunk);
        }
        if (left_ > 0) return;
        // All written: the track ends when what the server holds has played.
        const qint64 queued = qMax<qint64>(0, sink_->bufferSize() - sink_->bytesFree());
        endsAt_ = clock_.elapsed() + sink_->format().durationForBytes(qint32(queued)) / 1000 + 50;
    }

    QFile file_;
    qint64 left_ = 0;
    std::unique_ptr<QAudioSink> sink_;
    QIODevice* io_ = nullptr;
    QElapsedTimer clock_;
    qint64 endsAt_ = -1;   // on clock_, once everything is written
    int generation_ = 0;
    double volume_ = 1.0;
};

} // namespace

extern "C" Q_DECL_EXPORT SoundBackend* oxt_create_sound_backend() { return new SinkBackend; }
