/*
 * Shows card tiles according to the chapter reached, and swaps between the tile gallery and a
 * canvas holding one full picture. Enabling the panel returns it to the gallery and refreshes the
 * tiles; choosing a tile opens its picture, and CardShowHandle closes it again through
 * backToCardPanel().
 */
#include "game/menus/start/card_panel.h"

#include <algorithm>

#include "engine/core/game_object.h"
#include "game/foundation/util/member_codec.h"
#include "game/menus/common/menu_pointer.h"
#include "game/menus/common/ui_input.h"
#include "game/persistence/data_center.h"
#include "game/persistence/settings/GlobalSetting.h"

namespace game {

HM_REGISTER(CardPanel, "CardPanel")
HM_REGISTER(CardShowHandle, "CardShowHandle")

void CardPanel::reflect(hm::TypeBuilder<CardPanel>& t) {
    t.field("cardz", &CardPanel::cardz);
    t.field("cardCanvas", &CardPanel::cardCanvas);
    t.field("gallery", &CardPanel::gallery);
    t.field("ep", &CardPanel::ep);
    t.field("test", &CardPanel::test);
    t.method("onPointerDownUnlockedCard", &CardPanel::onPointerDownUnlockedCard);
    t.method("backToCardPanel", &CardPanel::backToCardPanel);
}

void CardPanel::onEnable() {
    backToCardPanel();
    // In test mode ep and the tiles stay as they were set, whatever the progress says.
    if (test) return;
    const float* reached = DataCenter::GlobalDataFloatTable.find("ep");
    // No recorded progress counts as 0, and maxEp caps the rest. With 3 recorded and maxEp 2, ep
    // becomes 2: a tile with NeedEp 2 shows and one with NeedEp 3 stays hidden.
    ep = std::min(reached ? *reached : 0.0f, GlobalSetting::main()->maxEp);
    for (const Card& card : cardz) {
        if (hm::GameObject* tile = card.unlockedOutsideImage.get()) tile->setActive(card.NeedEp <= ep);
    }
}

void CardPanel::onPointerDownUnlockedCard(int index) {
    if (index < 0 || static_cast<size_t>(index) >= cardz.size()) return;
    const Card& chosen = cardz[static_cast<size_t>(index)];
    // A locked card has nothing to show.
    if (!chosen.unlockedOutsideImage || !chosen.unlockedOutsideImage->activeSelf()) return;
    if (gallery) gallery->setActive(false);
    if (cardCanvas) cardCanvas->setActive(true);
    // All full pictures share one canvas, so the one opened earlier has to go before the chosen
    // one appears.
    for (const Card& card : cardz) {
        if (hm::GameObject* picture = card.unlockedImage.get()) picture->setActive(false);
    }
    if (hm::GameObject* picture = chosen.unlockedImage.get()) picture->setActive(true);
}

void CardPanel::backToCardPanel() {
    if (gallery) gallery->setActive(true);
    if (cardCanvas) cardCanvas->setActive(false);
}

// StartMenu::update() asks this to leave Escape to the picture while one is open.
bool CardPanel::showingPicture() const {
    return cardCanvas && cardCanvas->activeSelf();
}

void CardShowHandle::reflect(hm::TypeBuilder<CardShowHandle>& t) {
    t.field("cardPanel", &CardShowHandle::cardPanel);
}

void CardShowHandle::update() {
    CardPanel* panel = cardPanel.get();
    // A press already consumed elsewhere must not close the picture as well.
    if (!panel || UIInput::consumed()) return;
    if (UIInput::GetEscapeKeyDown() || UIInput::GetEnterKeyDown() || MenuPointer::clicked()) {
        UIInput::Consume();
        panel->backToCardPanel();
    }
}

}  // namespace game

// Lets the cardz list be read from JSON. A new Card member is loaded only if it is named here, and
// a new handle also needs a line in remap().
bool hm::FieldCodec<game::CardPanel::Card>::read(const Json& j, game::CardPanel::Card& out, const RefResolver& refs,
                                                 std::string& error) {
    return game::readMembers(j, out, refs, error,
                             game::member("unlockedOutsideImage", &game::CardPanel::Card::unlockedOutsideImage),
                             game::member("NeedEp", &game::CardPanel::Card::NeedEp),
                             game::member("unlockedImage", &game::CardPanel::Card::unlockedImage));
}
