/*
 * Swaps a monster between a disguise and its real form. `awake` makes the sensing area from its
 * template and `start` hangs it on the disguise. `PlayChange` then puts the disguise in place and
 * arms the area, whose next change in player count leads to `PlayChangeBack`, where the real
 * monster appears at the disguise's position. This object itself plays both transitions and is
 * switched off by `ChangeOver`.
 */
#include "game/monsters/mimic/mimesis.h"

#include "engine/core/log.h"
#include "engine/core/world.h"
#include "game/audio/effects/a_sound.h"
#include "game/interactables/doors/induction_area.h"
#include "game/monsters/targets/scene_item.h"

namespace game {

HM_REGISTER(Mimesis, "Mimesis")

void Mimesis::reflect(hm::TypeBuilder<Mimesis>& t) {
    t.inherit<Monster>();
    t.field("deformSound", &Mimesis::deformSound)
        .field("animator", &Mimesis::animator)
        .field("inductionAreaTemplate", &Mimesis::inductionAreaTemplate)
        .field("monster", &Mimesis::monster)
        .field("targetShow", &Mimesis::targetShow)
        .field("type", &Mimesis::type_)
        .field("mimesisTemplates", &Mimesis::mimesisTemplates)
        .field("changeOnStart", &Mimesis::changeOnStart);
    t.method("PlayChange", &Mimesis::PlayChange)
        .method("PlayChangeBack", &Mimesis::PlayChangeBack)
        .method("ChangeStart", &Mimesis::ChangeStart)
        .method("ChangeOver", &Mimesis::ChangeOver);
}

void Mimesis::awake() {
    const hm::GameObject* area = inductionAreaTemplate.get();
    if (!area) {
        hm::log::warning("[" + gameObject().name() + "]擬物沒有感應區");
        return;
    }
    // The copy is switched on explicitly, so the template may be left inactive in the scene.
    hm::GameObject* made = world().instantiate(*area);
    made->setActive(true);
    inductionArea = hm::Handle<InductionArea>(made->getComponent<InductionArea>());
    if (!inductionArea) hm::log::warning("[" + gameObject().name() + "]擬物的感應區沒有InductionArea");
}

void Mimesis::start() {
    InductionArea* area = inductionArea.get();
    SceneItem* disguise = targetShow.get();
    if (area && disguise) {
        // As a child of the disguise at local zero, the area senses players around the disguise
        // and moves along with it.
        area->gameObject().setParent(&disguise->gameObject(), false);
        area->transform().setLocalPosition({0, 0, 0});
    }
    Monster::start();
    // Comes last, when the area is already attached and the base class has started.
    if (changeOnStart) PlayChange();
}

void Mimesis::playDeformSound(hm::GameObject& follow) {
    ASound* sound = deformSound.get();
    if (!sound) return;
    sound->mainTransform = hm::Handle<hm::GameObject>(&follow);
    sound->play();
}

void Mimesis::PlayChange() {
    type_ = AnimateType::change;
    // `ChangeOver` may have switched this object off after an earlier transition, so it is
    // switched on before its animation is played.
    gameObject().setActive(true);
    if (hm::anim::Animator* a = animator.get()) a->playFromStart("change");
    playDeformSound(gameObject());
    if (SceneItem* disguise = targetShow.get()) {
        // Placed before it is shown, so the disguise does not appear at its old position first.
        disguise->transform().setPosition(transform().position());
        disguise->gameObject().setActive(true);
    }
    if (InductionArea* area = inductionArea.get()) {
        // The callback holds a handle instead of `this`, because the area is a separate object
        // that could still call it after this one is gone. It reacts to a change in the count in
        // either direction, not just to a player entering.
        area->OnInsidePlayerCountChange = [self = hm::Handle<Mimesis>(this)] {
            if (Mimesis* m = self.get()) m->PlayChangeBack();
        };
    }
}

void Mimesis::PlayChangeBack() {
    ++changeBacks_;
    type_ = AnimateType::changeBack;
    gameObject().setActive(true);
    SceneItem* disguise = targetShow.get();
    Monster* real = monster.get();
    if (disguise) {
        // The disguise is the reference for the position, as it may have been moved since the
        // change. Without one, the monster appears where this object stands.
        const glm::vec3 at = disguise->transform().position();
        transform().setPosition(at);
        if (real) real->transform().setPosition(at);
    }
    if (hm::anim::Animator* a = animator.get()) a->playFromStart("change-back");
    if (disguise) disguise->gameObject().setActive(false);
    if (real) {
        real->transform().setPosition(transform().position());
        real->gameObject().setActive(true);
        // After it is on: a sound whose owner is off stays silent.
        playDeformSound(real->gameObject());
    }
}

void Mimesis::ChangeOver() {
    gameObject().setActive(false);
}

// The area is destroyed by itself as well as through the disguise, since without a disguise it was
// never given a parent. The real monster is left in the world.
void Mimesis::onDestroy() {
    Monster::onDestroy();
    if (InductionArea* area = inductionArea.get()) world().destroy(&area->gameObject());
    if (SceneItem* disguise = targetShow.get()) world().destroy(&disguise->gameObject());
}

}  // namespace game
