#pragma once
// A wave player with the few operations the music needs: open a file, play it
// without blocking, stop, close, and tell whether it is playing.
#include <QString>
#include <QStringList>
#include <functional>
#include <memory>

class QObject;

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

// Plays through the sound module (oxtsound), loaded on a thread of its own a
// moment after the first play request, so that neither the first frame nor any
// click waits for the audio libraries or the sound server. Without the module,
// a sound server or the file it stays silent and reports Stopped; it never
// shows an error.
class QtSoundDevice final : public SoundDevice {
public:
    // moreDirs: folders to look in after the usual ones (a benchmark's build).
    explicit QtSoundDevice(QStringList moreDirs = {});
    ~QtSoundDevice() override;
    bool open(const QString& path) override;
    void play() override;
    void stop() override;
    void close() override;
    Mode mode() const override;
    void setVolume(double volume) override;

    // Where the module is looked for, first match wins: the game's own
    // folder, then the installed module folder.
    QStringList moduleCandidates() const;

private:
    struct Worker;
    void startWorker();
    void post(std::function<void(class SoundBackend*)> command);
    void ended(int generation, bool failed);
    QStringList moreDirs_;
    std::unique_ptr<QObject> home_;     // receives the sound thread's notices
    std::unique_ptr<Worker> worker_;
    bool scheduled_ = false;
    QString path_;
    Mode mode_ = Mode::NotOpen;
    int generation_ = 0;
    double volume_ = 1.0;
};
