/*
 * Ties a slider to the stored volume in both directions. awake installs the callback once,
 * onEnable loads the current value into the slider, and each later change goes through
 * onVolumeSliderChange into the settings.
 */
#include "game/menus/start/volume_settgin_window.h"

#include "game/persistence/settings/SystemSettingz.h"

namespace game {

HM_REGISTER(VolumeSettginWindow, "VolumeSettginWindow")

void VolumeSettginWindow::reflect(hm::TypeBuilder<VolumeSettginWindow>& t) {
    t.field("volumeSlider", &VolumeSettginWindow::volumeSlider);
    t.method("onVolumeSliderChange", &VolumeSettginWindow::onVolumeSliderChange);
}

void VolumeSettginWindow::awake() {
    // The callback lives in the slider and may outlast this window, so it holds a handle and
    // checks it.
    hm::Handle<VolumeSettginWindow> self(this);
    if (MenuSlider* slider = volumeSlider.get())
        slider->onValueChanged = [self](float value) {
            if (self) self->onVolumeSliderChange(value);
        };
}

void VolumeSettginWindow::onEnable() {
    if (MenuSlider* slider = volumeSlider.get()) {
        // Set without notifying, or merely opening the window would apply and save the volume
        // again.
        slider->setValueWithoutNotify(SystemSettingz::get().Volume);
        slider->selected = true;
    }
}

void VolumeSettginWindow::onDisable() {
    if (MenuSlider* slider = volumeSlider.get()) slider->selected = false;
}

void VolumeSettginWindow::onVolumeSliderChange(float value) {
    // UseVolume and Save take no argument, so the new value must be in the settings first.
    SystemSettingz::get().Volume = value;
    SystemSettingz::UseVolume();
    SystemSettingz::Save();
}

}  // namespace game
