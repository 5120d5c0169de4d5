#pragma once

namespace game {

// A count-up timer that its owner advances by hand.
struct CustumTimer {
    float now = 0;
    float need = 0;

    void update(float delta) {
        now += delta;
        if (now >= need) now = need;
    }
    bool completed() const { return now >= need; }
    void refresh() { now = 0; }
};

}  // namespace game
