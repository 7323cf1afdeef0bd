#pragma once
// The title picture draws from a generator that is never seeded, so every run
// sees the same sequence of title pictures.
#include <cstdint>

class Random {
public:
    // Next number in [0, 1).
    double next() {
        state_ = (state_ * 1140671485u + 12820163u) & 0xFFFFFFu;
        return static_cast<double>(state_) / 16777216.0;
    }

private:
    std::uint32_t state_ = 0x50000u;
};
