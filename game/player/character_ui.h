#pragma once
#include <string>

#include "engine/core/handle.h"
#include "engine/core/world.h"
#include "engine/core/type_registry.h"
#include "engine/ui/graphics.h"
#include "game/scenes/bar.h"

namespace game {

class PlayerControl;

// One player's display: the hit-point bar and the counters of rounds, heal boxes, heal cups and
// adrenaline needles, and the icons of the items carried.
class CharacterUI : public hm::Behaviour {
    HM_TYPE(CharacterUI)
    static void reflect(hm::TypeBuilder<CharacterUI>& t);

    int playerIndex = 0;
    hm::Handle<PlayerControl> playerControl;
    hm::Handle<Bar> HPBar;
    hm::Handle<hm::ui::UIText> BulletText, HealBoxText, HealCupText, AdrenalineNeedleText;
    hm::Handle<hm::GameObject> Keys;

    void start() override;
    void update() override;
    void refreshKeys();

  private:
    static void setNumber(hm::ui::UIText* text, float value);
};

// The heal charge: a radial fill of the time the heal key has been held, hidden once full.
class HealUI : public hm::Behaviour {
    HM_TYPE(HealUI)
    static void reflect(hm::TypeBuilder<HealUI>& t);

    hm::Handle<PlayerControl> aPlayerControl;
    hm::Handle<hm::ui::UIImage> CircleImage;

    void update() override;
};

}  // namespace game
