#pragma once
#include <cstdint>
#include <glm/glm.hpp>
#include <glm/gtc/quaternion.hpp>

namespace hm {

class GameObject;

// Position, rotation and scale relative to the parent; world values are derived through the parent
// chain. A negative x scale mirrors.
//
// The world matrix, rotation and scale are cached: a change of the local values or of the parent
// marks this transform and everything below it stale, and the next read rebuilds from the nearest
// fresh ancestor. A stale transform only ever has stale descendants, so marking stops early.
class Transform {
public:
    explicit Transform(GameObject& owner) : owner_(owner) {}

    GameObject& gameObject() const { return owner_; }
    Transform* parent() const;

    glm::vec3 localPosition() const { return localPosition_; }
    void setLocalPosition(glm::vec3 p) {
        localPosition_ = p;
        changed();
    }
    glm::quat localRotation() const { return localRotation_; }
    void setLocalRotation(glm::quat r) {
        localRotation_ = glm::normalize(r);
        changed();
    }
    glm::vec3 localScale() const { return localScale_; }
    void setLocalScale(glm::vec3 s) {
        localScale_ = s;
        changed();
    }
    // Euler angles in degrees.
    glm::vec3 localEulerAngles() const;
    void setLocalEulerAngles(glm::vec3 degrees);

    // A root's world values are its local ones, read without building its matrix.
    glm::vec3 position() const { return isRoot() ? localPosition_ : glm::vec3(world().matrix[3]); }
    void setPosition(glm::vec3 world);
    glm::quat rotation() const { return isRoot() ? localRotation_ : world().rotation; }
    void setRotation(glm::quat world);
    glm::vec3 eulerAngles() const;
    void setEulerAngles(glm::vec3 degrees);
    // The world scale, as the product of the scales up the chain (exact without rotation).
    glm::vec3 lossyScale() const { return isRoot() ? localScale_ : world().scale; }

    glm::mat4 localMatrix() const;
    const glm::mat4& localToWorld() const { return world().matrix; }
    const glm::mat4& worldToLocal() const;
    glm::vec3 transformPoint(glm::vec3 local) const {
        return glm::vec3(localToWorld() * glm::vec4(local, 1.0f));
    }
    glm::vec3 inverseTransformPoint(glm::vec3 world) const {
        return glm::vec3(worldToLocal() * glm::vec4(world, 1.0f));
    }

    glm::vec3 right() const { return rotation() * glm::vec3(1, 0, 0); }
    glm::vec3 up() const { return rotation() * glm::vec3(0, 1, 0); }
    glm::vec3 forward() const { return rotation() * glm::vec3(0, 0, 1); }
    void translate(glm::vec3 worldDelta) { setPosition(position() + worldDelta); }

    // Copies the local values (used when cloning a subtree).
    void copyLocalFrom(const Transform& other);

    // Marks the cached world values of this transform and its descendants stale (the parent changed).
    void parentChanged() { changed(); }
    // A number that changes whenever the world values do, unique across all transforms: a cache of
    // something placed by this transform is still right while the number is the same.
    uint64_t worldRevision() const { return world().revision; }

private:
    struct Cached {
        glm::mat4 matrix{1.0f};
        glm::mat4 inverse{1.0f};
        glm::quat rotation{1.0f, 0.0f, 0.0f, 0.0f};
        glm::vec3 scale{1.0f};
        uint64_t revision = 0;
        bool stale = true;
        bool inverseStale = true;
    };
    const Cached& world() const {
        if (cache_.stale) rebuild();
        return cache_;
    }
    void rebuild() const;
    void changed();
    bool isRoot() const;

    GameObject& owner_;
    glm::vec3 localPosition_{0.0f};
    glm::quat localRotation_{1.0f, 0.0f, 0.0f, 0.0f};
    glm::vec3 localScale_{1.0f};
    mutable Cached cache_;
    static inline uint64_t revisions_ = 0;
};

}  // namespace hm
