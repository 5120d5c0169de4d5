#pragma once
#include <functional>
#include <optional>
#include <string>
#include <utility>

#include "engine/core/handle.h"
#include "engine/core/type_registry.h"
#include "engine/ui/graphics.h"
#include "game/level/level_character.h"

namespace game {

// Shows a player's key for examining ("E"), as the binding table has it, while `State` is "survey".
class SetText : public hm::Behaviour {
    HM_TYPE(SetText)
    static void reflect(hm::TypeBuilder<SetText>& t);

    std::string State = "survey";
    hm::Handle<LevelCharacter> aPlayerControl;
    hm::Handle<hm::ui::UIText> aText;
    void update() override;
};

// A player's ammunition as "loaded/reserve". The combat code tells it the counts through `ammunition`;
// until it does, the text stays empty.
class BulletTextShower : public hm::Behaviour {
    HM_TYPE(BulletTextShower)
    static void reflect(hm::TypeBuilder<BulletTextShower>& t);

    // Loaded and reserve rounds of a character; none while the character carries no gun.
    static inline std::function<std::optional<std::pair<int, int>>(LevelCharacter&)> ammunition;

    int playerIndex = 0;
    hm::Handle<hm::ui::UIText> bulletText;
    void start() override;
    void update() override;

  private:
    hm::Handle<LevelCharacter> player_;
};

}  // namespace game
