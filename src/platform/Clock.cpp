/*
 * Implements Timer over a QTimer: setInterval and setEnabled store their values, and sync starts
 * or stops the QTimer so that it runs only while enabled with a positive interval.
 */
#include "Clock.h"

#include <QTimer>

namespace {

class QtTimer final : public Timer {
public:
    QtTimer() {
        timer_.setTimerType(Qt::PreciseTimer);
        // A tick with no onTick set is dropped.
        QObject::connect(&timer_, &QTimer::timeout, [this] {
            if (onTick) onTick();
        });
    }
    void setInterval(int ms) override {
        interval_ = ms;
        timer_.setInterval(ms);
        sync();
    }
    int interval() const override { return interval_; }
    void setEnabled(bool on) override {
        // Returning when nothing changes keeps a repeated enable from restarting the countdown.
        if (on == enabled_) return;
        enabled_ = on;
        sync();
    }
    bool isEnabled() const override { return enabled_; }

private:
    void sync() {
        if (enabled_ && interval_ > 0) {
            // An active timer is not started again.
            if (!timer_.isActive()) timer_.start();
        } else {
            timer_.stop();
        }
    }
    QTimer timer_;
    int interval_ = 0;
    bool enabled_ = false;
};

} // namespace

std::unique_ptr<Timer> QtClock::createTimer() { return std::make_unique<QtTimer>(); }
