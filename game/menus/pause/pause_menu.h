#pragma once
#include <string>

#include "engine/core/handle.h"
#include "engine/core/type_registry.h"
#include "game/menus/common/menu_list.h"
#include "game/menus/common/menu_slider.h"
#include "game/menus/pause/set_anchored_position_by_index.h"

namespace game {

// The pause menu of the story chapters: Escape (or the on-screen escape button) stops play and shows
// resume, brightness, volume and a return to the start menu after a yes / no question. It opens only
// while `canESC_Pause` (a story may forbid it), the scene's simple player, if any, is controllable and
// no other page of it is open. While it shows, game time, the positional sounds and the story runners
// hold still; what closes it never acts in the game, which gets its keys back a frame later.
//
// Brightness is the intensity of the level's global light, kept per chapter under
// GameSystem::getEpSaveLoadString(); a chapter never set keeps the intensity its scene was made with.
class PauseMenu : public hm::Behaviour {
    HM_TYPE(PauseMenu)
    static void reflect(hm::TypeBuilder<PauseMenu>& t);

    enum class State { first = 0, brightness = 1, gameMenu = 2, volumeMenu = 3 };

    hm::Handle<hm::GameObject> fullScreen;
    hm::Handle<hm::GameObject> pauseMenuObject;
    hm::Handle<hm::GameObject> escButton, resumeButton, brightnessButton, gameMenuButton, volumeButton, buttonYes,
        buttonNo;
    hm::Handle<hm::GameObject> pauseMenuLastChooseButton;
    hm::Handle<SetAnchoredPositionByIndex> escIndexManager;
    hm::Handle<MenuSlider> brightnessSlider, volumeSlider;
    hm::Handle<MenuList> menuButtons, gameMenuButtons;
    bool canESC_Pause = true;
    State state = State::first;
    hm::Handle<hm::GameObject> brightnessPanel, gameMenuCheckerPanel, volumePanel;
    std::string menuScene = "menu";

    void awake() override;
    void start() override;
    void update() override;
    void onDestroy() override;
    void onApplicationQuit() override;

    bool isOpen() const;
    void doESC();
    void onPointerDownResumeButton();
    void onPointerDownBrightnessButton();
    void onPointerDownGameMenuButton();
    void onPointerDownVolumeButton();
    void onPointerDownBack();
    void quitGame();
    void onBrightnessSliderChange(float value);
    // Writes the current intensity under the chapter's key.
    void storeBrightness();

  private:
    hm::Routine waitForOpening();
    hm::Routine giveControlBack();
    void openPanel(State next, const hm::Handle<hm::GameObject>& panel, const hm::Handle<hm::GameObject>& button);
    void setMenuButtons(bool enabled);
    void focus(MenuList* list, const hm::Handle<hm::GameObject>& item);
    bool ready_ = false;
    bool wasPlaying_ = true;
    bool leaving_ = false;
};

}  // namespace game
