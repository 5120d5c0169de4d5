/*
 * Forwards a component's requests to its scene object and world, which keep the actual state of
 * routines, delayed calls and activation. Behaviour adds the checks made before forwarding, and
 * call() finds a method by name in the type's registered methods and runs it under the world's
 * guard.
 */
#include "engine/core/component.h"

#include "engine/core/game_object.h"
#include "engine/core/log.h"
#include "engine/core/type_registry.h"
#include "engine/core/world.h"

namespace hm {

// gameObject_ is null until GameObject::attach() sets it, after the constructor has run, so a
// component's constructor must not use these three.
Transform& Component::transform() const { return gameObject_->transform(); }
World& Component::world() const { return gameObject_->world(); }
const std::string& Component::name() const { return gameObject_->name(); }

void Behaviour::setEnabled(bool enabled) {
    // Setting the same value again stops here, so the world refreshes only on a real change.
    if (enabled_ == enabled) return;
    enabled_ = enabled;
    world().refreshBehaviour(*this);
}

bool Behaviour::isActiveAndEnabled() const {
    // enabledCalled_ keeps this false until onEnable has run, even when both flags are already
    // set.
    return alive() && enabled_ && gameObject().activeInHierarchy() && enabledCalled_;
}

RoutineId Behaviour::startRoutine(Routine routine) {
    // enabled_ is deliberately not tested, since routines outlive disabling. On refusal the
    // routine is dropped.
    if (!alive() || !gameObject().activeInHierarchy()) {
        log::error("Cannot start a routine on '" + gameObject().path() + "': the object is inactive or destroyed");
        return 0;
    }
    return world().routines().start(std::move(routine), this);
}

void Behaviour::stopRoutine(RoutineId id) { world().routines().stop(id); }

void Behaviour::stopAllRoutines() {
    if (routineCount_ > 0) world().routines().stopOwnedBy(this);
}

uint64_t Behaviour::invoke(std::string_view method, double delay, std::any argument) {
    return world().invoke(*this, method, delay, std::move(argument));
}

void Behaviour::cancelInvoke(std::string_view method) { world().cancelInvoke(*this, method); }
void Behaviour::cancelInvoke(uint64_t id) { world().cancelInvoke(id); }
void Behaviour::cancelAllInvokes() { world().cancelInvoke(*this, {}); }
bool Behaviour::isInvoking(std::string_view method) const { return world().isInvoking(*this, method); }

bool Behaviour::call(std::string_view method, const std::any& argument) {
    const MethodInfo* info = type().method(method);
    if (!info) {
        log::error("'" + type().name + "' has no method '" + std::string(method) + "' (on '" + gameObject().path() +
                   "')");
        return false;
    }
    // Starts true so that only invoke() answering false counts as a mismatch. A method that throws
    // leaves it true and is not reported as a bad argument.
    bool fitted = true;
    world().guarded(*this, method, [&] { fitted = info->invoke(*this, argument); });
    if (!fitted) {
        log::error("Argument does not fit " + type().name + "." + std::string(method) + " (on '" +
                   gameObject().path() + "')");
    }
    return fitted;
}

}  // namespace hm
