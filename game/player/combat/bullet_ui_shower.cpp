/*
 * Draws the gun's rounds as a cylinder picture and turns it from 0 to -45 degrees as the next shot
 * gets ready. Each update first settles visibility, then takes one of three paths: empty gun,
 * partly filled gun, or full gun. The partly filled gun follows the player's shot timer, while the
 * empty one advances ReadyRotate itself.
 */
#include "game/player/combat/bullet_ui_shower.h"

#include <algorithm>
#include <cmath>

#include "engine/core/log.h"
#include "game/foundation/base/GameTimer.h"
#include "game/level/game_manager.h"
#include "game/player/player_control.h"

namespace game {

HM_REGISTER(BulletUIShower, "BulletUIShower")

void BulletUIShower::reflect(hm::TypeBuilder<BulletUIShower>& t) {
    t.field("BulletShower", &BulletUIShower::BulletShower)
        .field("BulletSpritez", &BulletUIShower::BulletSpritez)
        .field("RotatingBulletSpritez", &BulletUIShower::RotatingBulletSpritez)
        .field("ReadyRotate", &BulletUIShower::ReadyRotate);
}

namespace {

// A cycle of 0 is always ready.
float readyShare(float elapsed, float cycle) {
    return cycle > 0 ? std::clamp(elapsed / cycle, 0.0f, 1.0f) : 1.0f;
}

}  // namespace

void BulletUIShower::show(bool shown) {
    hm::render::SpriteRenderer* image = BulletShower.get();
    if (image && image->enabled() != shown) image->setEnabled(shown);
}

void BulletUIShower::setSprite(const std::vector<std::shared_ptr<const hm::render::Sprite>>& sprites,
                               int rounds) {
    hm::render::SpriteRenderer* image = BulletShower.get();
    if (!image) return;
    if (rounds < 0 || rounds >= static_cast<int>(sprites.size())) {
        // Warns once per component, as update may come here every frame. The earlier sprite stays
        // on screen.
        if (!warnedOutOfRange_) {
            hm::log::warning("BulletUIShower: 沒有 " + std::to_string(rounds) + " 發子彈的圖（共 " +
                             std::to_string(sprites.size()) + " 張）");
            warnedOutOfRange_ = true;
        }
        return;
    }
    if (image->sprite != sprites[static_cast<size_t>(rounds)])
        image->sprite = sprites[static_cast<size_t>(rounds)];
}

void BulletUIShower::update() {
    GameManager* manager = GameManager::The();
    PlayerControl* player = PlayerControl::The();
    hm::render::SpriteRenderer* image = BulletShower.get();
    if (!image) return;
    if (!manager || manager->aState != GameManager::State::GameWorld || !player) {
        show(false);
        return;
    }
    show(true);
    hm::Transform& turn = image->transform();
    auto setTurn = [&turn](float degrees) { turn.setLocalEulerAngles({0, 0, degrees}); };
    // remainder folds the angle around zero, so 359.9999 counts as upright just as 0.0001 does.
    const bool upright = std::abs(std::remainder(turn.localEulerAngles().z, 360.0f)) < 1e-3f;
    // Only a press on an upright cylinder restarts the turn; a press during a turn does not.
    // ReadyRotate matters only to the empty gun below.
    if (player->aPlayerControlInput.AttackDown() && upright) ReadyRotate = 0;
    const ClipManager& gun = player->clipManager;
    const Trigger::Time& timer = player->ShotAttackTimer;
    // Cut to a whole number, so 0.5 of a round counts as empty, in line with HasEnoughClipToShot.
    const int rounds = static_cast<int>(gun.EquipClip.V());
    if (!gun.IsFull()) {
        if (rounds == 0) {
            float cycle = timer.Cycle;
            // With a cycle of 0.5 and a frame of 0.02 this adds 0.04 a frame. A cycle of 0 is
            // ready at once, without dividing.
            ReadyRotate =
                cycle > 0 ? std::clamp(ReadyRotate + GameTimer::DeltaTime() / cycle, 0.0f, 1.0f) : 1.0f;
            if (ReadyRotate >= 1) {
                setTurn(0);
                setSprite(BulletSpritez, 0);
            } else {
                setTurn(ReadyRotate * -45);
                setSprite(RotatingBulletSpritez, 0);
            }
            return;
        }
        // With a cycle of 0.8, 0.2 after the last trigger gives p = 0.25 and a turn of -11.25
        // degrees. At p = 0 neither branch runs and the earlier picture and angle stay.
        float p = readyShare(GameTimer::TotalTime - timer.OldTriggerTime(), timer.Cycle);
        if (p >= 1) {
            setTurn(0);
            setSprite(BulletSpritez, rounds);
        } else if (p > 0) {
            setTurn(p * -45);
            setSprite(RotatingBulletSpritez, rounds);
        }
        return;
    }
    // A full gun shows only while the aim key is held and the player is active, which undoes the
    // show(true) above.
    if (!player->aPlayerControlInput.SwitchAimModeHeld() || !player->gameObject().activeInHierarchy()) {
        show(false);
        return;
    }
    setTurn(0);
    setSprite(BulletSpritez, rounds);
}

}  // namespace game
