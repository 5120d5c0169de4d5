#pragma once
#include <any>
#include <memory>
#include <string>
#include <string_view>
#include <typeindex>
#include <vector>

#include "engine/core/clock.h"
#include "engine/core/component.h"
#include "engine/core/engine_system.h"
#include "engine/core/game_object.h"
#include "engine/core/routine.h"
#include "engine/core/scene.h"
#include "engine/core/time.h"

namespace hm {

struct RefRemap;

// Owns the scene objects, the scenes, the engine systems and the frame loop. One frame (tick) is:
// input (systems' beginFrame), fixed steps (fixedUpdate calls, then systems' fixedStep), frame-step
// calls, resumed routines and due delayed calls, late frame-step calls, animation, rendering,
// end-of-frame routines, systems' endFrame, deferred destroys.
class World {
public:
    // With no clock, the world reads the steady clock.
    explicit World(Clock* clock = nullptr);
    ~World();
    World(const World&) = delete;
    World& operator=(const World&) = delete;

    // The world that was created last and still lives. Game code reaches the engine through it.
    static World& current();
    static World* currentOrNull();

    // --- objects ---
    // Into the parent's scene, else the active scene.
    GameObject& createObject(std::string name = "GameObject", GameObject* parent = nullptr);
    // Deferred to the end of the frame and idempotent; liveness turns false at once, for the whole
    // subtree. With a delay, the destroy is requested after that many game seconds.
    void destroy(GameObject* object, double delay = 0);
    void destroy(Component* component);
    // Copies a subtree with every component's editor fields; references inside the subtree are
    // remapped to the copies. With no parent the copy keeps the original's world placement.
    GameObject* instantiate(const GameObject& original, GameObject* parent = nullptr);

    // While a construction is open, new objects and components get no lifecycle calls; when the last
    // one closes, what is active in the hierarchy is awakened and enabled in creation order. Scene and
    // template loading use this so that every field is set before the first call.
    class Construction {
    public:
        explicit Construction(World& world);
        ~Construction();
        Construction(const Construction&) = delete;
        Construction& operator=(const Construction&) = delete;

    private:
        World& world_;
    };

    // --- scenes ---
    Scene& createScene(std::string name, int buildIndex = -1);
    // Destroys the scene's objects; the scene leaves the list at the end of the frame.
    void unloadScene(Scene& scene);
    std::vector<Scene*> loadedScenes() const;
    Scene* findScene(std::string_view name) const;
    Scene* activeScene() const { return activeScene_; }
    void setActiveScene(Scene& scene) { activeScene_ = &scene; }
    // Holds the objects that survive scene changes.
    Scene& persistentScene() { return *persistent_; }
    // Moves a root object into another scene.
    void moveToScene(GameObject& root, Scene& scene);

    // --- queries over the loaded scenes ---
    // Every live component of type T, in hierarchy order, the loaded scenes first and then the objects
    // that survive scene changes; inactive objects only when asked.
    template <class T>
    std::vector<T*> findObjectsOfType(bool includeInactive = false) const;
    template <class T>
    T* findObjectOfType(bool includeInactive = false) const;
    // An active object by name, or by "root/child" path.
    GameObject* find(std::string_view nameOrPath) const;
    size_t objectCount() const { return objects_.size(); }

    // --- frame loop ---
    void tick();
    Time& time() { return time_; }
    const Time& time() const { return time_; }
    RoutineScheduler& routines() { return routines_; }

    // Headless runs at a fixed delta switch this on: background work that the game waits for (scene
    // loads, screenshot files) is awaited at the next frame boundary instead of polled, so the frame
    // it completes on never depends on how fast a thread ran. Windowed play leaves it off.
    void setDeterministic(bool on) { deterministic_ = on; }
    bool deterministic() const { return deterministic_; }

    template <class S, class... Args>
    S& addSystem(Args&&... args);
    template <class S>
    S* system() const;

    // --- application events, to every behaviour of active objects ---
    void applicationPause(bool paused);
    void applicationFocus(bool focused);
    void applicationQuit();

    // --- delayed named calls ---
    uint64_t invoke(Behaviour& target, std::string_view method, double delay, std::any argument = {});
    void cancelInvoke(const Behaviour& target, std::string_view method);  // empty method: all of them
    void cancelInvoke(uint64_t id);
    bool isInvoking(const Behaviour& target, std::string_view method) const;

    // Runs f and logs anything it throws with the behaviour's type and object names.
    template <class F>
    void guarded(const Behaviour& behaviour, std::string_view call, F&& f);

private:
    friend class GameObject;
    friend class Behaviour;

    struct CallList {
        struct Item {
            uint64_t order;
            Behaviour* behaviour;
        };
        std::vector<Item> items;
        std::vector<Behaviour*> pending;
        bool iterating = false;
        size_t holes = 0;

        void add(Behaviour& b);
        void remove(Behaviour& b);
        template <class F>
        void run(F&& call);
        void settle();
    };

    struct Invocation {
        uint64_t id;
        Handle<Behaviour> target;
        std::string method;
        std::any argument;
        double due;
    };

    void runFrameCalls(CallList& list, Call call);
    void drainStarts();
    void runInvocations();
    void processDestroys();
    void finalizeTree(GameObject& object, std::vector<GameObject*>& doomed);
    void finalizeBehaviour(Behaviour& behaviour);

