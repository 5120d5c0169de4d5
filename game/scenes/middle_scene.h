#pragma once
#include <string>

#include "engine/core/handle.h"
#include "engine/core/type_registry.h"

namespace game {

// The short transit scene "MiddleScene": it only loads the next scene, and shows its indicator when
// that takes longer than WaitToShowTime real seconds.
class MiddleScene : public hm::Behaviour {
    HM_TYPE(MiddleScene)
    static void reflect(hm::TypeBuilder<MiddleScene>& t);

    static inline std::string LoadSceneName;
    std::string mLoadSceneName;
    hm::Handle<hm::GameObject> LoadSceneObject;
    float WaitToShowTime = 0.2f;

    static void LoadNewScene(const std::string& Name);
    void start() override;

  private:
    hm::Routine showWhenSlow();
};

}  // namespace game
