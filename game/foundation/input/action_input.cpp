/*
 * Answers whether an action went down, is held or went up, by fetching its bindings for a player
 * and screen and testing them in order until one matches. Buttons go to the keyboard sensors,
 * while axes are compared with their threshold. An action without bindings answers false.
 */
#include "game/foundation/input/action_input.h"

#include "engine/input/input.h"
#include "game/foundation/input/keyboard.h"

namespace game {
namespace {

// Multiplying by the direction lets one comparison serve both sides: -0.7 with direction -1 and
// threshold 0.5 becomes 0.7 and passes. A value exactly on the threshold does not.
bool past(float value, const Binding& b) {
    return value * b.direction > b.threshold;
}

using Edge = ActionInput::Edge;

bool testOne(const Binding& b, Edge edge) {
    if (b.kind == Binding::Kind::Button) {
        const keyboard::KeySensor& sensor = edge == Edge::Down   ? keyboard::DownMoment
                                            : edge == Edge::Held ? keyboard::Pressing
                                                                 : keyboard::UpMoment;
        return sensor.Yes(b.name);
    }
    hm::input::Input* input = hm::input::Input::current();
    if (!input) return false;
    bool now = past(input->axis(b.name), b);
    if (edge == Edge::Held) return now;
    bool before = past(input->previousAxis(b.name), b);
    // With direction 1 and threshold 0.5, 0.4 followed by 0.6 is Down, and 0.6 followed by 0.4 is
    // Up.
    return edge == Edge::Down ? now && !before : before && !now;
}

bool ask(Screen screen, InputAction action, int player, Edge edge) {
    // Each binding is judged alone, so a second one pressed while the first is held reports Down
    // again.
    for (const Binding& b : ActionBindings::current().get(player, screen, action))
        if (testOne(b, edge)) return true;
    return false;
}

bool askAny(Screen screen, InputAction action, Edge edge) {
    for (int player = 0; player < kBindingPlayers; ++player)
        if (ask(screen, action, player, edge)) return true;
    return false;
}

}  // namespace

bool ActionInput::test(const Binding& binding, Edge edge) {
    return testOne(binding, edge);
}

bool ActionInput::down(Screen screen, InputAction action, int player) {
    return ask(screen, action, player, Edge::Down);
}

bool ActionInput::held(Screen screen, InputAction action, int player) {
    return ask(screen, action, player, Edge::Held);
}

bool ActionInput::up(Screen screen, InputAction action, int player) {
    return ask(screen, action, player, Edge::Up);
}

bool ActionInput::downAny(Screen screen, InputAction action) {
    return askAny(screen, action, Edge::Down);
}

bool ActionInput::heldAny(Screen screen, InputAction action) {
    return askAny(screen, action, Edge::Held);
}

}  // namespace game
