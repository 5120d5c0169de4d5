#pragma once
#include <cstdint>
#include <glm/glm.hpp>

namespace hm {

class Collider;
class GameObject;
class Rigidbody;

constexpr uint32_t kAllLayers = 0xffffffffu;

// What a collision call tells the receiver, seen from its own side: `collider` is the other one.
struct Collision {
    Collider* collider = nullptr;       // the other collider
    Collider* otherCollider = nullptr;  // the receiver's own collider
    Rigidbody* rigidbody = nullptr;     // the other collider's body, if it has one
    GameObject* gameObject = nullptr;   // the other collider's object
    glm::vec2 normal{0.0f};             // from the receiver's collider towards the other
    int pointCount = 0;                 // 0 on exit
    glm::vec2 points[2]{};
    glm::vec2 relativeVelocity{0.0f};  // the other's velocity minus the receiver's
};

struct RaycastHit {
    Collider* collider = nullptr;
    glm::vec2 point{0.0f};
    glm::vec2 normal{0.0f};
    float distance = 0;
    float fraction = 0;  // of the cast's length
};

struct Bounds {
    glm::vec2 min{0.0f}, max{0.0f};
    glm::vec2 center() const { return (min + max) * 0.5f; }
    glm::vec2 size() const { return max - min; }
    bool contains(glm::vec2 p) const { return p.x >= min.x && p.y >= min.y && p.x <= max.x && p.y <= max.y; }
};

}  // namespace hm
