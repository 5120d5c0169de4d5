/*
 * Passes calls through to the Box2D body while one exists, and falls back to the stored fields or
 * the transform while there is none. Enabling and disabling hand the component to the physics
 * world, which is a friend and shares its private state. Forces, torques and move targets are only
 * recorded here, for the physics step to pick up. Angles are in degrees on this interface and in
 * radians in Box2D.
 */
#include "engine/physics/rigidbody.h"

#include <glm/gtc/constants.hpp>

#include "engine/core/game_object.h"
#include "engine/core/world.h"
#include "engine/physics/physics_world.h"
#include "engine/physics/pose.h"

namespace hm {

HM_REGISTER(Rigidbody, "Rigidbody")

void Rigidbody::reflect(TypeBuilder<Rigidbody>& t) {
    t.field("bodyType", &Rigidbody::bodyType);
    t.field("mass", &Rigidbody::mass);
    t.field("gravityScale", &Rigidbody::gravityScale);
    t.field("linearDrag", &Rigidbody::linearDrag);
    t.field("angularDrag", &Rigidbody::angularDrag);
    t.field("freezeRotation", &Rigidbody::freezeRotation);
    t.field("velocity", &Rigidbody::startVelocity);
}

void Rigidbody::onEnable() {
    if (PhysicsWorld* w = PhysicsWorld::of(world())) w->addBody(*this);
}

void Rigidbody::onDisable() {
    if (world_) world_->removeBody(*this);
}

// The field is set even without a body. Box2D's SetType recomputes the mass from the fixtures, so
// resetMass has to come after it.
void Rigidbody::setBodyType(BodyType type) {
    bodyType = type;
    if (!body_) return;
    body_->SetType(type == BodyType::Dynamic     ? b2_dynamicBody
                   : type == BodyType::Kinematic ? b2_kinematicBody
                                                 : b2_staticBody);
    world_->resetMass(*this);
}

void Rigidbody::setMass(float value) {
    mass = value;
    if (body_) world_->resetMass(*this);
}

void Rigidbody::setGravityScale(float value) {
    gravityScale = value;
    if (body_) body_->SetGravityScale(value);
}

void Rigidbody::setFreezeRotation(bool value) {
    freezeRotation = value;
    if (body_) body_->SetFixedRotation(value);
}

glm::vec2 Rigidbody::velocity() const {
    return body_ ? toGlm(body_->GetLinearVelocity()) : startVelocity;
}

void Rigidbody::setVelocity(glm::vec2 v) {
    if (body_) {
        body_->SetLinearVelocity(toB2(v));
        // A zero velocity wakes nothing, so code that stops a resting body every frame lets it
        // stay asleep.
        if (v != glm::vec2(0.0f)) body_->SetAwake(true);
    } else {
        startVelocity = v;
    }
}

float Rigidbody::angularVelocity() const {
    return body_ ? glm::degrees(body_->GetAngularVelocity()) : 0.0f;
}

void Rigidbody::setAngularVelocity(float degreesPerSecond) {
    if (body_) body_->SetAngularVelocity(glm::radians(degreesPerSecond));
}

glm::vec2 Rigidbody::position() const {
    return body_ ? toGlm(body_->GetPosition()) : glm::vec2(transform().position());
}

// The body's angle counts whole turns and can pass 360, while the transform's comes from atan2 and
// stays within -180 to 180.
float Rigidbody::rotation() const {
    return glm::degrees(body_ ? body_->GetAngle() : angleOf(transform().rotation()));
}

// Without a body an impulse goes into the start velocity as force / mass: an impulse of 6 on mass
// 2 adds 3. A mass of zero or less counts as 1 there.
void Rigidbody::addForce(glm::vec2 force, ForceMode mode) {
    if (mode == ForceMode::Impulse && body_) {
        body_->ApplyLinearImpulseToCenter(toB2(force), true);
    } else if (mode == ForceMode::Impulse) {
        startVelocity += force / (mass > 0 ? mass : 1.0f);
    } else {
        pendingForce_ += force;
    }
}

void Rigidbody::addTorque(float torque, ForceMode mode) {
    if (mode == ForceMode::Impulse && body_) {
        body_->ApplyAngularImpulse(torque, true);
    } else if (mode == ForceMode::Force) {
        pendingTorque_ += torque;
    }
}

// A second call before the step replaces the first target, where forces would add up. The flag is
// separate because the origin is a valid target too.
void Rigidbody::movePosition(glm::vec2 target) {
    hasMoveTarget_ = true;
    moveTarget_ = target;
}

bool Rigidbody::isSleeping() const {
    return body_ && !body_->IsAwake();
}

void Rigidbody::wakeUp() {
    if (body_) body_->SetAwake(true);
}

}  // namespace hm
