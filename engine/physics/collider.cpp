/*
 * Links scene collision shapes to the physics world: enabling a collider adds it there, disabling
 * removes it and destroying makes the world forget it. Subclasses supply their geometry through
 * outline and the values that define it through shapeValues. Setters store the value and then
 * refresh, which rebuilds at once if the collider is registered. Bounds and point tests read the
 * built fixtures, so a field edited directly shows there only after a rebuild.
 */
#include "engine/physics/collider.h"

#include <box2d/box2d.h>

#include <cmath>

#include "engine/core/game_object.h"
#include "engine/core/world.h"
#include "engine/physics/physics_world.h"
#include "engine/physics/pose.h"
#include "engine/physics/rigidbody.h"

namespace hm {

HM_REGISTER(Collider, "Collider")
HM_REGISTER(BoxCollider, "BoxCollider")
HM_REGISTER(CircleCollider, "CircleCollider")
HM_REGISTER(PolygonCollider, "PolygonCollider")
HM_REGISTER(EdgeCollider, "EdgeCollider")

void Collider::reflect(TypeBuilder<Collider>& t) {
    t.field("offset", &Collider::offset);
    t.field("isTrigger", &Collider::isTrigger);
    t.field("friction", &Collider::friction);
    t.field("bounciness", &Collider::bounciness);
}

void BoxCollider::reflect(TypeBuilder<BoxCollider>& t) {
    t.inherit<Collider>();
    t.field("size", &BoxCollider::size);
}

void CircleCollider::reflect(TypeBuilder<CircleCollider>& t) {
    t.inherit<Collider>();
    t.field("radius", &CircleCollider::radius);
}

void PolygonCollider::reflect(TypeBuilder<PolygonCollider>& t) {
    t.inherit<Collider>();
    t.field("points", &PolygonCollider::points);
}

void EdgeCollider::reflect(TypeBuilder<EdgeCollider>& t) {
    t.inherit<Collider>();
    t.field("points", &EdgeCollider::points);
}

void Collider::onEnable() {
    // Without a physics world nothing is added.
    if (PhysicsWorld* w = PhysicsWorld::of(world())) w->addCollider(*this);
}

void Collider::onDisable() {
    if (world_) world_->removeCollider(*this);
}

void Collider::onDestroy() {
    if (world_) world_->forgetCollider(*this);
}

void Collider::refresh() {
    // On a collider that is not registered a setter only stores its value.
    if (world_ && registered_) {
        world_->build(*this);
        world_->deliver();
    }
}

void Collider::setOffset(glm::vec2 value) {
    offset = value;
    refresh();
}

void Collider::setIsTrigger(bool value) {
    // Setting the same value again skips the rebuild.
    if (isTrigger == value) return;
    isTrigger = value;
    refresh();
}

// The base class has no geometry; it leaves both outputs untouched.
Collider::Shape Collider::outline(std::vector<glm::vec2>&, float&) const {
    return Shape::None;
}

void Collider::shapeValues(ShapeValues& out) const {
    out.add(offset);
    // The flag goes in as a number so that flipping it changes the fingerprint.
    out.add(isTrigger ? 1.0f : 0.0f);
    out.add(friction);
    out.add(bounciness);
}

Bounds Collider::bounds() const {
    glm::vec2 here(transform().position());
    if (fixtures_.empty()) return {here, here};
    // Starts inside out, so the first part replaces both corners.
    Bounds out{glm::vec2(INFINITY), glm::vec2(-INFINITY)};
    for (b2Fixture* f : fixtures_) {
        const b2Transform& xf = f->GetBody()->GetTransform();
        // A chain has one child per segment, each with its own box; the loop joins them all.
        for (int child = 0; child < f->GetShape()->GetChildCount(); ++child) {
            b2AABB part;
            f->GetShape()->ComputeAABB(&part, xf, child);
            // Polygons carry a thin skin that is not part of the outline.
            glm::vec2 skin(f->GetType() == b2Shape::e_polygon ? f->GetShape()->m_radius : 0.0f);
            // The skin is taken off both sides: with a skin of 0.01, a reported -0.51..0.51
            // becomes -0.5..0.5.
            out.min = glm::min(out.min, toGlm(part.lowerBound) + skin);
            out.max = glm::max(out.max, toGlm(part.upperBound) - skin);
        }
    }
    return out;
}

// Box2D chains have no inside, so an EdgeCollider answers false for every point.
bool Collider::overlapPoint(glm::vec2 point) const {
    for (b2Fixture* f : fixtures_) {
        if (f->TestPoint(toB2(point))) return true;
    }
    return false;
}

// --- shapes ---

Collider::Shape BoxCollider::outline(std::vector<glm::vec2>& out, float&) const {
    // Corners run counterclockwise from the lower left: size (2, 1) without offset gives (-1,
    // -0.5), (1, -0.5), (1, 0.5), (-1, 0.5).
    glm::vec2 h = size * 0.5f;
    out.insert(out.end(), {offset + glm::vec2(-h.x, -h.y), offset + glm::vec2(h.x, -h.y),
                           offset + glm::vec2(h.x, h.y), offset + glm::vec2(-h.x, h.y)});
    return Shape::Polygon;
}

void BoxCollider::shapeValues(ShapeValues& out) const {
    // The shared values must go in too, or an edit of offset or friction would go unnoticed.
    Collider::shapeValues(out);
    out.add(size);
}

void BoxCollider::setSize(glm::vec2 value) {
    size = value;
    refresh();
}

Collider::Shape CircleCollider::outline(std::vector<glm::vec2>& out, float& r) const {
    // The single point is the centre; only this shape sets the radius.
    out.push_back(offset);
    r = radius;
    return Shape::Circle;
}

void CircleCollider::shapeValues(ShapeValues& out) const {
    Collider::shapeValues(out);
    out.add(radius);
}

void CircleCollider::setRadius(float value) {
    radius = value;
    refresh();
}

Collider::Shape PolygonCollider::outline(std::vector<glm::vec2>& out, float&) const {
    for (glm::vec2 p : points) out.push_back(p + offset);
    return Shape::Polygon;
}

void PolygonCollider::shapeValues(ShapeValues& out) const {
    Collider::shapeValues(out);
    for (glm::vec2 p : points) out.add(p);
}

void PolygonCollider::setPoints(std::vector<glm::vec2> value) {
    points = std::move(value);
    refresh();
}

Collider::Shape EdgeCollider::outline(std::vector<glm::vec2>& out, float&) const {
    // The last point is not joined back to the first, so the line stays open.
    for (glm::vec2 p : points) out.push_back(p + offset);
    return Shape::Chain;
}

void EdgeCollider::shapeValues(ShapeValues& out) const {
    Collider::shapeValues(out);
    for (glm::vec2 p : points) out.add(p);
}

void EdgeCollider::setPoints(std::vector<glm::vec2> value) {
    points = std::move(value);
    refresh();
}

}  // namespace hm
