#pragma once
#include <glm/glm.hpp>

#include "engine/core/type_registry.h"

class b2Body;

namespace hm {

class PhysicsWorld;

enum class BodyType { Dynamic = 0, Kinematic = 1, Static = 2 };
enum class ForceMode { Force = 0, Impulse = 1 };

// A physics body for the colliders on its object and below. The transform follows the body after each
// physics step; writing the transform teleports the body.
class Rigidbody : public Behaviour {
    HM_TYPE(Rigidbody)
    static void reflect(TypeBuilder<Rigidbody>& t);

    // Editor values, read when the body is made; at run time use the setters.
    BodyType bodyType = BodyType::Dynamic;
    float mass = 1;
    float gravityScale = 1;
    float linearDrag = 0;
    float angularDrag = 0.05f;
    bool freezeRotation = false;
    glm::vec2 startVelocity{0.0f};

    void setBodyType(BodyType type);
    void setMass(float value);
    void setGravityScale(float value);
    void setFreezeRotation(bool value);

    glm::vec2 velocity() const;
    void setVelocity(glm::vec2 v);
    // Degrees per second, counter-clockwise.
    float angularVelocity() const;
    void setAngularVelocity(float degreesPerSecond);
    glm::vec2 position() const;
    // Degrees, counter-clockwise.
    float rotation() const;
    // Forces add up and act during the next physics step; an impulse changes the velocity at once.
    void addForce(glm::vec2 force, ForceMode mode = ForceMode::Force);
    void addTorque(float torque, ForceMode mode = ForceMode::Force);
    // The body moves to `target` during the next step and collides on the way; its velocity is kept.
    void movePosition(glm::vec2 target);
    bool isSleeping() const;
    void wakeUp();

    b2Body* body() const { return body_; }

    void onEnable() override;
    void onDisable() override;

  private:
    friend class PhysicsWorld;
    PhysicsWorld* world_ = nullptr;
    b2Body* body_ = nullptr;
    size_t index_ = 0;
    glm::vec3 syncedPosition_{0.0f};
    glm::quat syncedRotation_{1, 0, 0, 0};
    float syncedAngle_ = 0;
    glm::vec2 pendingForce_{0.0f};
    float pendingTorque_ = 0;
    bool hasMoveTarget_ = false;
    glm::vec2 moveTarget_{0.0f};
    glm::vec2 velocityBeforeMove_{0.0f};
};

}  // namespace hm
