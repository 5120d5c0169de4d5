#pragma once
#include <functional>
#include <string>

#include "engine/anim/animator.h"
#include "engine/core/handle.h"
#include "engine/core/type_registry.h"

namespace game {

// The curtain of the loading jump, on the "change-scene" template. Its "scene-change-out" animation
// ends with an event that calls End.
class SceneChange : public hm::Behaviour {
    HM_TYPE(SceneChange)
    static void reflect(hm::TypeBuilder<SceneChange>& t);

    static constexpr const char* kTemplate = "templates/change-scene.json";

    hm::Handle<hm::anim::Animator> aAnimationController;
    std::function<void()> EndToDo;

    void awake() override;
    void OutScene();
    void InScene();
    void End();
    // The end of the in-animation: the curtain has done its work.
    void Finish();
};

// The jump through the loading screen: curtain out, then the "loading" scene loads the target.
struct GoScene {
    static void To(const std::string& NewSceneName);
};

// A scene change that cannot reach its target (missing, or a file that does not parse) ends at the start
// scene rather than on a black screen, with a log line and a line on screen. When the start scene itself
// is the one that fails, it stays where it is.
void goSafeScene(const std::string& missingScene);

}  // namespace game
