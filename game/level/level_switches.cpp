/*
 * Three scene behaviours that show objects according to stored progress or move on to another
 * scene. Two of them read floats from DataCenter's global table: the chapter switch each time it
 * is enabled, the play mode switch once, a frame after start. The third begins a background load,
 * holds it back while animations play, then releases it. The codec at the end reads the object and
 * threshold pairs that the chapter switch walks through.
 */
#include "game/level/level_switches.h"

#include <algorithm>

#include "engine/anim/animator.h"
#include "engine/core/log.h"
#include "engine/core/world.h"
#include "engine/scene/scene_manager.h"
#include "game/foundation/util/member_codec.h"
#include "game/persistence/data_center.h"
#include "game/persistence/settings/GlobalSetting.h"
#include "game/scenes/scene_change.h"

namespace game {

HM_REGISTER(OpenIfGreaterThanEP, "OpenIfGreaterThanEP")
HM_REGISTER(PlayAnimationAndJumpScene, "PlayAnimationAndJumpScene")
HM_REGISTER(SwitchUponMode, "SwitchUponMode")

namespace {
// Sets the flag on every descendant as well as the root, so switching on also wakes children that
// had been switched off individually.
void setTree(hm::GameObject& object, bool active) {
    object.setActive(active);
    for (hm::GameObject* child : object.children()) setTree(*child, active);
}
}  // namespace

void SwitchUponMode::reflect(hm::TypeBuilder<SwitchUponMode>& t) {
    t.field("mode", &SwitchUponMode::mode);
    t.field("effectChild", &SwitchUponMode::effectChild);
}

void SwitchUponMode::start() {
    startRoutine(applyNextFrame());
}

hm::Routine SwitchUponMode::applyNextFrame() {
    // The mode is read a frame after start, so a value stored during the starting frame still
    // counts.
    co_await hm::nextFrame();
    const float* levelMode = DataCenter::GlobalDataFloatTable.find("GameManager.mode");
    // A missing entry counts as mode 0, and the fraction is dropped before comparing.
    bool matches = static_cast<int>(levelMode ? *levelMode : 0) == mode;
    if (effectChild) {
        setTree(gameObject(), matches);
    } else {
        gameObject().setActive(matches);
    }
}

void OpenIfGreaterThanEP::reflect(hm::TypeBuilder<OpenIfGreaterThanEP>& t) {
    t.field("epList", &OpenIfGreaterThanEP::epList);
}

void OpenIfGreaterThanEP::onEnable() {
    const float* stored = DataCenter::GlobalDataFloatTable.find("ep");
    float e = stored ? *stored : 0;
    // With 7 stored and maxEp 5, e becomes 5: an entry with ep 5 opens and one with ep 6 is
    // switched off.
    if (auto setting = GlobalSetting::main()) e = std::min(e, setting->maxEp);
    hm::log::info("ep:" + std::to_string(static_cast<int>(e)));
    for (const EpObject& entry : epList) {
        if (hm::GameObject* object = entry.go.get()) object->setActive(e >= entry.ep);
    }
}

void PlayAnimationAndJumpScene::reflect(hm::TypeBuilder<PlayAnimationAndJumpScene>& t) {
    t.field("animationName", &PlayAnimationAndJumpScene::animationName);
    t.field("jumpScene", &PlayAnimationAndJumpScene::jumpScene);
}

void PlayAnimationAndJumpScene::start() {
    startRoutine(playThenJump());
}

hm::Routine PlayAnimationAndJumpScene::playThenJump() {
    hm::SceneManager* manager = hm::SceneManager::main();
    std::shared_ptr<hm::SceneLoad> load = manager ? manager->loadAsync(jumpScene) : nullptr;
    if (!load) {
        goSafeScene(jumpScene);
        co_return;
    }
    // Held before the animations begin, otherwise a quick load could replace the scene while they
    // are still playing.
    load->setAllowActivation(false);
    float longest = 0;
    for (hm::anim::Animator* animator : gameObject().getComponentsInChildren<hm::anim::Animator>()) {
        animator->play(animationName, 0, 0.0f);
        longest = std::max(longest, animator->currentStateLength());
    }
    // Animators of 1.5 and 2 seconds give a wait of 2; with no animator the length stays 0 and the
    // scene is let in at once.
    if (longest > 0) co_await hm::seconds(longest);
    load->setAllowActivation(true);
    hm::log::info("go" + jumpScene);
}

}  // namespace game

bool hm::FieldCodec<game::EpObject>::read(const Json& j, game::EpObject& out, const RefResolver& refs,
                                          std::string& error) {
    return game::readMembers(j, out, refs, error, game::member("go", &game::EpObject::go),
                             game::member("ep", &game::EpObject::ep));
}
