#pragma once
#include <glm/glm.hpp>

#include "engine/core/handle.h"
#include "engine/core/type_registry.h"
#include "engine/physics/collider.h"

namespace game {

// A damaging area: a character whose collider enters it (or stays in it, with HurtStay) takes Value
// and is knocked back by Repel, away from RepelTransform (the area itself when none).
class Hurt : public hm::Behaviour {
    HM_TYPE(Hurt)
    static void reflect(hm::TypeBuilder<Hurt>& t);

    float Value = 1;
    glm::vec2 Repel{0.0f};
    hm::Handle<hm::GameObject> RepelTransform;
    bool HurtStay = false;

    void onTriggerEnter(hm::Collider& other) override;
    void onTriggerStay(hm::Collider& other) override;
    void onCollisionEnter(const hm::Collision& collision) override;
    void onCollisionStay(const hm::Collision& collision) override;

  private:
    void hit(hm::Collider* other);
};

}  // namespace game
