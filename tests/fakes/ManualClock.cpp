/*
 * Provides timers driven only by the test. Each timer adds itself to its clock's list when made
 * and removes itself when destroyed. advance fires the due timers in time order, each repeating at
 * its interval. With a 100 ms interval, advance(350) fires it at 100, 200 and 300.
 */
#include "ManualClock.h"

#include <algorithm>

class ManualTimer final : public Timer {
public:
    explicit ManualTimer(ManualClock& clock) : clock_(clock) { clock_.timers_.push_back(this); }
    ~ManualTimer() override {
        auto& v = clock_.timers_;
        v.erase(std::remove(v.begin(), v.end(), this), v.end());
    }
    // Setting the interval restarts the count from now, even while the timer runs.
    void setInterval(int ms) override {
        interval_ = ms;
        due_ = clock_.now_ + ms;
    }
    int interval() const override { return interval_; }
    void setEnabled(bool on) override {
        // Enabling a timer that already runs keeps its due time.
        if (on && !enabled_) due_ = clock_.now_ + interval_;
        enabled_ = on;
    }
    bool isEnabled() const override { return enabled_; }

    // A zero interval never ticks, which also keeps advance from firing forever at one instant.
    bool armed() const { return enabled_ && interval_ > 0; }
    qint64 due_ = 0;

private:
    ManualClock& clock_;
    int interval_ = 0;
    bool enabled_ = false;
};

std::unique_ptr<Timer> ManualClock::createTimer() { return std::make_unique<ManualTimer>(*this); }

void ManualClock::advance(qint64 ms) {
    const qint64 end = now_ + ms;
    for (;;) {
        ManualTimer* next = nullptr;
        for (ManualTimer* t : timers_)
            if (t->armed() && t->due_ <= end && (!next || t->due_ < next->due_)) next = t;
        if (!next) break;
        // Time moves to the tick before onTick runs, so a timer set up in the callback counts from
        // the tick.
        now_ = next->due_;
        const qint64 firedAt = next->due_;
        // The next due time is set before the callback, so onTick may change the interval or
        // disable its own timer.
        next->due_ = firedAt + next->interval();
        if (next->onTick) next->onTick();
    }
    now_ = end;
}

int ManualClock::running() const {
    return int(std::count_if(timers_.begin(), timers_.end(), [](const ManualTimer* t) { return t->armed(); }));
}
