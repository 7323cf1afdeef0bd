#include "SoundDevice.h"

#include <QAudioOutput>
#include <QFileInfo>
#include <QMediaPlayer>
#include <QTimer>
#include <QUrl>

struct QtSoundDevice::Backend {
    QAudioOutput output;
    QMediaPlayer player;
};

QtSoundDevice::QtSoundDevice() = default;
QtSoundDevice::~QtSoundDevice() = default;

void QtSoundDevice::ensureBackend() {
    if (backend_) return;
    backend_ = std::make_unique<Backend>();
    backend_->player.setAudioOutput(&backend_->output);
    backend_->output.setVolume(float(volume_));
    QObject::connect(&backend_->player, &QMediaPlayer::mediaStatusChanged,
                     [this](QMediaPlayer::MediaStatus status) {
                         if (status == QMediaPlayer::EndOfMedia && mode_ == Mode::Playing) {
                             mode_ = Mode::Stopped;
                             if (onFinished) onFinished();
                         }
                     });
    QObject::connect(&backend_->player, &QMediaPlayer::errorOccurred,
                     [this](QMediaPlayer::Error, const QString&) { mode_ = Mode::Stopped; });
}

bool QtSoundDevice::open(const QString& path) {
    if (!QFileInfo(path).isFile()) {
        path_.clear();
        mode_ = Mode::NotOpen;
        return false;
    }
    path_ = path;
    mode_ = Mode::Stopped;
    return true;
}

void QtSoundDevice::play() {
    if (mode_ == Mode::NotOpen) return;
    mode_ = Mode::Playing;
    // The multimedia back end is slow to wake (a few hundred milliseconds the
    // first time); start it from the event loop so that no screen waits for it,
    // and the very first time a little later, after the first frame is up.
    const int generation = ++generation_;
    const QString path = path_;
    QTimer::singleShot(backend_ ? 0 : 150, [this, generation, path] {
        if (generation != generation_ || mode_ != Mode::Playing) return;
        ensureBackend();
        backend_->player.setSource(QUrl::fromLocalFile(path));
        backend_->player.setPosition(0);
        backend_->player.play();
    });
}

void QtSoundDevice::stop() {
    ++generation_;
    if (mode_ == Mode::Playing) mode_ = Mode::Stopped;
    if (backend_) backend_->player.stop();
}

void QtSoundDevice::close() {
    stop();
    if (backend_) backend_->player.setSource(QUrl());
    path_.clear();
    mode_ = Mode::NotOpen;
}

SoundDevice::Mode QtSoundDevice::mode() const { return mode_; }

void QtSoundDevice::setVolume(double volume) {
    volume_ = qBound(0.0, volume, 1.0);
    if (backend_) backend_->output.setVolume(float(volume_));
}
