#pragma once
#include <vector>

#include "engine/core/handle.h"
#include "engine/core/type_registry.h"

namespace game {

class MenuList;

// The art card gallery: a card's tile shows once the chapter it needs is reached; choosing a tile shows
// its full picture, and Escape, Enter or a click goes back to the tiles.
class CardPanel : public hm::Behaviour {
    HM_TYPE(CardPanel)
    static void reflect(hm::TypeBuilder<CardPanel>& t);

    struct Card {
        hm::Handle<hm::GameObject> unlockedOutsideImage;  // the tile
        float NeedEp = 1;
        hm::Handle<hm::GameObject> unlockedImage;  // the full picture
    };

    std::vector<Card> cardz;
    hm::Handle<hm::GameObject> cardCanvas;
    // The gallery's tiles, hidden while a picture shows.
    hm::Handle<hm::GameObject> gallery;
    float ep = 0;
    bool test = false;

    void onEnable() override;
    void onPointerDownUnlockedCard(int index);
    void backToCardPanel();
    bool showingPicture() const;
};

// On the full-picture view: Escape, Enter or a click closes it.
class CardShowHandle : public hm::Behaviour {
    HM_TYPE(CardShowHandle)
    static void reflect(hm::TypeBuilder<CardShowHandle>& t);

    hm::Handle<CardPanel> cardPanel;
    void update() override;
};

}  // namespace game

template <>
struct hm::FieldCodec<game::CardPanel::Card> {
    static bool read(const Json& j, game::CardPanel::Card& out, const RefResolver& refs, std::string& error);
    static void remap(game::CardPanel::Card& value, const RefRemap& remap) {
        remap.apply(value.unlockedOutsideImage);
        remap.apply(value.unlockedImage);
    }
};
