#pragma once
#include <cstdint>
#include <stdexcept>

namespace game {

// The loop guard: a computation that steps more than 10000 times is taken to be runaway.
struct safe {
    static inline int32_t count = 0;
    static constexpr int32_t Limit = 10000;

    static void SafeStart() { count = 0; }
    static void LoopNoToLarge() {
        if (++count > Limit) throw std::runtime_error("超過安全範圍的迴圈!");
    }
};

}  // namespace game
