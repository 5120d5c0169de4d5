#pragma once
#include <box2d/box2d.h>

#include <glm/glm.hpp>
#include <memory>
#include <optional>
#include <set>
#include <utility>
#include <vector>

#include "engine/core/engine_system.h"
#include "engine/physics/collision.h"
#include "engine/physics/shape_values.h"

namespace hm {

class Collider;
class GameObject;
class Rigidbody;
class World;

// The Box2D world of all loaded scenes. Each fixed step it takes transform edits into the bodies, steps,
// writes the bodies back into the transforms and then delivers the contact calls. A paused game
// (time scale 0) runs no fixed steps, so nothing moves.
class PhysicsWorld final : public EngineSystem {
  public:
    PhysicsWorld();
    ~PhysicsWorld() override;
    PhysicsWorld(const PhysicsWorld&) = delete;
    PhysicsWorld& operator=(const PhysicsWorld&) = delete;

    // The physics world of a world; none (and a log line, once) when the executable added none.
    static PhysicsWorld* of(World& world);

    glm::vec2 gravity() const;
    void setGravity(glm::vec2 g);
    int velocityIterations = 8;
    int positionIterations = 3;

    void fixedStep(World& world, float fixedDelta) override;
    void step(float delta);
    uint64_t stepCount() const { return stepCount_; }

    // --- filtering: every layer meets every layer until told otherwise ---
    void ignoreLayerCollision(int layerA, int layerB, bool ignore = true);
    bool getIgnoreLayerCollision(int layerA, int layerB) const;
    // Between two colliders, sensors included.
    void ignoreCollision(Collider& a, Collider& b, bool ignore = true);
    bool getIgnoreCollision(const Collider& a, const Collider& b) const;

    // --- queries (physics_queries.cpp); `layerMask` has bit n set for layer n; sensors only when asked.
    // The closest-hit and single-point forms allocate nothing; the list forms fill a buffer the caller
    // owns (cleared first, capacity kept), so a query repeated every frame allocates nothing once the
    // buffer has grown. The forms that return a list are for one-off use.
    std::optional<RaycastHit> raycast(glm::vec2 origin, glm::vec2 direction, float distance = kFar,
                                      uint32_t layerMask = kAllLayers, bool includeSensors = false);
    std::optional<RaycastHit> linecast(glm::vec2 from, glm::vec2 to, uint32_t layerMask = kAllLayers,
                                       bool includeSensors = false);
    // One hit per collider, sorted by distance; the number of hits.
    size_t raycastAll(glm::vec2 origin, glm::vec2 direction, float distance, std::vector<RaycastHit>& out,
                      uint32_t layerMask = kAllLayers, bool includeSensors = false);
    size_t linecastAll(glm::vec2 from, glm::vec2 to, std::vector<RaycastHit>& out,
                       uint32_t layerMask = kAllLayers, bool includeSensors = false);
    std::vector<RaycastHit> raycastAll(glm::vec2 origin, glm::vec2 direction, float distance = kFar,
                                       uint32_t layerMask = kAllLayers, bool includeSensors = false);
    std::vector<RaycastHit> linecastAll(glm::vec2 from, glm::vec2 to, uint32_t layerMask = kAllLayers,
                                        bool includeSensors = false);
    // The first collider found whose shape holds the point (lines hold none).
    Collider* overlapPoint(glm::vec2 point, uint32_t layerMask = kAllLayers, bool includeSensors = true);
    // Every such collider, in the order they are found; the number found.
    size_t overlapPointAll(glm::vec2 point, std::vector<Collider*>& out, uint32_t layerMask = kAllLayers,
                           bool includeSensors = true);
    std::vector<Collider*> overlapPointAll(glm::vec2 point, uint32_t layerMask = kAllLayers,
                                           bool includeSensors = true);

    b2World& box2d() { return world_; }
    static constexpr float kFar = 100000.0f;

  private:
    friend class Collider;
    friend class Rigidbody;
    class Filter;
    class Listener;

    struct ContactRecord {
        b2Contact* contact;
        Collider* a;
        Collider* b;
        GameObject* bodyObjectA;  // the body objects when the contact began
        GameObject* bodyObjectB;
        bool trigger;
        uint64_t bornStep;
    };
    enum class EventKind { Enter, Stay, Exit };
    struct Event {
        EventKind kind;
        bool trigger;
        Collider* a;
        Collider* b;
        GameObject* bodyObjectA;
        GameObject* bodyObjectB;
        Collision collisionForA;  // seen from a; mirrored for b
    };

    // Bodies and colliders register while they are enabled.
    void addBody(Rigidbody& body);
    void removeBody(Rigidbody& body);
    void addCollider(Collider& collider);
    void removeCollider(Collider& collider);
    void forgetCollider(Collider& collider);
    // Rebuilds the fixtures of every collider on or below `object`.
    void reattachBelow(const GameObject& object);
    void build(Collider& collider);
    void destroyFixtures(Collider& collider);
    void resetMass(Rigidbody& body);
    void refilter(Collider& collider);

    void syncBeforeStep(float delta);
    void syncAfterStep();
    void queueStays();
    void addRecord(const ContactRecord& record);
    void beginContact(b2Contact* contact);
    void endContact(b2Contact* contact);
    void fillCollision(b2Contact* contact, Collider& a, Collider& b, Collision& out) const;
    void deliver();
    void deliverOne(const Event& e);
    void callSide(Collider& self, Collider& other, GameObject* bodyObject, const Event& e,
                  const Collision& c);
    bool shouldCollide(const Collider& a, const Collider& b) const;
    uint32_t listenerMask(Collider& c);

    b2World world_;
    std::unique_ptr<Filter> filter_;
    std::unique_ptr<Listener> listener_;
    std::vector<Rigidbody*> bodies_;
    std::vector<Collider*> colliders_;
    uint32_t layerMatrix_[32];
    std::set<std::pair<uint64_t, uint64_t>> ignoredPairs_;  // instance ids, smaller first
    // Touching contacts in a deterministic order (so replays deliver calls alike).
    std::vector<ContactRecord> contacts_;
    std::vector<Event> events_;
    // Exits of contacts ended by rebuilding a collider whose transform changed before a step (a
    // character turning round mirrors its shape); a pair that touches again in the step was never
    // apart, so neither its exit nor its new enter is delivered.
    std::vector<Event> rebuildExits_;
    bool rebuilding_ = false;
    ShapeValues scratchValues_;
    std::vector<glm::vec2> scratchPoints_;
    std::vector<b2Vec2> scratchVerts_;
    uint64_t stepCount_ = 0;
    bool stepping_ = false;
    bool delivering_ = false;
};

}  // namespace hm
