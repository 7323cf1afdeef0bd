#pragma once
#include "platform/Clock.h"

#include <vector>

// Time that only moves when a test, the soak or a benchmark says so.
class ManualClock final : public Clock {
public:
    std::unique_ptr<Timer> createTimer() override;
    // Moves time forward by ms, firing every tick that falls due, in time order.
    void advance(qint64 ms);
    qint64 now() const { return now_; }
    // How many timers would tick if time moved on: none while the game rests.
    int running() const;

private:
    friend class ManualTimer;
    qint64 now_ = 0;
    std::vector<class ManualTimer*> timers_;
};
