#pragma once
#include "engine/core/handle.h"
#include "engine/core/world.h"

namespace game {

// A scene-wide singleton behaviour: the first instance wins, and later copies (for example one brought
// in by a newly loaded scene) destroy their own scene object when they are created. A class that
// overrides awake() must call SceneSingleton<T>::awake() first.
template <class T>
class SceneSingleton : public hm::Behaviour {
public:
    // The stored instance while it lives; otherwise the first active instance in the loaded scenes,
    // which is stored. None when there is none.
    static T* active() {
        if (T* stored = insideActive.get()) return stored;
        hm::World* world = hm::World::currentOrNull();
        if (!world) return nullptr;
        T* found = world->findObjectOfType<T>(false);
        insideActive = hm::Handle<T>(found);
        return found;
    }

    static bool isActiveAlive() { return static_cast<bool>(insideActive); }

    void awake() override {
        T* self = static_cast<T*>(this);
        T* stored = insideActive.get();
        if (!stored) {
            insideActive = hm::Handle<T>(self);
        } else if (stored != self) {
            world().destroy(&gameObject());
        }
    }

    static inline hm::Handle<T> insideActive;
};

}  // namespace game
