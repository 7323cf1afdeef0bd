#pragma once
// Window timers behind a small interface, so that tests can drive time by hand.
#include <QtGlobal>
#include <functional>
#include <memory>

class QTimer;

class Timer {
public:
    virtual ~Timer() = default;
    // An interval of 0 never ticks, even while enabled.
    virtual void setInterval(int ms) = 0;
    virtual int interval() const = 0;
    // Enabling a disabled timer starts a fresh countdown; enabling it again does not.
    virtual void setEnabled(bool on) = 0;
    virtual bool isEnabled() const = 0;
    std::function<void()> onTick;
};

class Clock {
public:
    virtual ~Clock() = default;
    virtual std::unique_ptr<Timer> createTimer() = 0;
};

// Real time on the Qt event loop.
class QtClock final : public Clock {
public:
    std::unique_ptr<Timer> createTimer() override;
};
