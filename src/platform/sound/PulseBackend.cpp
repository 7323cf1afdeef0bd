// The sound module (oxtsound): plays 16-bit or 8-bit PCM wave files through the
// sound server's simple stream interface. The file is streamed: a few seconds
// are buffered at the server and topped up once a second, so that a playing
// track wakes the game about once a second and never holds a whole track in
// memory. The volume is applied to the samples as they are written; a change
// of volume takes back what the server still holds and writes it again, so it
// is heard as soon as the server allows, not seconds later.
#include "platform/SoundBackend.h"

#include <QElapsedTimer>
#include <QFile>
#include <QtEndian>
#include <pulse/simple.h>
#include <cmath>

namespace {

constexpr int kBufferMs = 4000;
constexpr int kFeedMs = 1000;

// The PCM layout and the data chunk of a RIFF wave file.
struct WaveData {
    pa_sample_spec spec{};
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
            const int bits = qFromLittleEndian<quint16>(fmt.constData() + 14);
            if (bits != 8 && bits != 16) return false;
            out->spec.format = bits == 8 ? PA_SAMPLE_U8 : PA_SAMPLE_S16LE;
            out->spec.channels = quint8(qMin<int>(qFromLittleEndian<quint16>(fmt.constData() + 2), 255));
            out->spec.rate = qFromLittleEndian<quint32>(fmt.constData() + 4);
            haveFormat = pa_sample_spec_valid(&out->spec);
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

// Scales the samples in place.
void applyVolume(QByteArray& data, pa_sample_format_t format, double volume) {
    if (volume >= 1.0) return;
    if (format == PA_SAMPLE_U8) {
        for (char& c : data) {
            const int centred = int(static_cast<unsigned char>(c)) - 128;
            c = char(static_cast<unsigned char>(128 + std::lround(centred * volume)));
        }
        return;
    }
    const qsizetype n = data.size() / 2;
    char* p = data.data();
    for (qsizetype i = 0; i < n; ++i) {
        const qint16 s = qFromLittleEndian<qint16>(p + 2 * i);
        qToLittleEndian<qint16>(qint16(std::lround(s * volume)), p + 2 * i);
    }
}

class PulseBackend final : public SoundBackend {
public:
    PulseBackend() { clock_.start(); }
    ~PulseBackend() override { stop(); }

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
        spec_ = wave.spec;
        frame_ = qint64(pa_frame_size(&spec_));
        start_ = wave.offset;
        size_ = wave.size - wave.size % frame_;
        written_ = 0;
        // The stream starts at once (no pre-buffering): what is written first
        // is heard first, and a short track plays without a drain.
        pa_buffer_attr attr;
        attr.maxlength = ~0u;
        attr.tlength = quint32(bufferBytes());
        attr.prebuf = 0;
        attr.minreq = ~0u;
        attr.fragsize = ~0u;
        stream_ = pa_simple_new(nullptr, "oxtquandrel", PA_STREAM_PLAYBACK, nullptr, "music", &spec_, nullptr, &attr,
                                nullptr);
        if (!stream_) {
            stop();   // the sound server may come back; ask afresh next time
            if (onError) onError(generation);
            return;
        }
        if (!feed()) fail();
    }

    void stop() override {
        endsAt_ = -1;
        if (stream_) {
            pa_simple_flush(stream_, nullptr);
            pa_simple_free(stream_);
            stream_ = nullptr;
        }
        file_.close();
        size_ = written_ = 0;
    }

    void setVolume(double volume) override {
        if (volume == volume_) return;
        volume_ = volume;
        if (!stream_) return;
        // Drop what the server holds and can still take back, and write that
        // part again at the new volume. What the sink has mixed already stays:
        // the part dropped is what the flush took off the latency.
        const qint64 before = heldBytes();
        if (before < 0 || pa_simple_flush(stream_, nullptr) < 0) {
            fail();
            return;
        }
        const qint64 after = heldBytes();
        if (after < 0) {
            fail();
            return;
        }
        written_ = qMax<qint64>(0, written_ - qMax<qint64>(0, before - after));
        endsAt_ = -1;
        if (!file_.seek(start_ + written_) || !feed()) fail();
    }

    int service() override {
        if (!stream_) return -1;
        if (endsAt_ >= 0) {
            if (clock_.elapsed() < endsAt_) return int(endsAt_ - clock_.elapsed());
            stop();
            if (onEnd) onEnd(generation_);
            return -1;
        }
        if (!feed()) {
            fail();
            return -1;
        }
        return endsAt_ >= 0 ? int(qMax<qint64>(0, endsAt_ - clock_.elapsed())) : kFeedMs;
    }

private:
    qint64 bufferBytes() const { return qint64(pa_usec_to_bytes(pa_usec_t(kBufferMs) * 1000, &spec_)); }

    // What the server holds and has not played yet, or -1 when it is gone.
    qint64 heldBytes() const {
        const pa_usec_t latency = pa_simple_get_latency(stream_, nullptr);
        if (latency == pa_usec_t(-1)) return -1;
        const qint64 held = qint64(pa_usec_to_bytes(latency, &spec_));
        return qMin(held - held % frame_, written_);
    }

    // Tops the server's buffer up; false when the server cannot be written to.
    bool feed() {
        if (endsAt_ >= 0) return true;
        const qint64 held = heldBytes();
        if (held < 0) return false;
        qint64 n = qMin(bufferBytes() - held, size_ - written_);
        n -= n % frame_;
        if (n > 0) {
            QByteArray chunk = file_.read(n);
            chunk.truncate(chunk.size() - chunk.size() % frame_);
            if (chunk.size() != n) size_ = written_ + chunk.size();   // the file was cut short
            applyVolume(chunk, spec_.format, volume_);
            if (!chunk.isEmpty() && pa_simple_write(stream_, chunk.constData(), size_t(chunk.size()), nullptr) < 0)
                return false;
            written_ += chunk.size();
        }
        if (written_ < size_) return true;
        // All written: the track ends when what the server holds has played.
        const qint64 left = heldBytes();
        if (left < 0) return false;
        endsAt_ = clock_.elapsed() + qint64(pa_bytes_to_usec(quint64(left), &spec_) / 1000) + 50;
        return true;
    }

    void fail() {
        stop();
        if (onError) onError(generation_);
    }

    QFile file_;
    pa_simple* stream_ = nullptr;
    pa_sample_spec spec_{};
    qint64 frame_ = 1;
    qint64 start_ = 0;     // the data chunk's offset in the file
    qint64 size_ = 0;      // bytes of whole frames in it
    qint64 written_ = 0;   // bytes of it written to the server
    QElapsedTimer clock_;
    qint64 endsAt_ = -1;   // on clock_, once everything is written
    int generation_ = 0;
    double volume_ = 1.0;
};

} // namespace

extern "C" Q_DECL_EXPORT SoundBackend* oxt_create_sound_backend() { return new PulseBackend; }
