/*
 * Runs callbacks as coroutines: once, after a delay, or repeatedly until a condition holds. The
 * Call functions build a routine and start it on the given behaviour, or on a shared one when none
 * is given. That shared behaviour sits on a scene object which is looked up, and created if
 * absent, at each use.
 */
#include "game/foundation/util/synchronous.h"

#include <string>

#include "engine/core/world.h"
#include "game/foundation/component/qiv_base.h"
#include "game/foundation/component/sub.h"

namespace game::synchronous {
namespace {

// The first match wins, and the persistent scene is searched last.
hm::GameObject* rootNamed(hm::World& world, const std::string& name) {
    std::vector<hm::Scene*> scenes = world.loadedScenes();
    scenes.push_back(&world.persistentScene());
    for (hm::Scene* scene : scenes) {
        for (hm::GameObject* root : scene->liveRoots()) {
            if (root->name() == name) return root;
        }
    }
    return nullptr;
}

// Children that are no longer alive are skipped, so a dying object is not picked up again.
hm::GameObject* childNamed(hm::GameObject& parent, const std::string& name) {
    for (hm::GameObject* child : parent.children()) {
        if (child->alive() && child->name() == name) return child;
    }
    return nullptr;
}

hm::Behaviour* runner(hm::Behaviour* here) {
    return here ? here : behaviour();
}

// Without a behaviour and without a current world there is nothing to run on, and the id is 0.
hm::RoutineId startOn(hm::Behaviour* here, hm::Routine routine) {
    hm::Behaviour* on = runner(here);
    return on ? on->startRoutine(std::move(routine)) : 0;
}

}  // namespace

hm::GameObject* synchronouser() {
    hm::World* world = hm::World::currentOrNull();
    if (!world) return nullptr;
    hm::GameObject* system = rootNamed(*world, "system");
    if (!system) system = &world->createObject("system");
    hm::GameObject* object = childNamed(*system, "synchronouser");
    return object ? object : &world->createObject("synchronouser", system);
}

QIVBase* behaviour() {
    hm::GameObject* object = synchronouser();
    return object ? Sub::Keep<QIVBase>(*object) : nullptr;
}

// The callback is taken by value so that the coroutine keeps its own copy across the wait.
// Anything it captures by reference must still exist when it finally runs.
hm::Routine GoAfter(std::function<void()> action, float seconds) {
    co_await hm::seconds(seconds);
    action();
}

hm::Routine Go(std::function<void()> action) {
    action();
    co_await hm::endOfFrame();
}

// The loop has no exit of its own. The wait hands control back each time round; without it the
// caller would never regain control.
hm::Routine Loop(std::function<void()> action) {
    while (true) {
        action();
        co_await hm::endOfFrame();
    }
}

// The condition is tested before the action, so the action may not run at all.
hm::Routine LoopWithOver(std::function<void()> action, std::function<bool()> over) {
    while (!over()) {
        action();
        co_await hm::endOfFrame();
    }
}

// The condition is looked at only between waits. With Sec = 0.5 and over turning true 1.2 seconds
// after the first run, the action runs at about 0, 0.5 and 1.0, and the routine ends at about 1.5.
hm::Routine LoopTime(std::function<void()> action, std::function<bool()> over, float Sec) {
    while (!over()) {
        action();
        co_await hm::seconds(Sec);
    }
}

hm::RoutineId CallAfterTime(hm::Behaviour* here, std::function<void()> action, float seconds) {
    return startOn(here, GoAfter(std::move(action), seconds));
}

hm::RoutineId Call(hm::Behaviour* here, std::function<void()> action) {
    return startOn(here, Go(std::move(action)));
}

hm::RoutineId CallLoop(hm::Behaviour* here, std::function<void()> action) {
    return startOn(here, Loop(std::move(action)));
}

hm::RoutineId CallLoopWithOver(hm::Behaviour* here, std::function<void()> action,
                               std::function<bool()> over) {
    return startOn(here, LoopWithOver(std::move(action), std::move(over)));
}

hm::RoutineId CallLoopTimeWithOver(hm::Behaviour* here, std::function<void()> action,
                                   std::function<bool()> over, float Sec) {
    return startOn(here, LoopTime(std::move(action), std::move(over), Sec));
}

}  // namespace game::synchronous
