#pragma once
#include <cstdint>
#include <string>
#include <vector>

#include "engine/core/type_registry.h"
#include "game/foundation/input/input_device.h"

namespace game {

// A line of key prompts for the device in hand: each entry is "action:Word", the action by its binding
// name ("confirm", "cancel", "up", "updown" for the pair, "leftright"), the word an English key of the
// interface table. "confirm:Confirm" reads "E Confirm" at the keyboard and "A 確定" on a controller in
// Traditional Chinese; the line changes when the player picks up the other device or the language
// changes. Entries join with two spaces.
class KeyPrompt : public hm::Behaviour {
    HM_TYPE(KeyPrompt)
    static void reflect(hm::TypeBuilder<KeyPrompt>& t);

    std::vector<std::string> entries;
    Screen screen = Screen::Menu;
    void update() override;
    // The line for a device, in the current language.
    std::string line(InputDevice::Kind device) const;

  private:
    uint64_t language_ = ~uint64_t(0);
    int device_ = -1;
};

}  // namespace game
