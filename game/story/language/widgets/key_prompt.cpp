/*
 * Writes a line of key prompts into the UI text on the same object. `update` compares the language
 * revision and the input device with those it last drew for and calls `line` only when one of them
 * differs. Entries or a screen changed in between therefore show at the next such change.
 */
#include "game/story/language/widgets/key_prompt.h"

#include "engine/core/log.h"
#include "engine/ui/graphics.h"
#include "game/story/language/language_system.h"
#include "game/story/language/multinational_handle.h"

namespace game {

HM_REGISTER(KeyPrompt, "KeyPrompt")

void KeyPrompt::reflect(hm::TypeBuilder<KeyPrompt>& t) {
    t.field("entries", &KeyPrompt::entries);
    t.field("screen", &KeyPrompt::screen);
}

std::string KeyPrompt::line(InputDevice::Kind device) const {
    MultinationalHandle* words = MultinationalHandle::The();
    std::string out;
    for (const std::string& entry : entries) {
        size_t colon = entry.find(':');
        // The first colon splits the entry. Without one, `colon` is npos, so `substr` takes the
        // whole entry as the action and the prompt shows its keys with no word.
        std::string actionText = entry.substr(0, colon);
        std::string word = colon == std::string::npos ? std::string() : entry.substr(colon + 1);
        std::string keys;
        // Appends to `keys` with nothing in between, so the two keys of a pair stand side by side.
        auto add = [&](InputAction action) { keys += promptName(screen, action, device); };
        if (actionText == "updown") {
            add(InputAction::Up);
            add(InputAction::Down);
        } else if (actionText == "leftright") {
            add(InputAction::Left);
            add(InputAction::Right);
        } else if (auto action = actionByName(actionText)) {
            add(*action);
        } else {
            hm::log::error("<color=red>按鍵提示[" + name() + "]不認得動作[" + actionText + "]</color>");
            continue;
        }
        // An action with no key name on this device drops its word as well. The separator is added
        // only in front of an entry that prints, so a skipped one leaves no gap.
        if (keys.empty()) continue;
        if (!out.empty()) out += "  ";
        out += keys;
        if (!word.empty()) out += " " + (words ? words->GetLanguage(word) : word);
    }
    return out;
}

void KeyPrompt::update() {
    InputDevice::Kind device = InputDevice::current();
    if (language_ == LanguageSystem::revision() && device_ == static_cast<int>(device)) return;
    language_ = LanguageSystem::revision();
    device_ = static_cast<int>(device);
    if (auto* text = gameObject().getComponent<hm::ui::UIText>()) text->text = line(device);
}

}  // namespace game
