#include "engine/physics/physics_world.h"

#include <algorithm>
#include <cmath>

#include "engine/core/log.h"
#include "engine/core/world.h"
#include "engine/physics/collider.h"
#include "engine/physics/pose.h"
#include "engine/physics/rigidbody.h"

namespace hm {

namespace {

Collider* colliderOf(b2Fixture* f) {
    return reinterpret_cast<Collider*>(f->GetUserData().pointer);
}

// Box2D quietly turns a flat outline into a unit box, so flat ones are refused before they get there.
bool hasArea(const std::vector<b2Vec2>& v) {
    for (size_t i = 0; i < v.size(); ++i) {
        for (size_t j = i + 1; j < v.size(); ++j) {
            for (size_t k = j + 1; k < v.size(); ++k) {
                if (std::fabs(b2Cross(v[j] - v[i], v[k] - v[i])) > 4 * b2_linearSlop * b2_linearSlop)
                    return true;
            }
        }
    }
    return false;
}

// A collider of several fixtures (a bent edge) touches through several of them at once.
bool manyFixtures(const Collider& a, const Collider& b) {
    return a.fixtures().size() > 1 || b.fixtures().size() > 1;
}

std::pair<uint64_t, uint64_t> pairKey(const Collider& a, const Collider& b) {
    return std::minmax(a.instanceId(), b.instanceId());
}

// The world pose of a transform. A root's is its local one, read here without the calls that find
// that out once per value: this runs for every body and collider in every step.
struct Placement {
    glm::vec3 position;
    glm::quat rotation;
};
Placement placementOf(const Transform& t) {
    if (!t.gameObject().parent()) return {t.localPosition(), t.localRotation()};
    return {t.position(), t.rotation()};
}

}  // namespace

class PhysicsWorld::Filter final : public b2ContactFilter {
  public:
    explicit Filter(PhysicsWorld& w) : w_(w) {}
    bool ShouldCollide(b2Fixture* a, b2Fixture* b) override {
        return w_.shouldCollide(*colliderOf(a), *colliderOf(b));
    }

  private:
    PhysicsWorld& w_;
};

class PhysicsWorld::Listener final : public b2ContactListener {
  public:
    explicit Listener(PhysicsWorld& w) : w_(w) {}
    void BeginContact(b2Contact* contact) override { w_.beginContact(contact); }
    void EndContact(b2Contact* contact) override { w_.endContact(contact); }

