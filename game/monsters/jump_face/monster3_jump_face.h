#pragma once
#include <string>

#include "engine/core/handle.h"
#include "engine/core/type_registry.h"
#include "engine/physics/collider.h"

namespace game {

// The face in the window: a full-screen picture whose animation ends by calling Over, which hides it.
class Monster3JumpFace : public hm::Behaviour {
    HM_TYPE(Monster3JumpFace)
    static void reflect(hm::TypeBuilder<Monster3JumpFace>& t);

    void Over();
};

// The window it looks in through: the first player to come into this trigger area shows the face,
// once. `onceKey` (when set) keeps it shown-once in the global story flags, across reloads and saves.
class JumpFaceWindow : public hm::Behaviour {
    HM_TYPE(JumpFaceWindow)
    static void reflect(hm::TypeBuilder<JumpFaceWindow>& t);

    hm::Handle<hm::GameObject> face;
    std::string onceKey;
    bool shown = false;

    void onTriggerEnter(hm::Collider& other) override;
};

}  // namespace game
