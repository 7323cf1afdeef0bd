#include "SoundDevice.h"

#include "SoundBackend.h"

#include <QCoreApplication>
#include <chrono>
#include <condition_variable>
#include <deque>
#include <mutex>
#include <QFileInfo>
#include <QLibrary>
#include <QObject>
#include <QThread>
#include <QTimer>

#ifndef OXT_MODULE_DIR
#define OXT_MODULE_DIR ""
#endif

namespace {

// The first track waits this long, so that the first frame is drawn before the
// audio libraries are mapped and the sound server is asked for a stream.
constexpr int kFirstStartDelayMs = 250;

} // namespace

// The sound thread: the module, the backend it creates, and a queue of
// commands from the game. It sleeps until a command comes or the backend
// wants service; Qt events of the thread's own objects are handled then.
struct QtSoundDevice::Worker final : QThread {
    QLibrary library;
    SoundBackend* backend = nullptr;   // touched only on the sound thread
    std::mutex mutex;
    std::condition_variable wake;
    std::deque<std::function<void()>> commands;
    bool quitting = false;

    void push(std::function<void()> command) {
        {
            const std::lock_guard<std::mutex> lock(mutex);
            commands.push_back(std::move(command));
        }
        wake.notify_one();
    }

    void run() override {
        int waitMs = -1;
        for (;;) {
            std::deque<std::function<void()>> due;
            {
                std::unique_lock<std::mutex> lock(mutex);
                const auto ready = [this] { return quitting || !commands.empty(); };
                if (waitMs < 0) wake.wait(lock, ready);
                else wake.wait_for(lock, std::chrono::milliseconds(waitMs), ready);
                due.swap(commands);
                if (quitting && due.empty()) break;
            }
            for (auto& command : due) command();
            QCoreApplication::processEvents();
            waitMs = backend ? backend->service() : -1;
        }
        delete backend;
        backend = nullptr;
    }
};

QtSoundDevice::QtSoundDevice(QStringList moreDirs)
    : moreDirs_(std::move(moreDirs)), home_(std::make_unique<QObject>()) {}

QtSoundDevice::~QtSoundDevice() {
    if (!worker_) return;
    {
        const std::lock_guard<std::mutex> lock(worker_->mutex);
        worker_->quitting = true;
    }
    worker_->wake.notify_one();
    worker_->wait();
    // The module stays mapped: Qt's global audio objects made by its code
    // live until the process ends.
}

QStringList QtSoundDevice::moduleCandidates() const {
    QStringList dirs{QCoreApplication::applicationDirPath()};
    if (*OXT_MODULE_DIR) dirs.append(QStringLiteral(OXT_MODULE_DIR));
    dirs.append(moreDirs_);
    QStringList out;
    for (const QString& dir : dirs) out.append(dir + QStringLiteral("/oxtsound"));
    return out;
}

void QtSoundDevice::startWorker() {
    worker_ = std::make_unique<Worker>();
    Worker* w = worker_.get();
    w->setObjectName(QStringLiteral("sound"));
    QObject* home = home_.get();
    const QStringList candidates = moduleCandidates();
    w->push([this, w, home, candidates] {
        CreateSoundBackend create = nullptr;
        for (const QString& file : candidates) {
            w->library.setFileName(file);
            if (w->library.load()) {
                create = reinterpret_cast<CreateSoundBackend>(w->library.resolve(OXT_SOUND_BACKEND_ENTRY));
                if (create) break;
                w->library.unload();
            }
        }
        if (!create) return;
        w->backend = create();
        auto notify = [this, home](int generation, bool failed) {
            QMetaObject::invokeMethod(home, [this, generation, failed] { ended(generation, failed); },
                                      Qt::QueuedConnection);
        };
        w->backend->onEnd = [notify](int generation) { notify(generation, false); };
        w->backend->onError = [notify](int generation) { notify(generation, true); };
    });
    w->start(QThread::LowPriority);
    // Bring the new thread up to date: what was asked for before it existed.
    const double volume = volume_;
    post([volume](SoundBackend* b) { b->setVolume(volume); });
    if (mode_ == Mode::Playing) {
        const QString path = path_;
        const int generation = generation_;
        post([path, generation](SoundBackend* b) { b->play(path, generation); });
    }
}

void QtSoundDevice::post(std::function<void(SoundBackend*)> command) {
    if (!worker_) return;
    Worker* w = worker_.get();
    QObject* home = home_.get();
    const int generation = generation_;
    w->push([this, w, home, generation, command = std::move(command)] {
        if (w->backend) {
            command(w->backend);
            return;
        }
        // No module: every request fails at once, as with no sound card.
        QMetaObject::invokeMethod(home, [this, generation] { ended(generation, true); }, Qt::QueuedConnection);
    });
}

void QtSoundDevice::ended(int generation, bool failed) {
    if (generation != generation_ || mode_ != Mode::Playing) return;
    mode_ = Mode::Stopped;
    if (!failed && onFinished) onFinished();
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
    const int generation = ++generation_;
    if (!worker_) {
        if (!scheduled_) {
            scheduled_ = true;
            QTimer::singleShot(kFirstStartDelayMs, home_.get(), [this] { startWorker(); });
        }
        return;
    }
    const QString path = path_;
    post([path, generation](SoundBackend* b) { b->play(path, generation); });
}

void QtSoundDevice::stop() {
    ++generation_;
    if (mode_ == Mode::Playing) mode_ = Mode::Stopped;
    post([](SoundBackend* b) { b->stop(); });
}

void QtSoundDevice::close() {
    stop();
    path_.clear();
    mode_ = Mode::NotOpen;
}

SoundDevice::Mode QtSoundDevice::mode() const { return mode_; }

void QtSoundDevice::setVolume(double volume) {
    volume_ = qBound(0.0, volume, 1.0);
    const double v = volume_;
    post([v](SoundBackend* b) { b->setVolume(v); });
}
