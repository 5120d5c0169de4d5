#pragma once
#include <string>

#include "engine/core/type_registry.h"

namespace game {

// Keeps its object's on/off state in the global bool table under the object's name, so an opened
// door or a used item stays so across scene loads and save slots.
class ForeverSceneObject : public hm::Behaviour {
    HM_TYPE(ForeverSceneObject)
    static void reflect(hm::TypeBuilder<ForeverSceneObject>& t);

    bool DoInitialize = true;
    std::string ResidentScene;

    void QIVStart();
    void QIVUpdate();
    void OnQIVDisable();
    void OnQIVEnable();
};

}  // namespace game
