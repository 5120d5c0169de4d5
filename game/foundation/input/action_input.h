#pragma once
#include "game/foundation/input/action_bindings.h"

namespace game {

// Actions asked by edge and level, answered from ActionBindings::current(). Buttons go through the
// keyboard sensors (keyboard.h), so `keyboard::Proxy` applies to bound keys as it does to raw ones.
// A stick binding goes down on the frame it crosses its threshold and up on the frame it falls back.
struct ActionInput {
    ActionInput() = delete;

    enum class Edge { Down, Held, Up };
    // One binding by itself.
    static bool test(const Binding& binding, Edge edge);

    static bool down(Screen screen, InputAction action, int player);
    static bool held(Screen screen, InputAction action, int player);
    static bool up(Screen screen, InputAction action, int player);

    // Any player's bindings: the interface screens answer to whoever presses.
    static bool downAny(Screen screen, InputAction action);
    static bool heldAny(Screen screen, InputAction action);
};

}  // namespace game
