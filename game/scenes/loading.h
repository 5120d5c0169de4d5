#pragma once
#include <memory>
#include <string>

#include "engine/core/handle.h"
#include "engine/core/type_registry.h"
#include "engine/scene/scene_manager.h"
#include "engine/ui/graphics.h"
#include "game/scenes/bar.h"

namespace game {

// The loading screen of the "loading" scene: loads goScene in the background with activation held,
// shows the progress, stays at least SmallestTimeToLoad real seconds, then lets the scene in behind a
// curtain that opens in it. Its waits are on real time, so a stopped game clock cannot hold it.
class Loading : public hm::Behaviour {
    HM_TYPE(Loading)
    static void reflect(hm::TypeBuilder<Loading>& t);

    static inline std::string goScene = "game";

    hm::Handle<Bar> loadingBar;
    std::string loadingPercent;  // the percent text
    hm::Handle<hm::ui::UIText> loadingPercentText;  // shows it, when set
    float SmallestTimeToLoad = 2;
    float iTime = 0;
    float Progress = 0;
    bool ok = false;
    std::shared_ptr<hm::SceneLoad> a;

    void onEnable() override;
    void update() override;
    void onDisable() override;

  private:
    hm::Routine letSceneIn();
    void showPercent(float percent);
    void setBar(float value);
};

// "0.0" formatting of a percentage, independent of the process locale.
std::string percentText(float percent);

}  // namespace game
