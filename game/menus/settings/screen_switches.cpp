/*
 * Offers two small screen controls beside the settings rows: a full-screen toggle that starts
 * hidden, and a source of text labels for the display's modes. Both use what the settings screen
 * uses, SystemSettingz for state and Options::displayModes for the list.
 */
#include "game/menus/settings/screen_switches.h"

#include "engine/core/game_object.h"
#include "engine/window/window.h"
#include "game/menus/settings/options.h"
#include "game/persistence/settings/SystemSettingz.h"

namespace game {

HM_REGISTER(FullScreenSwitch, "FullScreenSwitch")
HM_REGISTER(qivComboBox, "qivComboBox")

void FullScreenSwitch::reflect(hm::TypeBuilder<FullScreenSwitch>& t) {
    t.field("yes", &FullScreenSwitch::yes);
    t.field("no", &FullScreenSwitch::no);
    t.method("onToggleDown", &FullScreenSwitch::onToggleDown);
}

void FullScreenSwitch::start() {
    gameObject().setActive(false);
    setEnabled(false);
}

void FullScreenSwitch::update() {
    hm::Window* window = hm::Window::current();
    // Follows the window, so the pictures stay right when full screen is changed elsewhere; the
    // stored value stands in when there is no window.
    bool on = window ? window->fullScreen() : SystemSettingz::get().FullScreen;
    if (yes) yes->setActive(on);
    if (no) no->setActive(!on);
}

void FullScreenSwitch::onToggleDown() {
    hm::Window* window = hm::Window::current();
    // Flips what is on screen, not what is stored: if the setting says full screen but the window
    // is not, a press asks for full screen.
    bool on = window ? window->fullScreen() : SystemSettingz::get().FullScreen;
    SystemSettingz::get().FullScreen = !on;
    SystemSettingz::UseFullScreen();
    SystemSettingz::Save();
}

void qivComboBox::reflect(hm::TypeBuilder<qivComboBox>& t) {
    t.field("options", &qivComboBox::options);
}

void qivComboBox::start() {
    options.clear();
}

std::vector<std::string> qivComboBox::GetResolutionz() {
    std::vector<std::string> labels;
    // Lists the modes unfiltered, without the 16:9 test or the extra 854 x 480 entry of the
    // resolution row, so positions in the two lists do not match. The result is returned and not
    // put into `options`.
    for (const hm::ScreenMode& mode : Options::displayModes()()) {
        labels.push_back(std::to_string(mode.width) + "x" + std::to_string(mode.height) + " (" +
                         std::to_string(mode.refreshRate) + "Hz)");
    }
    return labels;
}

}  // namespace game