    // Lifecycle bookkeeping.
    bool constructing() const { return constructionDepth_ > 0; }
    void endConstruction();
    void onAttached(GameObject& object, Behaviour& behaviour);
    void refreshActive(GameObject& object);
    void applyActive(GameObject& object, bool active);
    void refreshBehaviour(Behaviour& behaviour);
    void enableBehaviour(Behaviour& behaviour);
    void disableBehaviour(Behaviour& behaviour);
    void markDead(GameObject& object);
    void markDead(Component& component);
    void rootsChanged(GameObject& object, Scene* to);
    GameObject* cloneTree(const GameObject& original, GameObject* parent, std::vector<Component*>& copies,
                          RefRemap& remap);

    template <class T>
    static void collect(const GameObject& object, std::vector<T*>& out, bool includeInactive);
    template <class T>
    static T* firstOf(const GameObject& object, bool includeInactive);
    std::vector<Scene*> searchOrder() const;
    // Calls f on each scene of searchOrder() in that order, without building the list: lookups by type
    // run every frame and must not allocate. f returns true to stop.
    template <class F>
    void forEachSearchedScene(F&& f) const {
        for (const auto& scene : scenes_) {
            if (scene->alive() && scene.get() != persistent_ && f(scene.get())) return;
        }
        if (persistent_) f(persistent_);
    }

    std::unique_ptr<Clock> ownClock_;
    Clock* clock_;
    double lastClock_ = 0;
    double fixedAccumulator_ = 0;
    Time time_;
    RoutineScheduler routines_{time_};

    // Systems are declared first so that they outlive the components that use them.
    std::vector<std::pair<std::type_index, std::unique_ptr<EngineSystem>>> systems_;
    std::vector<std::unique_ptr<Scene>> scenes_;
    std::vector<std::unique_ptr<GameObject>> objects_;
    Scene* persistent_ = nullptr;
    Scene* activeScene_ = nullptr;

    CallList fixedList_, updateList_, lateList_;
    std::vector<Handle<Behaviour>> startQueue_;
    std::vector<Handle<GameObject>> staged_;
    std::vector<Handle<Behaviour>> stagedBehaviours_;
    int constructionDepth_ = 0;
    uint64_t nextOrder_ = 1;

    std::vector<GameObject*> destroyQueue_;
    std::vector<Component*> componentDestroyQueue_;
    std::vector<Scene*> sceneDestroyQueue_;
    struct DelayedDestroy {
        Handle<GameObject> object;
        double due;
    };
    std::vector<DelayedDestroy> delayedDestroys_;

    std::vector<Invocation> invocations_;
    std::vector<Invocation> firing_;
    uint64_t nextInvocation_ = 1;

    World* previousCurrent_ = nullptr;
    bool deterministic_ = false;
};

void logException(const Behaviour& behaviour, std::string_view call, std::string_view what);

template <class F>
void World::guarded(const Behaviour& behaviour, std::string_view call, F&& f) {
    try {
        f();
    } catch (const std::exception& e) {
        logException(behaviour, call, e.what());
    } catch (...) {
        logException(behaviour, call, "unknown exception");
    }
}

template <class S, class... Args>
S& World::addSystem(Args&&... args) {
    auto system = std::make_unique<S>(std::forward<Args>(args)...);
    S& ref = *system;
    systems_.emplace_back(std::type_index(typeid(S)), std::move(system));
    return ref;
}

template <class S>
S* World::system() const {
    for (const auto& [type, system] : systems_) {
        if (type == std::type_index(typeid(S))) return static_cast<S*>(system.get());
    }
    return nullptr;
}

template <class T>
void World::collect(const GameObject& object, std::vector<T*>& out, bool includeInactive) {
    if (!object.alive() || (!includeInactive && !object.activeInHierarchy())) return;
    for (const auto& c : object.components()) {
        if (c->alive() && isA<T>(*c)) out.push_back(componentAs<T>(c.get()));
    }
    for (GameObject* child : object.children()) collect(*child, out, includeInactive);
}

template <class T>
std::vector<T*> World::findObjectsOfType(bool includeInactive) const {
    std::vector<T*> out;
    forEachSearchedScene([&](Scene* scene) {
        for (GameObject* root : scene->roots()) collect(*root, out, includeInactive);
        return false;
    });
    return out;
}

template <class T>
T* World::firstOf(const GameObject& object, bool includeInactive) {
    if (!object.alive() || (!includeInactive && !object.activeInHierarchy())) return nullptr;
    for (const auto& c : object.components()) {
        if (c->alive() && isA<T>(*c)) return componentAs<T>(c.get());
    }
    for (GameObject* child : object.children()) {
        if (T* t = firstOf<T>(*child, includeInactive)) return t;
    }
    return nullptr;
}

template <class T>
T* World::findObjectOfType(bool includeInactive) const {
    T* found = nullptr;
    forEachSearchedScene([&](Scene* scene) {
        for (GameObject* root : scene->roots()) {
            if ((found = firstOf<T>(*root, includeInactive))) return true;
        }
        return false;
    });
    return found;
}

}  // namespace hm
