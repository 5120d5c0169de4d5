/*
 * Owns the scenes and game objects of a world and takes their behaviours through awake, enable,
 * start, frame calls, disable and destroy. Changes of state go through refreshActive and
 * refreshBehaviour, which compare what a behaviour should be with the callbacks it has already
 * had; while a Construction is open they stage the work, and endConstruction carries it out.
 * tick() advances time, then runs starts, fixed steps, updates and systems in a set order.
 * Destroying marks an object dead at once, but processDestroys frees it at the end of the tick, so
 * raw pointers last through the frame.
 */
#include "engine/core/world.h"

#include <algorithm>
#include <cmath>

#include "engine/core/frame_meter.h"
#include "engine/core/log.h"
#include "engine/core/type_registry.h"

namespace hm {
namespace {

World* gCurrent = nullptr;

// A destroy callback that destroys again forever must not hang the frame.
constexpr int kMaxDestroyRounds = 64;

}  // namespace

// Reads the behaviour's type, owner and path, so the behaviour must not have been freed yet.
void logException(const Behaviour& behaviour, std::string_view call, std::string_view what) {
    log::error("Exception in " + behaviour.type().name + "." + std::string(call) + " on '" +
               behaviour.gameObject().path() + "': " + std::string(what));
}

// --- call lists ---

void World::CallList::add(Behaviour& b) {
    if (iterating) {
        pending.push_back(&b);
        return;
    }
    auto at = std::lower_bound(items.begin(), items.end(), b.order_,
                               [](const Item& item, uint64_t order) { return item.order < order; });
    // The slot of a behaviour that was removed since the last settle is used again. With orders 3,
    // 5 and 9, removing 5 leaves an empty slot and one hole; adding 5 back fills it and brings
    // holes to 0.
    if (at != items.end() && at->order == b.order_) {
        if (!at->behaviour) --holes;
        at->behaviour = &b;
        return;
    }
    items.insert(at, Item{b.order_, &b});
}

void World::CallList::remove(Behaviour& b) {
    // A behaviour added and removed within the same run has not reached items yet.
    if (std::erase(pending, &b) > 0) return;
    auto at = std::lower_bound(items.begin(), items.end(), b.order_,
                               [](const Item& item, uint64_t order) { return item.order < order; });
    if (at != items.end() && at->behaviour == &b) {
        // The slot is emptied rather than erased, so positions stay put while run() is looping;
        // settle() closes the gap.
        at->behaviour = nullptr;
        ++holes;
    }
}

template <class F>
void World::CallList::run(F&& call) {
    iterating = true;
    for (size_t i = 0; i < items.size(); ++i) {
        if (Behaviour* b = items[i].behaviour) call(*b);
    }
    iterating = false;
    settle();
}

void World::CallList::settle() {
    if (holes > 0) {
        std::erase_if(items, [](const Item& item) { return item.behaviour == nullptr; });
        holes = 0;
    }
    // The list is moved out first because add() works on the same members. With iterating now
    // false, each add goes straight into items.
    auto added = std::move(pending);
    pending.clear();
    for (Behaviour* b : added) add(*b);
}

// --- construction and the current world ---

World::World(Clock* clock) {
    if (!clock) {
        ownClock_ = std::make_unique<SteadyClock>();
        clock = ownClock_.get();
    }
    clock_ = clock;
    // Starting from the present reading makes the first tick measure the time since construction,
    // not the clock's whole value.
    lastClock_ = clock_->seconds();
    persistent_ = &createScene("DontDestroyOnLoad");
    activeScene_ = &createScene("Untitled");
    // Worlds can nest: the newest becomes the current one and remembers the one before it for the
    // destructor.
    previousCurrent_ = gCurrent;
    gCurrent = this;
}

World::~World() {
    for (auto& scene : scenes_) {
        // destroy() marks and queues without touching roots_, so the loop can walk the list;
        // processDestroys unlinks the roots afterwards.
        for (GameObject* root : scene->roots_) destroy(root);
    }
    // Runs while this world is still current, so onDestroy callbacks can reach it through
    // current().
    processDestroys();
    if (gCurrent == this) gCurrent = previousCurrent_;
}

World& World::current() {
    if (!gCurrent) throw std::logic_error("No world exists");
    return *gCurrent;
}

World* World::currentOrNull() { return gCurrent; }

World::Construction::Construction(World& world) : world_(world) { ++world_.constructionDepth_; }
World::Construction::~Construction() { world_.endConstruction(); }

void World::endConstruction() {
    // Constructions nest, and the staged work is done when the outermost one closes.
    if (--constructionDepth_ > 0) return;
    // The lists are moved out before any callback runs, since an awake may open a Construction of
    // its own and stage new entries. Handles are used because a callback may destroy an object
    // further down the list.
    auto objects = std::move(staged_);
    auto behaviours = std::move(stagedBehaviours_);
    staged_.clear();
    stagedBehaviours_.clear();
    for (const Handle<GameObject>& h : objects) {
        if (GameObject* o = h.get()) refreshActive(*o);
    }
    // This pass covers behaviours attached to objects that were already active, for which
    // refreshActive changes nothing. Those already woken above are left alone by the flags in
    // refreshBehaviour.
    for (const Handle<Behaviour>& h : behaviours) {
        if (Behaviour* b = h.get()) refreshBehaviour(*b);
    }
}

// --- objects ---

GameObject& World::createObject(std::string name, GameObject* parent) {
    // A dead parent is about to be freed, so the new object becomes a root of the active scene
    // instead.
    if (parent && !parent->alive()) parent = nullptr;
    Scene* scene = parent ? parent->scene_ : activeScene_;
    auto object = std::unique_ptr<GameObject>(new GameObject(*this, std::move(name), scene));
    GameObject* raw = object.get();
    objects_.push_back(std::move(object));
    if (parent) {
        raw->parent_ = parent;
        parent->children_.push_back(raw);
    } else if (scene) {
        scene->roots_.push_back(raw);
    }
    // Under construction the active state is worked out later, once components, fields and
    // activeSelf_ are in place.
    if (constructing()) {
        staged_.emplace_back(raw);
    } else {
        raw->activeInHierarchy_ = parent ? parent->activeInHierarchy_ : true;
    }
    return *raw;
}

void World::destroy(GameObject* object, double delay) {
    if (!object || !object->alive()) return;
    // The due time is in game time, so it stands still while timeScale is 0. The object stays
    // alive until then, and the handle lets it die earlier by other means.
    if (delay > 0) {
        delayedDestroys_.push_back({Handle<GameObject>(object), time_.time() + delay});
        return;
    }
    // Marking comes first and covers the subtree, so a second destroy of the object, or of one of
    // its children, returns at the check above and is not queued again.
    markDead(*object);
    destroyQueue_.push_back(object);
}

void World::destroy(Component* component) {
    if (!component || !component->alive()) return;
    markDead(*component);
    componentDestroyQueue_.push_back(component);
}

void World::markDead(GameObject& object) {
    if (!object.alive()) return;
    object.markDead();
    for (const auto& c : object.components_) markDead(*c);
    for (GameObject* child : object.children_) markDead(*child);
}

void World::markDead(Component& component) {
    if (!component.alive()) return;
    component.markDead();
    // Routines stop at once; onDisable and onDestroy wait for processDestroys.
    if (auto* b = dynamic_cast<Behaviour*>(&component)) b->stopAllRoutines();
}

// onDisable comes before onDestroy, and each runs only if its counterpart did: a behaviour whose
// object was never active gets neither. The flag is cleared before the call so onDestroy cannot
// run twice.
void World::finalizeBehaviour(Behaviour& b) {
    if (b.enabledCalled_) disableBehaviour(b);
    if (b.awakened_) {
        b.awakened_ = false;
        guarded(b, "onDestroy", [&] { b.onDestroy(); });
    }
}

// Runs the callbacks from parent to children and collects the objects without freeing them, so a
// callback can still reach others of the same batch. The loops use indices because a callback may
// add to the vectors.
void World::finalizeTree(GameObject& object, std::vector<GameObject*>& doomed) {
    for (size_t i = 0; i < object.components_.size(); ++i) {
        if (auto* b = dynamic_cast<Behaviour*>(object.components_[i].get())) finalizeBehaviour(*b);
    }
    doomed.push_back(&object);
    for (size_t i = 0; i < object.children_.size(); ++i) finalizeTree(*object.children_[i], doomed);
}

void World::processDestroys() {
    for (size_t i = 0; i < delayedDestroys_.size();) {
        if (!delayedDestroys_[i].object) {
            delayedDestroys_.erase(delayedDestroys_.begin() + static_cast<long>(i));
        } else if (delayedDestroys_[i].due <= time_.time()) {
            GameObject* o = delayedDestroys_[i].object.get();
            // The pointer is taken out before the entry is erased. i stays put because the next
            // entry moves into its place.
            delayedDestroys_.erase(delayedDestroys_.begin() + static_cast<long>(i));
            destroy(o);
        } else {
            ++i;
        }
    }

    for (int round = 0; round < kMaxDestroyRounds; ++round) {
        if (destroyQueue_.empty() && componentDestroyQueue_.empty()) break;
        // Taking the queue away first lets callbacks queue more destroys, which the next round
        // handles.
        auto components = std::move(componentDestroyQueue_);
        componentDestroyQueue_.clear();
        for (Component* c : components) {
            GameObject& owner = c->gameObject();
            if (!owner.alive()) continue;  // goes with its object below
            if (auto* b = dynamic_cast<Behaviour*>(c)) finalizeBehaviour(*b);
            std::erase_if(owner.components_, [c](const std::unique_ptr<Component>& p) { return p.get() == c; });
        }

        auto roots = std::move(destroyQueue_);
        destroyQueue_.clear();
        std::vector<GameObject*> doomed;
        for (GameObject* root : roots) {
            // A root inside a subtree that is already going is handled with that subtree.
            bool inside = false;
            for (GameObject* p = root->parent_; p; p = p->parent_) inside |= std::find(roots.begin(), roots.end(), p) != roots.end();
            if (inside) continue;
            finalizeTree(*root, doomed);
            if (root->parent_) {
                std::erase(root->parent_->children_, root);
            } else if (root->scene_) {
                std::erase(root->scene_->roots_, root);
            }
        }
        if (!doomed.empty()) {
            // Sorted so that one pass over objects_ can look each object up by binary search.
            // Erasing the owning pointer here is what frees the objects, after the callbacks of
            // all roots in this round.
            std::sort(doomed.begin(), doomed.end());
            std::erase_if(objects_, [&](const std::unique_ptr<GameObject>& o) {
                return std::binary_search(doomed.begin(), doomed.end(), o.get());
            });
        }
    }
    if (!destroyQueue_.empty() || !componentDestroyQueue_.empty()) {
        log::error("Destroy callbacks kept destroying more objects; the rest waits for the next frame");
    }

    // Scenes come last because their roots must be unlinked first; one that still has roots stays
    // queued for a later call.
    if (!sceneDestroyQueue_.empty()) {
        for (Scene* scene : sceneDestroyQueue_) {
            if (!scene->roots_.empty()) continue;  // objects moved in after the unload wait
            std::erase_if(scenes_, [scene](const std::unique_ptr<Scene>& s) { return s.get() == scene; });
        }
        // Compares addresses without following them, since some of these scenes have just been
        // freed.
        std::erase_if(sceneDestroyQueue_, [this](Scene* scene) {
            return std::none_of(scenes_.begin(), scenes_.end(),
                                [scene](const std::unique_ptr<Scene>& s) { return s.get() == scene; });
        });
    }
}

// Copies the subtree from parent to children and records each original with its copy. Copied
// handles still point at the originals; they can be redirected only when the whole tree exists,
// because a field may refer to an object that is copied later. The caller must hold a
// Construction, so that awake does not run on half-filled components.
GameObject* World::cloneTree(const GameObject& original, GameObject* parent, std::vector<Component*>& copies,
                             RefRemap& remap) {
    GameObject& copy = createObject(original.name_, parent);
    copy.tag_ = original.tag_;
    copy.layer_ = original.layer_;
    copy.activeSelf_ = original.activeSelf_;
    copy.transform_.copyLocalFrom(original.transform_);
    remap.map[&original] = &copy;
    for (const auto& c : original.components_) {
        if (!c->alive()) continue;
        const TypeInfo& type = c->type();
        if (!type.create) {
            log::error("Cannot copy component '" + type.name + "' of '" + original.path() + "'");
            continue;
        }
        Component* made = type.create(copy);
        for (const FieldInfo& f : type.fields) f.copy(*made, *c);
        // Written directly, without a refresh; the staged refreshBehaviour reads the value when
        // the construction closes.
        if (auto* b = dynamic_cast<Behaviour*>(made)) b->enabled_ = static_cast<const Behaviour&>(*c).enabled_;
        remap.map[c.get()] = made;
        copies.push_back(made);
    }
    for (GameObject* child : original.children_) {
        if (child->alive()) cloneTree(*child, &copy, copies, remap);
    }
    return &copy;
}

GameObject* World::instantiate(const GameObject& original, GameObject* parent) {
    if (!original.alive()) {
        log::error("Cannot instantiate a destroyed object");
        return nullptr;
    }
    // Declared first and so destroyed last: awake and onEnable run after the references below have
    // been remapped, or later still if an outer Construction is open.
    Construction construction(*this);
    RefRemap remap;
    std::vector<Component*> copies;
    GameObject* copy = cloneTree(original, parent, copies, remap);
    // cloneTree copied local values, which were relative to the original's parent. A child at x =
    // 1 under an unrotated, unscaled parent at x = 10 would land at 1 as a root; taking the world
    // position puts it at 11.
    if (!parent) {
        copy->transform_.setPosition(original.transform_.position());
        copy->transform_.setRotation(original.transform_.rotation());
        copy->transform_.setLocalScale(original.transform_.lossyScale());
    }
    for (Component* c : copies) {
        for (const FieldInfo& f : c->type().fields) {
            if (f.remap) f.remap(*c, remap);
        }
    }
    return copy;
}

// --- lifecycle ---

void World::onAttached(GameObject&, Behaviour& behaviour) {
    // Numbers grow with each attachment, so frame calls run in the order behaviours were attached,
    // not in the order they were enabled.
    behaviour.order_ = nextOrder_++;
    refreshBehaviour(behaviour);
}

void World::refreshActive(GameObject& object) {
    if (constructing()) {
        staged_.emplace_back(&object);
        return;
    }
    // The parent's flag already includes its own ancestors, so one level up is enough.
    bool parentActive = object.parent_ ? object.parent_->activeInHierarchy_ : true;
    applyActive(object, parentActive && object.activeSelf_);
}

// Brings an object and its subtree to the given state. The flag changes before the callbacks so
// that they see the new state, and an object already in that state is skipped together with its
// subtree.
void World::applyActive(GameObject& object, bool active) {
    if (!object.alive() || object.activeInHierarchy_ == active) return;
    object.activeInHierarchy_ = active;
    Handle<GameObject> self(&object);
    for (size_t i = 0; i < object.components_.size(); ++i) {
        auto* b = dynamic_cast<Behaviour*>(object.components_[i].get());
        if (!b || !b->alive()) continue;
        if (active) {
            refreshBehaviour(*b);
        } else {
            if (b->enabledCalled_) disableBehaviour(*b);
            // Also reaches behaviours that were disabled but still had routines running.
            b->stopAllRoutines();
        }
        // If a callback destroyed the object or switched it again, the nested call has dealt with
        // the rest, and carrying on would apply an outdated state.
        if (!self || object.activeInHierarchy_ != active) return;  // a call changed it again
    }
    // A snapshot of handles, because callbacks may add, destroy or move children. The parent check
    // skips a child that has moved away, and a child with activeSelf_ false stays inactive under
    // an active parent.
    std::vector<Handle<GameObject>> children(object.children_.begin(), object.children_.end());
    for (const Handle<GameObject>& h : children) {
        GameObject* child = h.get();
        if (child && child->parent_ == &object) applyActive(*child, active && child->activeSelf_);
    }
}

// Calls what is needed to match the current alive, enabled and active state, and nothing if it
// already matches, so it may be called repeatedly.
void World::refreshBehaviour(Behaviour& b) {
    if (!b.alive()) return;
    if (constructing()) {
        stagedBehaviours_.emplace_back(&b);
        return;
    }
    GameObject& object = b.gameObject();
    if (object.activeInHierarchy_) {
        if (!b.awakened_) {
            b.awakened_ = true;
            guarded(b, "awake", [&] { b.awake(); });
        }
        // Tested again because awake may have destroyed or disabled the behaviour or deactivated
        // its object.
        if (b.alive() && b.enabled_ && object.activeInHierarchy_ && !b.enabledCalled_) enableBehaviour(b);
    }
    // Handles a plain disable as well as an onEnable that turned its own behaviour off.
    if (b.enabledCalled_ && !(b.alive() && b.enabled_ && object.activeInHierarchy_)) disableBehaviour(b);
}

void World::enableBehaviour(Behaviour& b) {
    // The flag, lists and start queue are updated before the callback, so an onEnable that
    // disables the behaviour finds complete state to undo.
    b.enabledCalled_ = true;
    if (b.callMask_ & CallFixedUpdate) fixedList_.add(b);
    if (b.callMask_ & CallUpdate) updateList_.add(b);
    if (b.callMask_ & CallLateUpdate) lateList_.add(b);
    if (!b.started_) startQueue_.emplace_back(&b);
    guarded(b, "onEnable", [&] { b.onEnable(); });
}

void World::disableBehaviour(Behaviour& b) {
    b.enabledCalled_ = false;
    if (b.callMask_ & CallFixedUpdate) fixedList_.remove(b);
    if (b.callMask_ & CallUpdate) updateList_.remove(b);
    if (b.callMask_ & CallLateUpdate) lateList_.remove(b);
    guarded(b, "onDisable", [&] { b.onDisable(); });
}

void World::drainStarts() {
    // Index loop: a start may enable more behaviours, which start in the same drain.
    for (size_t i = 0; i < startQueue_.size(); ++i) {
        Behaviour* b = startQueue_[i].get();
        // Switching a behaviour off and on before its start queues it twice; started_ lets one
        // through. One that is disabled now is dropped, and enabling it queues it again.
        if (!b || b->started_ || !b->enabledCalled_) continue;
        b->started_ = true;
        guarded(*b, "start", [&] { b->start(); });
    }
    startQueue_.clear();
}

// --- scenes ---

Scene& World::createScene(std::string name, int buildIndex) {
    // Scenes are held by pointer, so the returned reference survives growth of the vector.
    scenes_.push_back(std::make_unique<Scene>(std::move(name), buildIndex));
    return *scenes_.back();
}

void World::unloadScene(Scene& scene) {
    if (&scene == persistent_ || !scene.alive()) return;
    for (GameObject* root : std::vector<GameObject*>(scene.roots_)) destroy(root);
    scene.markDead();
    // The scene is freed by processDestroys, after its roots.
    sceneDestroyQueue_.push_back(&scene);
    if (activeScene_ == &scene) {
        // The most recently created live scene takes over. With none left this stays null, which
        // createObject accepts.
        activeScene_ = nullptr;
        for (auto it = scenes_.rbegin(); it != scenes_.rend(); ++it) {
            if ((*it)->alive() && it->get() != persistent_) {
                activeScene_ = it->get();
                break;
            }
        }
    }
}

std::vector<Scene*> World::loadedScenes() const {
    std::vector<Scene*> out;
    for (const auto& scene : scenes_) {
        if (scene->alive() && scene.get() != persistent_) out.push_back(scene.get());
    }
    return out;
}

std::vector<Scene*> World::searchOrder() const {
    std::vector<Scene*> order = loadedScenes();
    // The persistent scene was created first but is searched last here.
    order.push_back(persistent_);
    return order;
}

Scene* World::findScene(std::string_view name) const {
    for (Scene* scene : loadedScenes()) {
        if (scene->name() == name) return scene;
    }
    return nullptr;
}

// Updates the scene pointer of the whole subtree; the root lists are the caller's job.
void World::rootsChanged(GameObject& object, Scene* to) {
    object.scene_ = to;
    for (GameObject* child : object.children_) rootsChanged(*child, to);
}

void World::moveToScene(GameObject& root, Scene& scene) {
    // A child belongs to its parent's scene, so only a root can be moved.
    if (root.parent_ || root.scene_ == &scene) return;
    if (root.scene_) std::erase(root.scene_->roots_, &root);
    scene.roots_.push_back(&root);
    rootsChanged(root, &scene);
}

// Looks at active objects alone. A name with a slash is a path from a root: "Level/Door/Handle"
// takes a root named "Level" and asks it for "Door/Handle". A plain name is matched against all
// objects, and the first match wins.
GameObject* World::find(std::string_view nameOrPath) const {
    size_t slash = nameOrPath.find('/');
    for (const auto& scene : scenes_) {
        if (!scene->alive()) continue;
        for (GameObject* root : scene->roots_) {
            if (!root->alive() || !root->activeInHierarchy_) continue;
            if (slash != std::string_view::npos) {
                if (root->name_ != nameOrPath.substr(0, slash)) continue;
                GameObject* found = root->findChild(nameOrPath.substr(slash + 1));
                if (found && found->activeInHierarchy_) return found;
                continue;
            }
            std::vector<GameObject*> stack{root};
            while (!stack.empty()) {
                GameObject* o = stack.back();
                stack.pop_back();
                if (!o->alive() || !o->activeInHierarchy_) continue;
                if (o->name_ == nameOrPath) return o;
                // Pushed in reverse so that the first child is popped first, which gives a
                // depth-first search in child order.
                for (auto it = o->children_.rbegin(); it != o->children_.rend(); ++it) stack.push_back(*it);
            }
        }
    }
    return nullptr;
}

// --- the frame ---

void World::runFrameCalls(CallList& list, Call call) {
    list.run([&](Behaviour& b) {
        // Dead behaviours stay listed until they are finalized, and enabled ones are listed before
        // their start has run; both are passed over.
        if (!b.alive() || !b.started_) return;
        switch (call) {
            case CallFixedUpdate: guarded(b, "fixedUpdate", [&] { b.fixedUpdate(); }); break;
            case CallUpdate: guarded(b, "update", [&] { b.update(); }); break;
            case CallLateUpdate: guarded(b, "lateUpdate", [&] { b.lateUpdate(); }); break;
            default: break;
        }
    });
}

void World::tick() {
    FrameObserver* observer = frameObserver();
    if (observer) {
        observer->frameStarting(*this);
        frame_meter::begin();
    }
    double now = clock_->seconds();
    // A clock that steps backwards counts as no time passed.
    double real = std::max(0.0, now - lastClock_);
    lastClock_ = now;
    time_.unscaledDeltaTime_ = static_cast<float>(real);
    time_.unscaledTime_ += real;
    // The cap applies before the scale, and a negative scale counts as 0. With 0.5 s elapsed, a
    // maximum of 0.1 and a scale of 2, deltaTime is 0.2.
    time_.deltaTime_ = std::min(static_cast<float>(real), time_.maximumDeltaTime) * std::max(time_.timeScale, 0.0f);
    time_.time_ += time_.deltaTime_;
    ++time_.frameCount_;

    for (auto& [type, system] : systems_) system->beginFrame(*this);
    drainStarts();

    frame_meter::enter(FramePhase::Fixed);
    if (time_.fixedDeltaTime > 0) {
        // The remainder carries over to the next frame: with a step of 0.02 and a deltaTime of
        // 0.05, two steps run and about 0.01 stays. The small tolerance in the loop keeps rounding
        // from delaying a step that is due.
        fixedAccumulator_ += time_.deltaTime_;
        // deltaTime is capped, so this bounds the number of steps in one frame.
        while (fixedAccumulator_ + 1e-9 >= time_.fixedDeltaTime) {
            fixedAccumulator_ -= time_.fixedDeltaTime;
            time_.inFixedStep_ = true;
            runFrameCalls(fixedList_, CallFixedUpdate);
            for (auto& [type, system] : systems_) system->fixedStep(*this, time_.fixedDeltaTime);
            time_.inFixedStep_ = false;
            // Behaviours enabled during this step start before the next step and before update.
            drainStarts();
        }
    }

    // Behaviours enabled from here on start at the next frame.
    frame_meter::enter(FramePhase::Update);
    runFrameCalls(updateList_, CallUpdate);
    routines_.resumeFramePhase();
    runInvocations();
    runFrameCalls(lateList_, CallLateUpdate);
    frame_meter::enter(FramePhase::Animation);
    for (auto& [type, system] : systems_) system->animate(*this, time_.deltaTime_, time_.unscaledDeltaTime_);
    frame_meter::enter(FramePhase::Build);
    for (auto& [type, system] : systems_) system->render(*this);
    frame_meter::enter(FramePhase::Draw);
    routines_.resumeEndOfFramePhase();
    for (auto& [type, system] : systems_) system->endFrame(*this);
    // Comes after all frame calls and systems, so nothing destroyed during the frame is freed
    // while they may still use it.
    processDestroys();
    // A frame call may have removed the observer.
    if (observer && observer == frameObserver()) observer->frameEnded(*this, frame_meter::end());
}

// --- application events ---

namespace {
// Collects the targets before calling any of them, because a callback may create objects and so
// change the vector being walked. A target destroyed by an earlier callback is skipped through its
// handle; one merely disabled is still called.
template <class F>
void forEachLiveBehaviour(const std::vector<std::unique_ptr<GameObject>>& objects, F&& f) {
    std::vector<Handle<Behaviour>> targets;
    for (const auto& o : objects) {
        if (!o->alive() || !o->activeInHierarchy()) continue;
        for (const auto& c : o->components()) {
            auto* b = dynamic_cast<Behaviour*>(c.get());
            if (b && b->isActiveAndEnabled()) targets.emplace_back(b);
        }
    }
    for (const auto& h : targets) {
        if (Behaviour* b = h.get()) f(*b);
    }
}
}  // namespace

void World::applicationPause(bool paused) {
    forEachLiveBehaviour(objects_, [&](Behaviour& b) { guarded(b, "onApplicationPause", [&] { b.onApplicationPause(paused); }); });
}

void World::applicationFocus(bool focused) {
    forEachLiveBehaviour(objects_, [&](Behaviour& b) { guarded(b, "onApplicationFocus", [&] { b.onApplicationFocus(focused); }); });
}

void World::applicationQuit() {
    forEachLiveBehaviour(objects_, [&](Behaviour& b) { guarded(b, "onApplicationQuit", [&] { b.onApplicationQuit(); }); });
}

// --- delayed named calls ---

uint64_t World::invoke(Behaviour& target, std::string_view method, double delay, std::any argument) {
    uint64_t id = nextInvocation_++;
    invocations_.push_back({id, Handle<Behaviour>(&target), std::string(method), std::move(argument),
                            time_.time() + std::max(delay, 0.0)});
    return id;
}

void World::cancelInvoke(const Behaviour& target, std::string_view method) {
    auto matches = [&](const Invocation& inv) {
        return inv.target.slot() == target.slot() && inv.target.generation() == target.generation() &&
               (method.empty() || inv.method == method);
    };
    std::erase_if(invocations_, matches);
    // Calls already taken out for this frame are emptied rather than erased, because
    // runInvocations is looping over them by index. An empty method name cancels all calls of the
    // target.
    for (Invocation& inv : firing_) {
        if (matches(inv)) inv.target.reset();
    }
}

void World::cancelInvoke(uint64_t id) {
    std::erase_if(invocations_, [id](const Invocation& inv) { return inv.id == id; });
    for (Invocation& inv : firing_) {
        if (inv.id == id) inv.target.reset();
    }
}

// Looks at waiting calls alone; one that has moved to firing_ no longer counts.
bool World::isInvoking(const Behaviour& target, std::string_view method) const {
    return std::any_of(invocations_.begin(), invocations_.end(), [&](const Invocation& inv) {
        return inv.target.get() == &target && (method.empty() || inv.method == method);
    });
}

void World::runInvocations() {
    if (invocations_.empty()) return;
    std::vector<Invocation> due;
    std::vector<Invocation> waiting;
    for (Invocation& inv : invocations_) {
        if (!inv.target) continue;  // the target died
        (inv.due <= time_.time() ? due : waiting).push_back(std::move(inv));
    }
    invocations_ = std::move(waiting);
    if (due.empty()) return;
    // Stable, so calls due at the same moment run in the order they were requested.
    std::stable_sort(due.begin(), due.end(), [](const Invocation& a, const Invocation& b) { return a.due < b.due; });
    // Held in a member so that cancelInvoke can reach calls which are due but have not run yet.
    firing_ = std::move(due);
    for (size_t i = 0; i < firing_.size(); ++i) {
        Behaviour* target = firing_[i].target.get();
        // An earlier call in this loop may have destroyed this target or cancelled its call.
        if (!target) continue;
        std::string method = firing_[i].method;
        std::any argument = firing_[i].argument;
        target->call(method, argument);
    }
    firing_.clear();
}

}  // namespace hm
