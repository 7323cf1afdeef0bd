#pragma once
// A wave player with the few operations the music needs: open a file, play it
// without blocking, stop, close, and tell whether it is playing.
#include <QString>
#include <functional>
#include <memory>

class SoundDevice {
public:
    enum class Mode { NotOpen, Stopped, Playing };
    virtual ~SoundDevice() = default;
    // False when the file cannot be opened; the device then stays closed.
    virtual bool open(const QString& path) = 0;
    virtual void play() = 0;
    virtual void stop() = 0;
    virtual void close() = 0;
    virtual Mode mode() const = 0;
    // Loudness of everything played from now on, 0 (silent) to 1 (full).
    virtual void setVolume(double volume) = 0;
    // Called when an opened track has played to its end.
    std::function<void()> onFinished;
};

// Plays through Qt Multimedia. Without a sound card, or without the file, it
// stays silent and reports Stopped; it never shows an error.
class QtSoundDevice final : public SoundDevice {
public:
    QtSoundDevice();
    ~QtSoundDevice() override;
    bool open(const QString& path) override;
    void play() override;
    void stop() override;
    void close() override;
    Mode mode() const override;
    void setVolume(double volume) override;

private:
    struct Backend;
    void ensureBackend();
    std::unique_ptr<Backend> backend_;
    QString path_;
    Mode mode_ = Mode::NotOpen;
    int generation_ = 0;
    double volume_ = 1.0;
};
