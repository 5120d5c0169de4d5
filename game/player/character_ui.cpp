/*
 * Copies a player's values into the UI. CharacterUI looks its player up once in start, then polls
 * the bar and counters on each update, while the item lines are rebuilt only when refreshKeys is
 * called. HealUI works separately, from its own player reference, and turns the heal press time
 * into a circle's fill.
 */
#include "game/player/character_ui.h"

#include <charconv>

#include "engine/core/log.h"
#include "engine/ui/canvas.h"
#include "game/level/item_system.h"
#include "game/player/player_control.h"

namespace game {

namespace {
// The carried items' lines in the display (reference pixels).
constexpr float kKeyLineWidth = 260, kKeyLineHeight = 26;
}  // namespace

HM_REGISTER(CharacterUI, "CharacterUI")
HM_REGISTER(HealUI, "HealUI")

void CharacterUI::reflect(hm::TypeBuilder<CharacterUI>& t) {
    t.field("playerIndex", &CharacterUI::playerIndex)
        .field("HPBar", &CharacterUI::HPBar)
        .field("BulletText", &CharacterUI::BulletText)
        .field("HealBoxText", &CharacterUI::HealBoxText)
        .field("HealCupText", &CharacterUI::HealCupText)
        .field("AdrenalineNeedleText", &CharacterUI::AdrenalineNeedleText)
        .field("Keys", &CharacterUI::Keys);
    // Registered by name as well, since update does not rebuild the lines: a change in the carried
    // items shows only after this is called.
    t.method("refreshKeys", &CharacterUI::refreshKeys);
}

void CharacterUI::start() {
    PlayerControl* pc = playerIndex >= 0 ? PlayerControl::at(static_cast<size_t>(playerIndex)) : nullptr;
    if (!pc) {
        // An empty entry is no player: the display shows nothing.
        hm::log::info("玩家" + std::to_string(playerIndex + 1) + "不設定UI");
        setEnabled(false);
        return;
    }
    playerControl = hm::Handle<PlayerControl>(pc);
    // The link goes both ways: the player also gets a handle to this display. It must be set
    // before refreshKeys below, which returns early without playerControl.
    pc->characterUI = hm::Handle<CharacterUI>(this);
    if (Bar* bar = HPBar.get()) bar->value = pc->HP;
    refreshKeys();
}

// Shows the whole part of value, so 2.9 reads "2". A null text is skipped.
void CharacterUI::setNumber(hm::ui::UIText* text, float value) {
    if (!text) return;
    char digits[16];
    auto [end, ec] = std::to_chars(digits, digits + sizeof digits, static_cast<int>(value));
    if (ec != std::errc()) return;
    // to_chars writes no terminating zero, so the length comes from end.
    std::string_view shown(digits, static_cast<size_t>(end - digits));
    if (text->text != shown) text->text.assign(shown);
}

void CharacterUI::update() {
    PlayerControl* pc = playerControl.get();
    if (!pc) return;
    if (Bar* bar = HPBar.get()) bar->value = pc->HP;
    if (hm::ui::UIText* bullets = BulletText.get()) {
        char text[32];
        // Two ints and the slash take at most 23 characters, so the buffer cannot cut them short.
        // With 6 rounds equipped and 12 in reserve this gives "6/12".
        int n = std::snprintf(text, sizeof text, "%d/%d", static_cast<int>(pc->clipManager.EquipClip.V()),
                              static_cast<int>(pc->clipManager.ReserveClip.V()));
        // snprintf returns a negative number on failure; max turns that into an empty text instead
        // of a huge length.
        std::string_view shown(text, static_cast<size_t>(std::max(n, 0)));
        if (bullets->text != shown) bullets->text.assign(shown);
    }
    setNumber(HealBoxText.get(), pc->HealBox.V());
    setNumber(HealCupText.get(), pc->HealCup.V());
    setNumber(AdrenalineNeedleText.get(), pc->AdrenalineNeedle.V());
}

void CharacterUI::refreshKeys() {
    hm::GameObject* keys = Keys.get();
    PlayerControl* pc = playerControl.get();
    // Without a parent object or a player the existing lines are left as they are.
    if (!keys || !pc) return;
    const auto children = keys->children();
    for (hm::GameObject* child : children) world().destroy(child);
    // One line per item carried, by its name in the current language, top down.
    float y = 0;
    for (const std::string& item : pc->Items()) {
        hm::GameObject& line = world().createObject(item, keys);
        line.setLayer(keys->layer());
        auto* rect = line.addComponent<hm::ui::UIRect>();
        // Anchors and pivot share one corner, so anchoredPosition is the offset of the line's own
        // corner from the parent's. Successive lines sit at y = 0, -26, -52.
        rect->anchorMin = rect->anchorMax = {0, 1};
        rect->pivot = {0, 1};
        rect->anchoredPosition = {0, y};
        rect->sizeDelta = {kKeyLineWidth, kKeyLineHeight};
        auto* text = line.addComponent<hm::ui::UIText>();
        text->text = "◆ " + ItemSystem::NameOf(item);
        text->fontSize = 20;
        text->color = {0.87f, 0.80f, 0.55f, 1};
        text->raycastTarget = false;
        y -= kKeyLineHeight;
    }
}

void HealUI::reflect(hm::TypeBuilder<HealUI>& t) {
    t.field("aPlayerControl", &HealUI::aPlayerControl).field("CircleImage", &HealUI::CircleImage);
}

void HealUI::update() {
    PlayerControl* pc = aPlayerControl.get();
    hm::ui::UIImage* circle = CircleImage.get();
    if (!pc || !circle) return;
    // Holding for 0.5 of a needed 2 gives 0.25. A needed time of 0 counts as full, which avoids
    // the division and hides the circle.
    float fill = pc->NeedHealPressTime > 0 ? pc->NowHealPressTime / pc->NeedHealPressTime : 1.0f;
    circle->fillAmount = fill;
    bool shown = fill < 1;
    if (circle->enabled() != shown) circle->setEnabled(shown);
}

}  // namespace game
