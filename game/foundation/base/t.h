#pragma once

namespace game {

enum class MyTimeState { Playing = 0, Stop = 1, Back = 2 };

// The interface clock on real time: it keeps going while the game clock is paused, so menus, loading
// screens and text effects use it.
struct t {
    static inline MyTimeState myTimeState = MyTimeState::Playing;
    // The real frame delta times +1, 0 or -1 by myTimeState; any other state raises ExceptionQIV.
    static float delta();
    // Real seconds since the game started.
    static float total();
};

}  // namespace game
