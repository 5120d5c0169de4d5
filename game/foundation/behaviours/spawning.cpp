/*
 * Creates, removes and activates scene objects. AutoBorn counts game time in update(), AutoDestroy
 * acts when called, and DelayStartSceneObject leaves its wait to a routine begun in start().
 */
#include "game/foundation/behaviours/spawning.h"

#include "game/foundation/base/GameTimer.h"
#include "game/foundation/util/member_codec.h"

namespace game {

HM_REGISTER(AutoBorn, "AutoBorn")
HM_REGISTER(AutoDestroy, "AutoDestroy")
HM_REGISTER(DelayStartSceneObject, "DelayStartSceneObject")

void AutoBorn::reflect(hm::TypeBuilder<AutoBorn>& t) {
    t.field("timer", &AutoBorn::timer).field("bornSceneObject", &AutoBorn::bornSceneObject);
}

void AutoBorn::update() {
    timer.update(GameTimer::DeltaTime());
    if (!timer.completed()) return;
    // Restarting before the template check means a missing template skips one birth and waits a
    // full period again. If need is 0, the timer completes on every update, even with a delta of
    // 0.
    timer.refresh();
    hm::GameObject* model = bornSceneObject.get();
    if (!model) return;
    if (hm::GameObject* copy = world().instantiate(*model, gameObject().parent())) {
        // The copy shares this object's parent, and its position is then set to match this
        // object's.
        copy->transform().setPosition(transform().position());
    }
}

void AutoDestroy::reflect(hm::TypeBuilder<AutoDestroy>& t) {
    t.method("Delete", &AutoDestroy::Delete);
}

void AutoDestroy::Delete() {
    world().destroy(&gameObject());
}

void DelayStartSceneObject::reflect(hm::TypeBuilder<DelayStartSceneObject>& t) {
    t.field("go", &DelayStartSceneObject::go).field("delay", &DelayStartSceneObject::delay);
}

namespace {

// Both parameters are taken by value because the coroutine outlives the start() call. The handle
// is resolved only after the wait, so a target destroyed meanwhile is skipped.
hm::Routine activateLater(hm::Handle<hm::GameObject> target, float delay) {
    co_await hm::seconds(delay);
    if (hm::GameObject* o = target.get()) o->setActive(true);
}

}  // namespace

void DelayStartSceneObject::start() {
    startRoutine(activateLater(go, delay));
}

}  // namespace game

namespace hm {

bool FieldCodec<game::CustumTimer>::read(const Json& j, game::CustumTimer& out, const RefResolver& refs,
                                         std::string& error) {
    return game::readMembers(j, out, refs, error, game::member("now", &game::CustumTimer::now),
                             game::member("need", &game::CustumTimer::need));
}

}  // namespace hm
