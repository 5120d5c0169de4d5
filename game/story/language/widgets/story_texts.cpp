/*
 * Behaviours that supply or animate longer texts. `WordImporter` and `RandomTip` do their work
 * once in `start`, one handing a story asset to a text display and the other putting a random tip
 * behind a fixed head. `UpperLowerText` runs a routine that keeps flipping the case of letters.
 * `LongText` scrolls its content while the menu's up or down action is held.
 */
#include "game/story/language/widgets/story_texts.h"

#include <algorithm>

#include "engine/core/log.h"
#include "engine/scene/scene_manager.h"
#include "engine/ui/canvas.h"
#include "engine/ui/graphics.h"
#include "game/foundation/base/t.h"
#include "game/foundation/input/action_input.h"
#include "game/foundation/util/stochastic.h"
#include "game/story/effect/qiv_effect_text_script.h"

namespace game {

HM_REGISTER(WordImporter, "WordImporter")
HM_REGISTER(RandomTip, "RandomTip")
HM_REGISTER(UpperLowerText, "UpperLowerText")
HM_REGISTER(LongText, "LongText")

void WordImporter::reflect(hm::TypeBuilder<WordImporter>& t) {
    t.field("Story", &WordImporter::Story);
    t.field("aQIVEffectTextScript1", &WordImporter::aQIVEffectTextScript1);
}

void WordImporter::start() {
    QIVEffectTextScript1* display = aQIVEffectTextScript1.get();
    if (!display) {
        hm::log::error("<color=red>WordImporter[" + name() + "]沒有設定文字顯示</color>");
        return;
    }
    hm::SceneManager* scenes = hm::SceneManager::main();
    hm::Assets& assets = scenes ? scenes->assets() : hm::Assets::main();
    auto text = assets.readText(Story);
    if (!text) {
        hm::log::error("該資源[" + Story + "]並不存在，傳回null。");
        return;
    }
    // `startText` is handed no text of its own, so the script is put in place before the call.
    display->Script = *text;
    display->startText();
}

void RandomTip::reflect(hm::TypeBuilder<RandomTip>& t) {
    t.field("Head", &RandomTip::Head);
    t.field("Tipz", &RandomTip::Tipz);
}

void RandomTip::start() {
    auto* shown = gameObject().getComponent<hm::ui::UIText>();
    // An empty list leaves nothing to pick from, so the text already on the object stays.
    if (!shown || Tipz.empty()) return;
    shown->text = Head + stochastic::Child(Tipz);
}

void UpperLowerText::reflect(hm::TypeBuilder<UpperLowerText>& t) {
    t.field("text", &UpperLowerText::text);
    t.field("countMax", &UpperLowerText::countMax);
    t.field("time_", &UpperLowerText::time_);
}

void UpperLowerText::start() {
    startRoutine(flicker());
}

// Changes the string in place. A letter can be drawn twice and flip back, and drawing a digit or a
// byte of Chinese text uses up a turn without effect. In "aB1", drawing positions 0 and 1 gives
// "Ab1".
void UpperLowerText::flipSome(std::string& text, int countMax) {
    // Only ASCII letters have a case; the last character is left alone.
    if (text.size() < 2 || countMax < 1) return;
    int count = stochastic::InValue(countMax);
    for (int i = 0; i < count; ++i) {
        // The size check above makes the bound at least 1, so there is a position to draw even in
        // a two-character text.
        char& c = text[static_cast<size_t>(stochastic::InValue(static_cast<int>(text.size()) - 1))];
        if (c >= 'a' && c <= 'z') {
            c = static_cast<char>(c - 'a' + 'A');
        } else if (c >= 'A' && c <= 'Z') {
            c = static_cast<char>(c - 'A' + 'a');
        }
    }
}

// Flips the `text` field itself, so each round starts from the result of the last and the original
// casing isn't kept. The loop has no exit of its own; the wait is what hands control back between
// rounds.
hm::Routine UpperLowerText::flicker() {
    while (true) {
        flipSome(text, countMax);
        if (auto* shown = gameObject().getComponent<hm::ui::UIText>()) shown->text = text;
        // A wait of nothing would flip every frame without end.
        co_await hm::seconds(std::max(time_, 0.05f));
    }
}

void LongText::reflect(hm::TypeBuilder<LongText>& t) {
    t.field("Content", &LongText::Content);
    t.field("MoveContent", &LongText::MoveContent);
}

// Returns the content to its starting position each time it is enabled, so a text opened again
// doesn't stay where the last reader left it.
void LongText::onEnable() {
    if (hm::GameObject* content = Content.get()) {
        if (auto* rect = content->getComponent<hm::ui::UIRect>()) rect->anchoredPosition = {0, 0};
    }
}

void LongText::update() {
    hm::GameObject* content = Content.get();
    auto* rect = content ? content->getComponent<hm::ui::UIRect>() : nullptr;
    if (!rect) return;
    float step = MoveContent * t::delta();
    // Up reads back towards the top of the text, down reads on.
    if (ActionInput::heldAny(Screen::Menu, InputAction::Up)) rect->anchoredPosition.y -= step;
    // Tested apart from Up rather than as its alternative, so holding both adds and takes away the
    // same step and the text stays still.
    if (ActionInput::heldAny(Screen::Menu, InputAction::Down)) rect->anchoredPosition.y += step;
}

}  // namespace game
