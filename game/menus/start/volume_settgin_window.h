#pragma once
#include "engine/core/handle.h"
#include "engine/core/type_registry.h"
#include "game/menus/common/menu_slider.h"

namespace game {

// The start menu's volume window: the slider shows the master volume ("SystemSettingz.Volume", the one
// the settings screen and the pause menu change too) and every change is applied and stored.
class VolumeSettginWindow : public hm::Behaviour {
    HM_TYPE(VolumeSettginWindow)
    static void reflect(hm::TypeBuilder<VolumeSettginWindow>& t);

    hm::Handle<MenuSlider> volumeSlider;
    void awake() override;
    void onEnable() override;
    void onDisable() override;
    void onVolumeSliderChange(float value);
};

}  // namespace game
