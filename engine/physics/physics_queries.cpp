// Ray, line and point queries of the physics world. Box2D walks its tree with a stack of its own; the
// callbacks here keep what they find in the caller's storage, so nothing is allocated per query.
#include <algorithm>
#include <cmath>

#include "engine/core/game_object.h"
#include "engine/physics/collider.h"
#include "engine/physics/physics_world.h"
#include "engine/physics/pose.h"

namespace hm {
namespace {

// Relies on every fixture in the world carrying its Collider in the user data; the layer test
// below follows this pointer without a null check.
Collider* colliderOf(b2Fixture* f) {
    return reinterpret_cast<Collider*>(f->GetUserData().pointer);
}

bool wanted(b2Fixture* f, uint32_t mask, bool sensors) {
    // Each layer is one bit of the mask, so layer 3 is tested with 8 and layers must lie in 0..31.
    // Sensors pass only when asked for.
    return (mask & (1u << colliderOf(f)->gameObject().layer())) && (sensors || !f->IsSensor());
}

// Mask and sensors have no defaults and must be set before the cast.
struct ClosestRay final : b2RayCastCallback {
    uint32_t mask;
    bool sensors;
    std::optional<RaycastHit> hit;
    float ReportFixture(b2Fixture* f, const b2Vec2& point, const b2Vec2& normal, float fraction) override {
        // To Box2D, -1 means ignore this fixture and go on with the ray unchanged.
        if (!wanted(f, mask, sensors)) return -1;
        // Overwriting is right because the ray has been cut at the previous hit, so a later report
        // is no farther away. The distance stays 0 here; linecast fills it in.
        hit = RaycastHit{colliderOf(f), toGlm(point), toGlm(normal), 0, fraction};
        return fraction;  // only nearer hits from here on
    }
};

struct EveryRay final : b2RayCastCallback {
    uint32_t mask;
    bool sensors;
    std::vector<RaycastHit>* hits;
    float ReportFixture(b2Fixture* f, const b2Vec2& point, const b2Vec2& normal, float fraction) override {
        if (!wanted(f, mask, sensors)) return -1;
        hits->push_back(RaycastHit{colliderOf(f), toGlm(point), toGlm(normal), 0, fraction});
        // Keeps the ray at full length, so farther fixtures are reported too, in no useful order.
        return 1;
    }
};

// Whether a direction and distance make a ray; the end point of one.
bool rayEnd(glm::vec2 origin, glm::vec2 direction, float distance, glm::vec2& end) {
    // Written as "not greater than" so that NaN is refused along with zero and negative values.
    if (!(glm::length(direction) > 0) || !(distance > 0)) return false;
    // The direction's length does not matter: origin (1, 0), direction (0, 5) and distance 3 end
    // at (1, 3). The cap turns an infinite distance into a usable end point.
    end = origin + glm::normalize(direction) * std::min(distance, PhysicsWorld::kFar);
    return true;
}

// The tree is searched by box, so a point needs a tiny one. It only gathers candidates; TestPoint
// decides.
b2AABB aroundPoint(b2Vec2 p) {
    b2AABB box;
    box.lowerBound = p - b2Vec2(0.001f, 0.001f);
    box.upperBound = p + b2Vec2(0.001f, 0.001f);
    return box;
}

}  // namespace

std::optional<RaycastHit> PhysicsWorld::linecast(glm::vec2 from, glm::vec2 to, uint32_t layerMask,
                                                 bool includeSensors) {
    const float length = glm::distance(from, to);
    // Box2D asserts that a ray has some length, so a zero one must stop here.
    if (!(length > 0)) return std::nullopt;
    ClosestRay cb;
    cb.mask = layerMask;
    cb.sensors = includeSensors;
    world_.RayCast(&cb, toB2(from), toB2(to));
    if (cb.hit) cb.hit->distance = cb.hit->fraction * length;
    return cb.hit;
}

std::optional<RaycastHit> PhysicsWorld::raycast(glm::vec2 origin, glm::vec2 direction, float distance,
                                                uint32_t layerMask, bool includeSensors) {
    glm::vec2 end;
    if (!rayEnd(origin, direction, distance, end)) return std::nullopt;
    // The hit's fraction refers to the ray after the cap, not to the distance passed in.
    return linecast(origin, end, layerMask, includeSensors);
}

size_t PhysicsWorld::linecastAll(glm::vec2 from, glm::vec2 to, std::vector<RaycastHit>& out,
                                 uint32_t layerMask, bool includeSensors) {
    // Cleared before the early return, so old hits never remain in the caller's vector.
    out.clear();
    const float length = glm::distance(from, to);
    if (!(length > 0)) return 0;
    EveryRay cb;
    cb.mask = layerMask;
    cb.sensors = includeSensors;
    cb.hits = &out;
    world_.RayCast(&cb, toB2(from), toB2(to));
    // Must come before the duplicates are dropped: the first hit kept for a collider is then its
    // nearest.
    std::sort(out.begin(), out.end(),
              [](const RaycastHit& a, const RaycastHit& b) { return a.fraction < b.fraction; });
    // A bent edge reports each segment it crosses; the nearest hit of each collider is enough.
    size_t kept = 0;
    // Packs the kept hits to the front in place; kept never passes i, so no unread hit is
    // overwritten. Hits on A at 0.2, B at 0.3 and A at 0.6 leave A at 0.2 and B at 0.3.
    for (size_t i = 0; i < out.size(); ++i) {
        const auto first = out.begin(), last = out.begin() + static_cast<std::ptrdiff_t>(kept);
        if (std::none_of(first, last, [&](const RaycastHit& k) { return k.collider == out[i].collider; })) {
            out[kept] = out[i];
            out[kept].distance = out[kept].fraction * length;
            ++kept;
        }
    }
    out.resize(kept);
    return kept;
}

size_t PhysicsWorld::raycastAll(glm::vec2 origin, glm::vec2 direction, float distance,
                                std::vector<RaycastHit>& out, uint32_t layerMask, bool includeSensors) {
    glm::vec2 end;
    if (!rayEnd(origin, direction, distance, end)) {
        // linecastAll is not reached on this path, so its clearing has to be done here.
        out.clear();
        return 0;
    }
    return linecastAll(origin, end, out, layerMask, includeSensors);
}

// Returns a new vector on each call; the overload above lets a caller reuse one vector's storage.
std::vector<RaycastHit> PhysicsWorld::linecastAll(glm::vec2 from, glm::vec2 to, uint32_t layerMask,
                                                  bool includeSensors) {
    std::vector<RaycastHit> out;
    linecastAll(from, to, out, layerMask, includeSensors);
    return out;
}

std::vector<RaycastHit> PhysicsWorld::raycastAll(glm::vec2 origin, glm::vec2 direction, float distance,
                                                 uint32_t layerMask, bool includeSensors) {
    std::vector<RaycastHit> out;
    raycastAll(origin, direction, distance, out, layerMask, includeSensors);
    return out;
}

// The answer is whichever match the tree walk meets first, not the nearest or topmost one, and
// null when there is none.
Collider* PhysicsWorld::overlapPoint(glm::vec2 point, uint32_t layerMask, bool includeSensors) {
    struct First final : b2QueryCallback {
        b2Vec2 p;
        uint32_t mask;
        bool sensors;
        Collider* found = nullptr;
        bool ReportFixture(b2Fixture* f) override {
            // Returning true moves on to the next candidate. The layer and sensor test comes
            // before the exact shape test.
            if (!wanted(f, mask, sensors) || !f->TestPoint(p)) return true;
            found = colliderOf(f);
            return false;  // the first is the answer: stop looking
        }
    } q;
    q.p = toB2(point);
    q.mask = layerMask;
    q.sensors = includeSensors;
    world_.QueryAABB(&q, aroundPoint(q.p));
    return q.found;
}

size_t PhysicsWorld::overlapPointAll(glm::vec2 point, std::vector<Collider*>& out, uint32_t layerMask,
                                     bool includeSensors) {
    struct Every final : b2QueryCallback {
        b2Vec2 p;
        uint32_t mask;
        bool sensors;
        std::vector<Collider*>* found;
        bool ReportFixture(b2Fixture* f) override {
            if (!wanted(f, mask, sensors) || !f->TestPoint(p)) return true;
            Collider* c = colliderOf(f);
            // A collider can own several fixtures that contain the point, but is listed once.
            if (std::find(found->begin(), found->end(), c) == found->end()) found->push_back(c);
            return true;
        }
    } q;
    // Has to happen before the query, since the duplicate check searches this same vector.
    out.clear();
    q.p = toB2(point);
    q.mask = layerMask;
    q.sensors = includeSensors;
    q.found = &out;
    world_.QueryAABB(&q, aroundPoint(q.p));
    return out.size();
}

std::vector<Collider*> PhysicsWorld::overlapPointAll(glm::vec2 point, uint32_t layerMask,
                                                     bool includeSensors) {
    std::vector<Collider*> out;
    overlapPointAll(point, out, layerMask, includeSensors);
    return out;
}

}  // namespace hm
