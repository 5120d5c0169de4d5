#pragma once
#include <any>
#include <cstdint>
#include <string>
#include <string_view>
#include <type_traits>
#include <typeinfo>
#include <unordered_map>

#include "engine/core/object.h"
#include "engine/core/routine.h"

namespace hm {

class GameObject;
class Transform;
class TypeInfo;
class World;
class Collider;
struct Collision;

// The calls a behaviour type may define. The frame loop keeps one list per frame call and visits only
// behaviours whose type overrides it; other modules test the contact bits before calling.
enum Call : uint32_t {
    CallUpdate = 1u << 0,
    CallFixedUpdate = 1u << 1,
    CallLateUpdate = 1u << 2,
    CallTriggerEnter = 1u << 3,
    CallTriggerStay = 1u << 4,
    CallTriggerExit = 1u << 5,
    CallCollisionEnter = 1u << 6,
    CallCollisionStay = 1u << 7,
    CallCollisionExit = 1u << 8,
};

// Something attached to a scene object. Components are created through GameObject::addComponent or a
// scene file, and destroyed through World::destroy.
class Component : public Object {
public:
    GameObject& gameObject() const { return *gameObject_; }
    Transform& transform() const;
    World& world() const;
    // The scene object's name.
    const std::string& name() const;
    virtual const TypeInfo& type() const = 0;

    template <class T>
    T* getComponent() const;

protected:
    Component() = default;

private:
    friend class GameObject;
    friend class World;
    GameObject* gameObject_ = nullptr;
};

// A component with an enabled flag and the engine's lifecycle and frame calls. Game behaviours derive
// from it and override the calls they need.
class Behaviour : public Component {
public:
    bool enabled() const { return enabled_; }
    void setEnabled(bool enabled);
    bool isActiveAndEnabled() const;
    bool awakened() const { return awakened_; }
    bool handles(Call call) const { return (callMask_ & call) != 0; }

    // Lifecycle: awake once on first activation; onEnable/onDisable on every change of
    // "active and enabled"; start once before the first frame step; onDestroy when destroyed after awake.
    virtual void awake() {}
    virtual void onEnable() {}
    virtual void start() {}
    virtual void onDisable() {}
    virtual void onDestroy() {}

    // Frame calls, in the frame loop's order.
    virtual void fixedUpdate() {}
    virtual void update() {}
    virtual void lateUpdate() {}

    // Physics contacts; the physics module calls these on the collider's object and its body's object.
    virtual void onTriggerEnter(Collider& /*other*/) {}
    virtual void onTriggerStay(Collider& /*other*/) {}
    virtual void onTriggerExit(Collider& /*other*/) {}
    virtual void onCollisionEnter(const Collision& /*collision*/) {}
    virtual void onCollisionStay(const Collision& /*collision*/) {}
    virtual void onCollisionExit(const Collision& /*collision*/) {}

    // Application calls, to every behaviour of active objects.
    virtual void onApplicationPause(bool /*paused*/) {}
    virtual void onApplicationFocus(bool /*focused*/) {}
    virtual void onApplicationQuit() {}

    // Routines owned by this behaviour: they stop when the object is deactivated or destroyed, not when
    // the behaviour is disabled. Starting one on an inactive object logs and returns 0.
    RoutineId startRoutine(Routine routine);
    void stopRoutine(RoutineId id);
    void stopAllRoutines();

    // Calls a registered method of this behaviour by name after `delay` game seconds. Cancelled by
    // cancelInvoke, dropped when the behaviour dies.
    uint64_t invoke(std::string_view method, double delay, std::any argument = {});
    void cancelInvoke(std::string_view method);
    void cancelInvoke(uint64_t id);
    void cancelAllInvokes();
    bool isInvoking(std::string_view method) const;

    // Calls a registered method by name on this behaviour at once; false (with a log line) when the type
    // has no such method or the argument does not fit.
    bool call(std::string_view method, const std::any& argument = {});

private:
    friend class World;
    friend class GameObject;
    friend class RoutineScheduler;
    uint64_t order_ = 0;
    uint32_t callMask_ = 0;
    uint32_t routineCount_ = 0;
    bool enabled_ = true;
    bool awakened_ = false;
    bool started_ = false;
    bool enabledCalled_ = false;  // onEnable ran and onDisable has not
};

// Whether a component is a T, remembered per dynamic type: scans over many components then cost a table
// look-up each instead of a failing dynamic_cast. Main thread only, like every scene query.
template <class T>
bool isA(const Component& c) {
    if constexpr (std::is_same_v<T, Component>) {
        return true;
    } else {
        static std::unordered_map<const std::type_info*, bool> known;
        const std::type_info* type = &typeid(c);
        auto it = known.find(type);
        if (it == known.end()) it = known.emplace(type, dynamic_cast<const T*>(&c) != nullptr).first;
        return it->second;
    }
}

// A component known to be a T (see isA). T may also be an interface that components implement.
template <class T>
T* componentAs(Component* c) {
    if constexpr (std::is_base_of_v<Component, T>) {
        return static_cast<T*>(c);
    } else {
        return dynamic_cast<T*>(c);
    }
}

// The calls that T overrides, found at compile time.
template <class T>
constexpr uint32_t callMaskOf() {
    uint32_t mask = 0;
    if constexpr (std::is_base_of_v<Behaviour, T>) {
        if (!std::is_same_v<decltype(&T::update), decltype(&Behaviour::update)>) mask |= CallUpdate;
        if (!std::is_same_v<decltype(&T::fixedUpdate), decltype(&Behaviour::fixedUpdate)>) mask |= CallFixedUpdate;
        if (!std::is_same_v<decltype(&T::lateUpdate), decltype(&Behaviour::lateUpdate)>) mask |= CallLateUpdate;
        if (!std::is_same_v<decltype(&T::onTriggerEnter), decltype(&Behaviour::onTriggerEnter)>) mask |= CallTriggerEnter;
        if (!std::is_same_v<decltype(&T::onTriggerStay), decltype(&Behaviour::onTriggerStay)>) mask |= CallTriggerStay;
        if (!std::is_same_v<decltype(&T::onTriggerExit), decltype(&Behaviour::onTriggerExit)>) mask |= CallTriggerExit;
        if (!std::is_same_v<decltype(&T::onCollisionEnter), decltype(&Behaviour::onCollisionEnter)>)
            mask |= CallCollisionEnter;
        if (!std::is_same_v<decltype(&T::onCollisionStay), decltype(&Behaviour::onCollisionStay)>)
            mask |= CallCollisionStay;
        if (!std::is_same_v<decltype(&T::onCollisionExit), decltype(&Behaviour::onCollisionExit)>)
            mask |= CallCollisionExit;
    }
    return mask;
}

}  // namespace hm