  private:
    PhysicsWorld& w_;
};

PhysicsWorld::PhysicsWorld()
    : world_(b2Vec2(0.0f, -9.81f)),
      filter_(std::make_unique<Filter>(*this)),
      listener_(std::make_unique<Listener>(*this)) {
    world_.SetContactFilter(filter_.get());
    world_.SetContactListener(listener_.get());
    std::fill(std::begin(layerMatrix_), std::end(layerMatrix_), kAllLayers);
}

PhysicsWorld::~PhysicsWorld() {
    // The world's objects normally go first; anything left must not reach back into a dead world.
    world_.SetContactListener(nullptr);
    for (Rigidbody* b : bodies_) {
        b->world_ = nullptr;
        b->body_ = nullptr;
    }
    for (Collider* c : colliders_) {
        c->world_ = nullptr;
        c->ownBody_ = nullptr;
        c->rigidbody_ = nullptr;
        c->fixtures_.clear();
        c->registered_ = false;
    }
}

PhysicsWorld* PhysicsWorld::of(World& world) {
    PhysicsWorld* physics = world.system<PhysicsWorld>();
    static bool warned = false;
    if (!physics && !warned) {
        warned = true;
        log::error("physics: this world has no PhysicsWorld system; colliders and bodies stay inert");
    }
    return physics;
}

glm::vec2 PhysicsWorld::gravity() const {
    return toGlm(world_.GetGravity());
}
void PhysicsWorld::setGravity(glm::vec2 g) {
    world_.SetGravity(toB2(g));
}

// --- registration ---

void PhysicsWorld::addBody(Rigidbody& rb) {
    Transform& t = rb.transform();
    b2BodyDef def;
    def.type = rb.bodyType == BodyType::Dynamic     ? b2_dynamicBody
               : rb.bodyType == BodyType::Kinematic ? b2_kinematicBody
                                                    : b2_staticBody;
    rb.syncedPosition_ = t.position();
    rb.syncedRotation_ = t.rotation();
    rb.syncedAngle_ = angleOf(rb.syncedRotation_);
    def.position = toB2(glm::vec2(rb.syncedPosition_));
    def.angle = rb.syncedAngle_;
    def.linearVelocity = toB2(rb.startVelocity);
    def.gravityScale = rb.gravityScale;
    def.linearDamping = rb.linearDrag;
    def.angularDamping = rb.angularDrag;
    def.fixedRotation = rb.freezeRotation;
    rb.body_ = world_.CreateBody(&def);
    rb.world_ = this;
    rb.index_ = bodies_.size();
    bodies_.push_back(&rb);
    reattachBelow(rb.gameObject());
}

void PhysicsWorld::removeBody(Rigidbody& rb) {
    if (!rb.body_) return;
    b2Body* body = rb.body_;
    // Its colliders move to their own static bodies (or to a body further up) first, which ends their
    // contacts with exit calls.
    std::vector<Collider*> carried;
    for (Collider* c : colliders_) {
        if (c->rigidbody_ == &rb) carried.push_back(c);
    }
    for (Collider* c : carried) destroyFixtures(*c);
    rb.body_ = nullptr;
    for (Collider* c : carried) build(*c);
    world_.DestroyBody(body);
    Rigidbody* last = bodies_.back();
    bodies_[rb.index_] = last;
    last->index_ = rb.index_;
    bodies_.pop_back();
    rb.world_ = nullptr;
    deliver();
}

void PhysicsWorld::addCollider(Collider& c) {
    c.world_ = this;
    if (!c.registered_) {
        c.index_ = colliders_.size();
        colliders_.push_back(&c);
        c.registered_ = true;
    }
    build(c);
    // A collider switched on against a body at rest must still meet what it overlaps: Box2D updates no
    // contact between a sleeping body and a static one.
    if (c.rigidbody_ && c.rigidbody_->body_) c.rigidbody_->body_->SetAwake(true);
}

void PhysicsWorld::removeCollider(Collider& c) {
    destroyFixtures(c);
    if (c.registered_) {
        Collider* last = colliders_.back();
        colliders_[c.index_] = last;
        last->index_ = c.index_;
        colliders_.pop_back();
        c.registered_ = false;
    }
    c.rigidbody_ = nullptr;
    c.carriedFromAbove_ = false;
    deliver();
}

void PhysicsWorld::forgetCollider(Collider& c) {
    for (auto it = ignoredPairs_.begin(); it != ignoredPairs_.end();) {
        it = it->first == c.instanceId() || it->second == c.instanceId() ? ignoredPairs_.erase(it)
                                                                         : std::next(it);
    }
}

void PhysicsWorld::reattachBelow(const GameObject& object) {
    for (Collider* c : colliders_) {
        if (&c->gameObject() == &object || c->gameObject().isDescendantOf(object)) build(*c);
    }
    deliver();
}

namespace {
Rigidbody* carrierOf(const Collider& c) {
    for (const GameObject* o = &c.gameObject(); o; o = o->parent()) {
        for (const auto& comp : o->components()) {
            auto* rb = dynamic_cast<Rigidbody*>(comp.get());
            if (rb && rb->alive() && rb->body()) return rb;
        }
    }
    return nullptr;
}
}  // namespace

void PhysicsWorld::destroyFixtures(Collider& c) {
    b2Body* body = c.rigidbody_ && c.rigidbody_->body_ ? c.rigidbody_->body_ : c.ownBody_;
    // Destroying fixtures ends their contacts through EndContact, which queues the exit calls.
    if (c.ownBody_) {
        world_.DestroyBody(c.ownBody_);
        c.ownBody_ = nullptr;
    } else if (body) {
        for (b2Fixture* f : c.fixtures_) body->DestroyFixture(f);
    }
    c.fixtures_.clear();
    if (c.rigidbody_ && c.rigidbody_->body_) resetMass(*c.rigidbody_);
}

void PhysicsWorld::build(Collider& c) {
    destroyFixtures(c);
    c.rigidbody_ = nullptr;
    c.carriedFromAbove_ = false;
    if (!c.alive() || !c.isActiveAndEnabled()) return;

    Rigidbody* rb = carrierOf(c);
    Transform& t = c.transform();
    b2Body* body;
    glm::vec3 bodyPosition;
    float bodyAngle;
    if (rb) {
        c.rigidbody_ = rb;
        body = rb->body_;
        bodyPosition = glm::vec3(toGlm(body->GetPosition()), 0.0f);
        bodyAngle = body->GetAngle();
    } else {
        c.syncedPosition_ = t.position();
        c.syncedRotation_ = t.rotation();
        b2BodyDef def;
        // Box2D pairs nothing with a static body unless the other side is dynamic, which would leave a
        // kinematic body passing a sensor unnoticed. A sensor of its own is therefore a weightless
        // dynamic body that nothing pushes (sensors have no response); filtering keeps two bodiless
        // colliders apart as before.
        def.type = c.isTrigger ? b2_dynamicBody : b2_staticBody;
        def.gravityScale = 0;
        def.fixedRotation = true;
        def.position = toB2(glm::vec2(c.syncedPosition_));
        def.angle = angleOf(c.syncedRotation_);
        c.ownBody_ = world_.CreateBody(&def);
        body = c.ownBody_;
        bodyPosition = c.syncedPosition_;
        bodyAngle = def.angle;
    }

    c.builtValues_.clear();
    c.shapeValues(c.builtValues_);
    glm::vec3 scale = t.lossyScale();
    c.builtScale_ = glm::vec2(scale);
    c.builtLayer_ = c.gameObject().layer();
    c.carriedFromAbove_ = rb && &rb->gameObject() != &c.gameObject();
    if (c.carriedFromAbove_) {
        c.builtRelativePosition_ = t.position() - rb->transform().position();
        c.builtRelativeRotation_ = glm::inverse(rb->transform().rotation()) * t.rotation();
    }

    float radius = 0;
    scratchPoints_.clear();
    auto shape = c.outline(scratchPoints_, radius);
    if (shape == Collider::Shape::None) return;

    // Outline points go through the object's full transform (scale, mirror, rotation) into the world
    // and then into the body's frame, which has no scale of its own.
    glm::mat4 toWorld = t.localToWorld();
    float cs = std::cos(-bodyAngle), sn = std::sin(-bodyAngle);
    auto toBody = [&](glm::vec2 local) {
        glm::vec3 w = glm::vec3(toWorld * glm::vec4(local, 0.0f, 1.0f)) - bodyPosition;
        return b2Vec2(cs * w.x - sn * w.y, sn * w.x + cs * w.y);
    };

    b2FixtureDef def;
    def.isSensor = c.isTrigger;
    def.friction = c.friction;
    def.restitution = c.bounciness;
    def.density = 1.0f;
    def.userData.pointer = reinterpret_cast<uintptr_t>(&c);

    b2PolygonShape polygon;
    b2CircleShape circle;
    b2EdgeShape edge;
    std::vector<b2Vec2>& verts = scratchVerts_;
    verts.clear();
    for (glm::vec2 p : scratchPoints_) verts.push_back(toBody(p));
    auto tooSmall = [&] {
        log::warning("physics: the collider on '" + c.gameObject().path() +
                     "' has no area and makes no shape");
    };
    switch (shape) {
        case Collider::Shape::Circle: {
            circle.m_p = verts.at(0);
            circle.m_radius = radius * std::max(std::fabs(scale.x), std::fabs(scale.y));
            if (circle.m_radius <= b2_linearSlop) return tooSmall();
            def.shape = &circle;
            break;
        }
        case Collider::Shape::Polygon: {
            if (verts.size() > b2_maxPolygonVertices) verts.resize(b2_maxPolygonVertices);
            if (!hasArea(verts)) return tooSmall();
            polygon.Set(verts.data(), int(verts.size()));
            def.shape = &polygon;
            break;
        }
        case Collider::Shape::Chain: {
            // One two-sided edge per segment: Box2D's chains collide from one side only.
            for (size_t i = 1; i < verts.size(); ++i) {
                if (b2DistanceSquared(verts[i - 1], verts[i]) <= b2_linearSlop * b2_linearSlop) continue;
                edge.SetTwoSided(verts[i - 1], verts[i]);
                def.shape = &edge;
                c.fixtures_.push_back(body->CreateFixture(&def));
            }
            if (c.fixtures_.empty()) return tooSmall();
            if (rb) resetMass(*rb);
            return;
        }
        case Collider::Shape::None:
            return;
    }
    c.fixtures_.push_back(body->CreateFixture(&def));
    if (rb) resetMass(*rb);
}

void PhysicsWorld::resetMass(Rigidbody& rb) {
    b2Body* body = rb.body_;
    body->ResetMassData();
    if (body->GetType() != b2_dynamicBody || rb.mass <= 0) return;
    b2MassData data;
    body->GetMassData(&data);
    if (data.mass <= 0) return;
    float k = rb.mass / data.mass;
    // Inertia about the centre scales with the mass; keep the centre where the shapes put it.
    float centreInertia = data.I - data.mass * b2Dot(data.center, data.center);
    data.mass = rb.mass;
    data.I = centreInertia * k + data.mass * b2Dot(data.center, data.center);
    body->SetMassData(&data);
}

void PhysicsWorld::refilter(Collider& c) {
    for (b2Fixture* f : c.fixtures_) f->Refilter();
    // Pairs that filtering let through again become contacts now, so they can touch in the next step
    // rather than one step later.
    if (!stepping_) const_cast<b2ContactManager&>(world_.GetContactManager()).FindNewContacts();
}

// --- filtering ---

bool PhysicsWorld::shouldCollide(const Collider& a, const Collider& b) const {
    if (!a.rigidbody_ && !b.rigidbody_) return false;  // neither moves as a body: a wall in a trigger area
    int la = a.gameObject().layer(), lb = b.gameObject().layer();
    if (!(layerMatrix_[la] & (1u << lb))) return false;
    return ignoredPairs_.empty() || !ignoredPairs_.count(pairKey(a, b));
}

void PhysicsWorld::ignoreLayerCollision(int a, int b, bool ignore) {
    if (a < 0 || a > 31 || b < 0 || b > 31) {
        log::warning("physics: ignoreLayerCollision takes layers 0..31, not " + std::to_string(a) + " and " +
                     std::to_string(b));
        return;
    }
    if (getIgnoreLayerCollision(a, b) == ignore) return;
    if (ignore) {
        layerMatrix_[a] &= ~(1u << b);
        layerMatrix_[b] &= ~(1u << a);
    } else {
        layerMatrix_[a] |= 1u << b;
        layerMatrix_[b] |= 1u << a;
    }
    for (Collider* c : colliders_) {
        int l = c->gameObject().layer();
        if (l == a || l == b) refilter(*c);
    }
}

bool PhysicsWorld::getIgnoreLayerCollision(int a, int b) const {
    if (a < 0 || a > 31 || b < 0 || b > 31) return false;
    return !(layerMatrix_[a] & (1u << b));
}

void PhysicsWorld::ignoreCollision(Collider& a, Collider& b, bool ignore) {
    auto key = pairKey(a, b);
    bool changed = ignore ? ignoredPairs_.insert(key).second : ignoredPairs_.erase(key) > 0;
    if (!changed) return;
    refilter(a);
    refilter(b);
}

bool PhysicsWorld::getIgnoreCollision(const Collider& a, const Collider& b) const {
    return ignoredPairs_.count(pairKey(a, b)) > 0;
}

// --- stepping ---

void PhysicsWorld::fixedStep(World& world, float fixedDelta) {
    if (world.time().timeScale <= 0) return;
    step(fixedDelta);
}

void PhysicsWorld::step(float delta) {
    if (delta <= 0) return;
    syncBeforeStep(delta);
    ++stepCount_;
    stepping_ = true;
    world_.Step(delta, velocityIterations, positionIterations);
    stepping_ = false;
    // Pairs a rebuild parted for good: their exits come before this step's enters.
    events_.insert(events_.begin(), rebuildExits_.begin(), rebuildExits_.end());
    rebuildExits_.clear();
    syncAfterStep();
    queueStays();
    deliver();
}

void PhysicsWorld::syncBeforeStep(float delta) {
    for (Rigidbody* rb : bodies_) {
        b2Body* body = rb->body_;
        auto [p, q] = placementOf(rb->gameObject().transform());
        if (p != rb->syncedPosition_ || q != rb->syncedRotation_) {
            // The transform was written since the last step: teleport.
            rb->syncedPosition_ = p;
            rb->syncedRotation_ = q;
            rb->syncedAngle_ = angleOf(q);
            body->SetTransform(toB2(glm::vec2(p)), rb->syncedAngle_);
            body->SetAwake(true);
        }
        if (rb->pendingForce_ != glm::vec2(0.0f)) {
            body->ApplyForceToCenter(toB2(rb->pendingForce_), true);
            rb->pendingForce_ = glm::vec2(0.0f);
        }
        if (rb->pendingTorque_ != 0) {
            body->ApplyTorque(rb->pendingTorque_, true);
            rb->pendingTorque_ = 0;
        }
        if (rb->hasMoveTarget_) {
            rb->velocityBeforeMove_ = toGlm(body->GetLinearVelocity());
            body->SetLinearVelocity(toB2((rb->moveTarget_ - toGlm(body->GetPosition())) / delta));
            body->SetAwake(true);
        }
    }
    for (size_t i = 0; i < colliders_.size(); ++i) {
        Collider& c = *colliders_[i];
        Transform& t = c.gameObject().transform();
        bool root = !c.gameObject().parent();
        bool rebuild = false;
        if (c.ownBody_) {
            auto [p, q] = placementOf(t);
            if (p != c.syncedPosition_ || q != c.syncedRotation_) {
                c.syncedPosition_ = p;
                c.syncedRotation_ = q;
                c.ownBody_->SetTransform(toB2(glm::vec2(p)), angleOf(q));
                c.ownBody_->SetAwake(true);
            }
        } else if (c.carriedFromAbove_) {
            Transform& bt = c.rigidbody_->transform();
            rebuild = t.position() - bt.position() != c.builtRelativePosition_ ||
                      glm::inverse(bt.rotation()) * t.rotation() != c.builtRelativeRotation_;
        }
        if (glm::vec2(root ? t.localScale() : t.lossyScale()) != c.builtScale_) rebuild = true;
        scratchValues_.clear();
        c.shapeValues(scratchValues_);
        if (scratchValues_ != c.builtValues_) rebuild = true;
        if (rebuild) {
            rebuilding_ = true;
            build(c);
            rebuilding_ = false;
        } else if (c.gameObject().layer() != c.builtLayer_) {
            c.builtLayer_ = c.gameObject().layer();
            refilter(c);
        }
    }
    deliver();
}

void PhysicsWorld::syncAfterStep() {
    for (Rigidbody* rb : bodies_) {
        b2Body* body = rb->body_;
        if (rb->hasMoveTarget_) {
            body->SetLinearVelocity(toB2(rb->velocityBeforeMove_));
            rb->hasMoveTarget_ = false;
        }
        if (body->GetType() == b2_staticBody || !body->IsAwake()) continue;
        Transform& t = rb->gameObject().transform();
        glm::vec3 p(toGlm(body->GetPosition()), rb->syncedPosition_.z);
        float angle = body->GetAngle();
        bool turned = angle != rb->syncedAngle_;
        rb->syncedAngle_ = angle;
        glm::quat q = turned ? glm::angleAxis(angle, glm::vec3(0, 0, 1)) : glm::quat();
        if (!t.gameObject().parent()) {
            t.setLocalPosition(p);
            if (turned) t.setLocalRotation(q);
            rb->syncedPosition_ = p;
            rb->syncedRotation_ = t.localRotation();
            continue;
        }
        t.setPosition(p);
        if (turned) t.setRotation(q);
        // Read back: under a parent the local values are derived, and the next step compares with these.
        rb->syncedPosition_ = t.position();
        rb->syncedRotation_ = t.rotation();
    }
}

// --- contacts ---

void PhysicsWorld::addRecord(const ContactRecord& record) {
    contacts_.push_back(record);
}

void PhysicsWorld::beginContact(b2Contact* contact) {
    Collider* a = colliderOf(contact->GetFixtureA());
    Collider* b = colliderOf(contact->GetFixtureB());
    bool trigger = contact->GetFixtureA()->IsSensor() || contact->GetFixtureB()->IsSensor();
    GameObject* bodyA = a->rigidbody_ ? &a->rigidbody_->gameObject() : nullptr;
    GameObject* bodyB = b->rigidbody_ ? &b->rigidbody_->gameObject() : nullptr;
    // The pair counts once however many of its fixtures touch.
    if (manyFixtures(*a, *b)) {
        for (const ContactRecord& r : contacts_) {
            if ((r.a == a && r.b == b) || (r.a == b && r.b == a)) {
                addRecord({contact, a, b, bodyA, bodyB, trigger, r.bornStep});
                return;
            }
        }
    }
    for (size_t i = 0; i < rebuildExits_.size(); ++i) {
        const Event& parted = rebuildExits_[i];
        if ((parted.a == a && parted.b == b) || (parted.a == b && parted.b == a)) {
            rebuildExits_.erase(rebuildExits_.begin() + static_cast<long>(i));
            addRecord({contact, a, b, bodyA, bodyB, trigger, 0});
            return;
        }
    }
    addRecord({contact, a, b, bodyA, bodyB, trigger, stepCount_});
    Event e{EventKind::Enter, trigger, a, b, bodyA, bodyB, {}};
    fillCollision(contact, *a, *b, e.collisionForA);
    events_.push_back(e);
}

void PhysicsWorld::endContact(b2Contact* contact) {
    // A scan of the touching contacts (a few dozen in a room) rather than an index, whose nodes would
    // be allocated and freed with every contact that begins and ends.
    auto it = std::find_if(contacts_.begin(), contacts_.end(),
                           [contact](const ContactRecord& r) { return r.contact == contact; });
    if (it == contacts_.end()) return;
    ContactRecord record = *it;
    if (std::next(it) != contacts_.end()) *it = contacts_.back();
    contacts_.pop_back();
    if (manyFixtures(*record.a, *record.b)) {
        for (const ContactRecord& r : contacts_) {
            if ((r.a == record.a && r.b == record.b) || (r.a == record.b && r.b == record.a)) return;
        }
    }
    Event e{EventKind::Exit, record.trigger, record.a, record.b, record.bodyObjectA, record.bodyObjectB, {}};
    e.collisionForA.collider = record.b;
    e.collisionForA.otherCollider = record.a;
    (rebuilding_ ? rebuildExits_ : events_).push_back(e);
}

void PhysicsWorld::fillCollision(b2Contact* contact, Collider& a, Collider& b, Collision& out) const {
    out.collider = &b;
    out.otherCollider = &a;
    if (contact->GetFixtureA()->IsSensor() || contact->GetFixtureB()->IsSensor()) return;
    b2WorldManifold manifold;
    contact->GetWorldManifold(&manifold);
    // Box2D's normal points from its fixture A to B; our side a may be its B.
    float sign = colliderOf(contact->GetFixtureA()) == &a ? 1.0f : -1.0f;
    out.normal = toGlm(manifold.normal) * sign;
    out.pointCount = contact->GetManifold()->pointCount;
    for (int i = 0; i < out.pointCount && i < 2; ++i) out.points[i] = toGlm(manifold.points[i]);
    b2Body* ba = contact->GetFixtureA()->GetBody();
    b2Body* bb = contact->GetFixtureB()->GetBody();
    glm::vec2 rel = toGlm(bb->GetLinearVelocity() - ba->GetLinearVelocity());
    out.relativeVelocity = rel * sign;
}

uint32_t PhysicsWorld::listenerMask(Collider& c) {
    const GameObject* bodyObject = c.rigidbody_ ? &c.rigidbody_->gameObject() : nullptr;
    size_t n0 = c.gameObject().components().size();
    size_t n1 = bodyObject ? bodyObject->components().size() : 0;
    if (n0 != c.listenerKey_[0] || n1 != c.listenerKey_[1] || bodyObject != c.listenerBodyObject_) {
        uint32_t mask = 0;
        auto scan = [&](const GameObject& o) {
            for (const auto& comp : o.components()) {
                if (auto* b = dynamic_cast<Behaviour*>(comp.get())) mask |= b->type().callMask;
            }
        };
        scan(c.gameObject());
        if (bodyObject && bodyObject != &c.gameObject()) scan(*bodyObject);
        c.listenerMask_ = mask;
        c.listenerKey_[0] = n0;
        c.listenerKey_[1] = n1;
        c.listenerBodyObject_ = bodyObject;
    }
    return c.listenerMask_;
}

void PhysicsWorld::queueStays() {
    constexpr uint32_t stayCalls = CallTriggerStay | CallCollisionStay;
    // No receiver runs while stays are queued, so a collider's mask holds for the whole loop; asking
    // once per collider spares reading its objects again for each of its contacts.
    auto mask = [this](Collider& c) {
        if (c.stayCheckStep_ == stepCount_) return c.listenerMask_;
        c.stayCheckStep_ = stepCount_;
        return listenerMask(c);
    };
    for (size_t i = 0; i < contacts_.size(); ++i) {
        const ContactRecord& r = contacts_[i];
        if (r.bornStep >= stepCount_) continue;
        if (!((mask(*r.a) | mask(*r.b)) & stayCalls)) continue;
        // A pair held through several fixtures stays once.
        if (manyFixtures(*r.a, *r.b)) {
            bool first = true;
            for (size_t j = 0; j < i && first; ++j) {
                const ContactRecord& r2 = contacts_[j];
                if ((r2.a == r.a && r2.b == r.b) || (r2.a == r.b && r2.b == r.a)) first = false;
            }
            if (!first) continue;
        }
        Event e{EventKind::Stay, r.trigger, r.a, r.b, r.bodyObjectA, r.bodyObjectB, {}};
        fillCollision(r.contact, *r.a, *r.b, e.collisionForA);
        events_.push_back(e);
    }
}

void PhysicsWorld::deliver() {
    if (stepping_ || delivering_) return;
    delivering_ = true;
    // Receivers may enable, disable or destroy colliders, which queues more events behind these.
    for (size_t i = 0; i < events_.size(); ++i) {
        Event e = events_[i];
        deliverOne(e);
    }
    events_.clear();
    delivering_ = false;
}

void PhysicsWorld::deliverOne(const Event& e) {
    // A receiver earlier in this round may have switched one of the two off; its exit follows.
    if (e.kind == EventKind::Stay && (e.a->fixtures_.empty() || e.b->fixtures_.empty())) return;
    Collision forB = e.collisionForA;
    forB.collider = e.a;
    forB.otherCollider = e.b;
    forB.normal = -forB.normal;
    forB.relativeVelocity = -forB.relativeVelocity;
    Collision forA = e.collisionForA;
    forA.rigidbody = e.b->attachedRigidbody();
    forA.gameObject = &e.b->gameObject();
    forB.rigidbody = e.a->attachedRigidbody();
    forB.gameObject = &e.a->gameObject();
    callSide(*e.a, *e.b, e.bodyObjectA, e, forA);
    callSide(*e.b, *e.a, e.bodyObjectB, e, forB);
}

void PhysicsWorld::callSide(Collider& self, Collider& other, GameObject* bodyObject, const Event& e,
                            const Collision& c) {
    Call call = e.trigger ? (e.kind == EventKind::Enter  ? CallTriggerEnter
                             : e.kind == EventKind::Stay ? CallTriggerStay
                                                         : CallTriggerExit)
                          : (e.kind == EventKind::Enter  ? CallCollisionEnter
                             : e.kind == EventKind::Stay ? CallCollisionStay
                                                         : CallCollisionExit);
    // Exits come after a collider left its body, so the cached mask may no longer cover the body's object.
    if (e.kind != EventKind::Exit && !(listenerMask(self) & call)) return;
    auto visit = [&](GameObject& object) {
        if (!object.alive()) return;
        // Index loop and handles: a receiver may add components or destroy the object.
        Handle<Collider> otherHandle(&other);
        for (size_t i = 0; i < object.components().size(); ++i) {
            auto* b = dynamic_cast<Behaviour*>(object.components()[i].get());
            if (!b || !b->alive() || !b->handles(call)) continue;
            object.world().guarded(*b, "contact", [&] {
                switch (call) {
                    case CallTriggerEnter:
                        b->onTriggerEnter(other);
                        break;
                    case CallTriggerStay:
                        b->onTriggerStay(other);
                        break;
                    case CallTriggerExit:
                        b->onTriggerExit(other);
                        break;
                    case CallCollisionEnter:
                        b->onCollisionEnter(c);
                        break;
                    case CallCollisionStay:
                        b->onCollisionStay(c);
                        break;
                    default:
                        b->onCollisionExit(c);
                        break;
                }
            });
        }
    };
    visit(self.gameObject());
    if (bodyObject && bodyObject != &self.gameObject()) visit(*bodyObject);
}

}  // namespace hm
