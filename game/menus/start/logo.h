#pragma once
#include <functional>
#include <memory>
#include <string>

#include "engine/core/type_registry.h"
#include "engine/scene/scene_manager.h"

namespace game {

// The logo scene: applies the player's screen and volume settings, loads the start menu ("menu")
// unseen, and lets it appear once the logo has played (an event at the end of its animation, or a press
// of confirm, cancel or the mouse) and the cloud copy of the progress has arrived, or after `maxTime`
// seconds whatever happened.
class LOGO : public hm::Behaviour {
    HM_TYPE(LOGO)
    static void reflect(hm::TypeBuilder<LOGO>& t);

    // The wait for the cloud copy: a service started here calls `done` once it has succeeded or failed.
    // Empty (no cloud service): the menu waits only for the logo.
    static std::function<void(std::function<void()> done)>& cloudFetch();

    float maxTime = 15;
    std::string menuScene = "menu";
    std::shared_ptr<hm::SceneLoad> loadMenu;
    bool readyToGotoMenu1 = false;
    bool readyToGotoMenu2 = false;

    void awake() override;
    void start() override;
    void update() override;
    void setReadyToGotoMenu1True();
    void setReadyToGotoMenu2True();
    void timeOut();

  private:
    void goToMenu();
    bool gone_ = false;
};

}  // namespace game
