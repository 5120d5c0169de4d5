#pragma once
#include <vector>

#include "engine/core/handle.h"
#include "engine/core/type_registry.h"
#include "game/scenes/forever_scene_object.h"

namespace game {

// Wakes the objects whose on/off state persists across scenes and saves: at start every
// ForeverSceneObject of the loaded scenes and of the objects carried across scenes is told "QIVUpdate"
// then "QIVStart" (which applies the stored state); every frame after, "QIVUpdate" keeps it applied.
class QIVStartHandle : public hm::Behaviour {
    HM_TYPE(QIVStartHandle)
    static void reflect(hm::TypeBuilder<QIVStartHandle>& t);

    std::vector<hm::Handle<ForeverSceneObject>> ForeverSceneObjectz;

    void start() override;
    void update() override;
};

}  // namespace game
