#pragma once
#include <glm/glm.hpp>
#include <vector>

#include "engine/core/type_registry.h"
#include "engine/physics/collision.h"
#include "engine/physics/shape_values.h"

class b2Body;
class b2Fixture;

namespace hm {

class PhysicsWorld;
class Rigidbody;

// A collision shape on a scene object. It belongs to the nearest enabled Rigidbody on its object or
// above; with none it stands still as a static body of its own. Shapes follow the object's world scale
// (a negative x scale mirrors them). Changes to the editor values take effect at the next physics
// step, or at once through the setters.
class Collider : public Behaviour {
    HM_TYPE(Collider)
    static void reflect(TypeBuilder<Collider>& t);

    glm::vec2 offset{0.0f};
    bool isTrigger = false;
    float friction = 0.4f;
    float bounciness = 0;

    void setOffset(glm::vec2 value);
    void setIsTrigger(bool value);

    Rigidbody* attachedRigidbody() const { return rigidbody_; }
    // The world box around the shape; an empty box at the object's position when it has none.
    Bounds bounds() const;
    bool overlapPoint(glm::vec2 point) const;
    // Rebuilds the shape from the current values and the transform now.
    void refresh();

    void onEnable() override;
    void onDisable() override;
    void onDestroy() override;

    const std::vector<b2Fixture*>& fixtures() const { return fixtures_; }

  protected:
    // The shape's outline in the collider object's own space (offset applied, before scale), as points;
    // a circle answers its centre and sets radius.
    enum class Shape { Polygon, Circle, Chain, None };
    virtual Shape outline(std::vector<glm::vec2>& points, float& radius) const;
    // A cheap fingerprint of the shape values, compared every step to notice edits.
    virtual void shapeValues(ShapeValues& out) const;

  private:
    friend class PhysicsWorld;
    PhysicsWorld* world_ = nullptr;
    Rigidbody* rigidbody_ = nullptr;
    b2Body* ownBody_ = nullptr;  // when no Rigidbody carries it
    std::vector<b2Fixture*> fixtures_;
    size_t index_ = 0;
    bool registered_ = false;
    // What the fixtures were built from.
    ShapeValues builtValues_;
    glm::vec2 builtScale_{1.0f};
    glm::vec3 builtRelativePosition_{0.0f};
    glm::quat builtRelativeRotation_{1, 0, 0, 0};
    int builtLayer_ = 0;
    bool carriedFromAbove_ = false;  // by a body on an object above this one
    glm::vec3 syncedPosition_{0.0f};
    glm::quat syncedRotation_{1, 0, 0, 0};
    // Which contact calls the receivers on this object and its body's object define.
    uint32_t listenerMask_ = 0;
    size_t listenerKey_[2] = {size_t(-1), size_t(-1)};
    const GameObject* listenerBodyObject_ = nullptr;
    uint64_t stayCheckStep_ = uint64_t(-1);  // the step whose stays last asked for the mask
};

class BoxCollider : public Collider {
    HM_TYPE(BoxCollider)
    static void reflect(TypeBuilder<BoxCollider>& t);
    glm::vec2 size{1.0f};
    void setSize(glm::vec2 value);

  protected:
    Shape outline(std::vector<glm::vec2>& points, float& radius) const override;
    void shapeValues(ShapeValues& out) const override;
};

class CircleCollider : public Collider {
    HM_TYPE(CircleCollider)
    static void reflect(TypeBuilder<CircleCollider>& t);
    float radius = 0.5f;
    void setRadius(float value);

  protected:
    Shape outline(std::vector<glm::vec2>& points, float& radius) const override;
    void shapeValues(ShapeValues& out) const override;
};

// A convex outline of 3 to 8 points; a concave outline is replaced by its hull.
class PolygonCollider : public Collider {
    HM_TYPE(PolygonCollider)
    static void reflect(TypeBuilder<PolygonCollider>& t);
    std::vector<glm::vec2> points{{-0.5f, -0.5f}, {0.5f, -0.5f}, {0.5f, 0.5f}, {-0.5f, 0.5f}};
    void setPoints(std::vector<glm::vec2> value);

  protected:
    Shape outline(std::vector<glm::vec2>& points, float& radius) const override;
    void shapeValues(ShapeValues& out) const override;
};

// An open line through two or more points; one-sided nothing, solid from both sides.
class EdgeCollider : public Collider {
    HM_TYPE(EdgeCollider)
    static void reflect(TypeBuilder<EdgeCollider>& t);
    std::vector<glm::vec2> points{{-0.5f, 0.0f}, {0.5f, 0.0f}};
    void setPoints(std::vector<glm::vec2> value);

  protected:
    Shape outline(std::vector<glm::vec2>& points, float& radius) const override;
    void shapeValues(ShapeValues& out) const override;
};

}  // namespace hm
