/*
 * Writes facts about a player into UI texts on every update: the key for examining, or the
 * ammunition count. `SetText` reads its character and the device in hand afresh each time.
 * `BulletTextShower` picks its character from the player list once, in `start`, so the list must
 * be filled by then.
 */
#include "game/story/language/widgets/player_texts.h"

#include <algorithm>

#include "engine/core/log.h"
#include "game/foundation/input/input_device.h"

namespace game {

HM_REGISTER(SetText, "SetText")
HM_REGISTER(BulletTextShower, "BulletTextShower")

void SetText::reflect(hm::TypeBuilder<SetText>& t) {
    t.field("State", &SetText::State);
    t.field("aPlayerControl", &SetText::aPlayerControl);
    t.field("aText", &SetText::aText);
}

void SetText::update() {
    hm::ui::UIText* text = aText.get();
    if (State != "survey" || !text) return;
    LevelCharacter* player = aPlayerControl.get();
    // Keeps the index within the binding table: -1 reads as player 0 and too high a number as the
    // last player. Without a character, player 0's key is shown.
    int index = player ? std::clamp(player->PlayerIndex, 0, kBindingPlayers - 1) : 0;
    std::string key = promptName(Screen::Play, InputAction::Survey, InputDevice::current(), index);
    std::transform(key.begin(), key.end(), key.begin(),
                   [](unsigned char c) { return static_cast<char>(c >= 'a' && c <= 'z' ? c - 'a' + 'A' : c); });
    text->text = key;
}

void BulletTextShower::reflect(hm::TypeBuilder<BulletTextShower>& t) {
    t.field("playerIndex", &BulletTextShower::playerIndex);
    t.field("bulletText", &BulletTextShower::bulletText);
}

void BulletTextShower::start() {
    const auto& players = PlayerLists::players;
    // A number outside the list and an empty slot both end as null and are handled together below.
    LevelCharacter* player = playerIndex >= 0 && static_cast<size_t>(playerIndex) < players.size()
                                 ? players[static_cast<size_t>(playerIndex)].get()
                                 : nullptr;
    if (!player) {
        // The log counts players from 1, so index 0 is reported as player 1.
        hm::log::warning("玩家" + std::to_string(playerIndex + 1) + "不設定UI");
        // Switched off so that `update` no longer runs for a player who isn't there.
        setEnabled(false);
        return;
    }
    player_ = hm::Handle<LevelCharacter>(player);
}

void BulletTextShower::update() {
    hm::ui::UIText* text = bulletText.get();
    LevelCharacter* player = player_.get();
    if (!text || !player) return;
    // Calling an empty `std::function` throws, hence the test first. Counts of 7 and 30 read
    // "7/30"; with no function or no counts the text is cleared, so an old number doesn't linger.
    auto counts = ammunition ? ammunition(*player) : std::nullopt;
    text->text = counts ? std::to_string(counts->first) + "/" + std::to_string(counts->second) : std::string();
}

}  // namespace game
