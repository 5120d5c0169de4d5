#pragma once
#include <vector>

#include "engine/anim/animator.h"
#include "engine/core/handle.h"
#include "engine/core/type_registry.h"
#include "game/monsters/monster.h"

namespace game {

class ASound;
class InductionArea;
class SceneItem;

// 擬物: the mimic. PlayChange puts the disguise (targetShow, an ordinary thing of the room) on where
// the mimic stands; from then on every change in the number of players in the detection area around
// the disguise turns it back (PlayChangeBack): the disguise falls and the real monster stands there.
// The mimic's own object carries only the transformation; it switches itself off when that is over.
//
// The callback on the detection area is assigned, not added to: putting the disguise on again does
// not make one change of count turn it back twice.
class Mimesis : public Monster {
    HM_TYPE(Mimesis)
    static void reflect(hm::TypeBuilder<Mimesis>& t);

    enum class AnimateType { change = 0, changeBack = 1 };
    enum class MimesisType { noneChange = 0, cup = 1, ammo = 2, bowl = 3, box01 = 4, box02 = 5, water = 6 };

    hm::Handle<ASound> deformSound;
    hm::Handle<hm::anim::Animator> animator;
    hm::Handle<hm::GameObject> inductionAreaTemplate;
    hm::Handle<InductionArea> inductionArea;
    hm::Handle<Monster> monster;
    hm::Handle<SceneItem> targetShow;
    // The last transformation played: "type" in scene files (type() is the engine's).
    AnimateType type_ = AnimateType::change;
    std::vector<hm::Handle<hm::GameObject>> mimesisTemplates;  // the disguises, by MimesisType
    // Our levels put the disguise on when the mimic starts; a story can call PlayChange instead.
    bool changeOnStart = false;

    void PlayChange();
    void PlayChangeBack();
    void ChangeStart() {}
    void ChangeOver();
    // How many times the disguise has fallen since the scene loaded.
    int changeBacks() const { return changeBacks_; }

    void awake() override;
    void start() override;
    void onDestroy() override;

  private:
    void playDeformSound(hm::GameObject& follow);
    int changeBacks_ = 0;
};

}  // namespace game
