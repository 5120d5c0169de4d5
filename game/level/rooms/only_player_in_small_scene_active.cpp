/*
 * Ties pictures and animators to whether the simple player shares their room. Both behaviours find
 * what they need in start(), then ask SceneHelper every update and copy the answer to the enabled
 * flags. The room is compared by identity, so being in a neighbouring or nested room does not
 * count. A hook installed at load time lets GameManager switch off the EfficacyUpper components
 * when a scene ends.
 */
#include "game/level/rooms/only_player_in_small_scene_active.h"

#include "engine/core/game_object.h"
#include "engine/core/log.h"
#include "engine/core/world.h"
#include "game/level/game_manager.h"
#include "game/level/rooms/scene_helper.h"
#include "game/level/rooms/small_scene.h"

namespace game {

HM_REGISTER(OnlyPlayerInSmallSceneActive, "OnlyPlayerInSmallSceneActive")
HM_REGISTER(EfficacyUpper, "EfficacyUpper")

void OnlyPlayerInSmallSceneActive::reflect(hm::TypeBuilder<OnlyPlayerInSmallSceneActive>& t) {
    t.field("controlSpriteRenderer", &OnlyPlayerInSmallSceneActive::controlSpriteRenderer)
        .field("controlAnimator", &OnlyPlayerInSmallSceneActive::controlAnimator);
}

void OnlyPlayerInSmallSceneActive::start() {
    // The room is looked up once, so moving the object under another room later does not change
    // which room is checked.
    inSmallScene = hm::Handle<SmallScene>(gameObject().getComponentInParent<SmallScene>());
    spriteRenderer =
        hm::Handle<hm::render::SpriteRenderer>(gameObject().getComponent<hm::render::SpriteRenderer>());
    animator = hm::Handle<hm::anim::Animator>(gameObject().getComponent<hm::anim::Animator>());
}

void OnlyPlayerInSmallSceneActive::update() {
    // Without a simple player or a room the answer is false, and the controlled parts are switched
    // off.
    bool visible = SceneHelper::isPlayerInSameScene(inSmallScene.get());
    // With its control flag off, a component's enabled state is left alone, so other code can
    // manage it.
    if (hm::render::SpriteRenderer* picture = spriteRenderer.get(); picture && controlSpriteRenderer) {
        if (picture->enabled() != visible) picture->setEnabled(visible);
    }
    if (hm::anim::Animator* motion = animator.get(); motion && controlAnimator) {
        if (motion->enabled() != visible) motion->setEnabled(visible);
    }
}

void EfficacyUpper::reflect(hm::TypeBuilder<EfficacyUpper>& t) {
    t.field("In", &EfficacyUpper::In).field("spriteRenderer", &EfficacyUpper::spriteRenderer);
}

void EfficacyUpper::start() {
    // A room set in the scene data takes precedence, and the parents are searched only when the
    // field is empty.
    if (!In) {
        hm::log::info("In = GetComponentInParent<SmallScene>();");
        In = hm::Handle<SmallScene>(gameObject().getComponentInParent<SmallScene>());
    }
    if (!spriteRenderer)
        spriteRenderer =
            hm::Handle<hm::render::SpriteRenderer>(gameObject().getComponent<hm::render::SpriteRenderer>());
}

void EfficacyUpper::update() {
    hm::render::SpriteRenderer* picture = spriteRenderer.get();
    if (!picture) return;
    bool visible = SceneHelper::isPlayerInSameScene(In.get());
    if (picture->enabled() != visible) picture->setEnabled(visible);
}

void EfficacyUpper::disableAll() {
    hm::World* world = hm::World::currentOrNull();
    if (!world) return;
    // This disables the behaviours themselves; the loop does not touch their renderers.
    for (EfficacyUpper* upper : world->findObjectsOfType<EfficacyUpper>(true)) upper->setEnabled(false);
}

namespace {
// What the rooms switch off when a level's scene ends.
[[maybe_unused]] const bool endSceneHookInstalled = [] {
    // Runs during static initialization, so GameManager can reach the rooms through the hook
    // without including their headers.
    GameManager::hooks().endSceneRooms = [] { EfficacyUpper::disableAll(); };
    return true;
}();
}  // namespace

}  // namespace game
