/*
 * Holds the pause, focus and quit flags for the whole process and turns changes into calls on the
 * world. Quitting takes two steps: one call raises a flag, and a later one runs the behaviours'
 * quit call.
 */
#include "engine/platform/application.h"

#include "engine/core/world.h"
#include "engine/platform/pref_store.h"

namespace hm::platform {
namespace {

struct State {
    bool paused = false;
    bool focused = true;
    bool quitRequested = false;
    bool quitDelivered = false;
};

State& state() {
    static State s;
    return s;
}

}  // namespace

void Application::setPaused(World& world, bool paused) {
    if (state().paused == paused) return;
    // Stored before the call, so a behaviour that asks paused() from inside it gets the new value.
    state().paused = paused;
    world.applicationPause(paused);
}

void Application::setFocused(World& world, bool focused) {
    if (state().focused == focused) return;
    state().focused = focused;
    world.applicationFocus(focused);
}

bool Application::paused() {
    return state().paused;
}
bool Application::focused() {
    return state().focused;
}
void Application::quit() {
    state().quitRequested = true;
}
bool Application::quitRequested() {
    return state().quitRequested;
}

void Application::deliverQuit(World& world) {
    if (state().quitDelivered) return;
    state().quitDelivered = true;
    // Runs before the flush, so preferences set by quit handlers are written too.
    world.applicationQuit();
    PrefStore::flushMain();
}

}  // namespace hm::platform
