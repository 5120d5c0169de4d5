#pragma once
#include <string>
#include <vector>

#include "engine/core/handle.h"
#include "engine/core/type_registry.h"

namespace game {

// A full-screen toggle: hidden and off from the start (the settings screen's row does this job); while
// shown, onToggleDown flips full screen and stores it, and the yes / no pictures show the state.
class FullScreenSwitch : public hm::Behaviour {
    HM_TYPE(FullScreenSwitch)
    static void reflect(hm::TypeBuilder<FullScreenSwitch>& t);

    hm::Handle<hm::GameObject> yes, no;
    void start() override;
    void update() override;
    void onToggleDown();
};

// A list of choices whose options start empty; GetResolutionz gives one per screen mode of the display,
// "1280x720 (60Hz)".
class qivComboBox : public hm::Behaviour {
    HM_TYPE(qivComboBox)
    static void reflect(hm::TypeBuilder<qivComboBox>& t);

    std::vector<std::string> options;
    void start() override;
    static std::vector<std::string> GetResolutionz();
};

}  // namespace game
