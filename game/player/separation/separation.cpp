/*
 * Carries a separation from the key press to the end of the clone, driven by separateMode. On the
 * body, separationRequest goes from none to becoming and then calls OpenSeparate, which builds and
 * links the clone; after that SeparateHandle moves between separate and backing, writing each
 * change to the clone as well. When there is no recall animator, both the held key and a forced
 * recall call AnimatorRecallOver and then AniamtorDestroy, which leads to CloseSeparate and back
 * to none. The camera target changes only through a hook, which may be empty.
 */
#include <algorithm>

#include "engine/anim/animator.h"
#include "engine/core/log.h"
#include "game/audio/sound.h"
#include "game/foundation/base/GameTimer.h"
#include "game/level/rooms/small_scene.h"
#include "game/level/game_manager.h"
#include "game/persistence/data_center.h"
#include "game/player/player_control.h"
#include "game/player/sensing/ground.h"
#include "game/story/many_avg_manager.h"

// Two players and separation: a single player holds the separation key to call up a clone to steer
// while the body stays behind; a tap swaps control between them, a hold recalls the clone, and a hurt
// of the body (or the separation switch going off) recalls it by force.
namespace game {

namespace {

// Counts only the entries whose handle still tests true, so an empty slot left in the list does
// not block separation for the one remaining player.
int livingPlayers() {
    return static_cast<int>(
        std::count_if(PlayerLists::players.begin(), PlayerLists::players.end(),
                      [](const hm::Handle<LevelCharacter>& h) { return static_cast<bool>(h); }));
}

bool storyOpen() {
    ManyAvgManager* stories = ManyAvgManager::active();
    return stories && stories->isSomethingAvgOpen();
}

void playRecall(const hm::Handle<hm::anim::Animator>& animator, const char* state) {
    if (hm::anim::Animator* a = animator.get()) a->play(state);
}

}  // namespace

// The hooks live in a function-local static, built on first use, so another library's static
// initializer can install cameraFollow whatever the order of loading.
PlayerControl::SeparationHooks& PlayerControl::separationHooks() {
    static SeparationHooks hooks;
    return hooks;
}

// A missing table entry counts as false: separation stays unavailable until the key exists and
// holds true.
bool PlayerControl::canUseSeparate() const {
    const bool* allowed = DataCenter::GlobalDataBoolTable.find("PlayerControl.canUseSeparate");
    return allowed && *allowed;
}

hm::Handle<hm::audio::AudioSource> PlayerControl::playStoppable(const std::string& name) {
    if (name.empty()) return {};
    return hm::Handle<hm::audio::AudioSource>(sound::Play(name, 0.0f));
}

// Accepts an empty handle, as playStoppable returns for an empty name. The reset makes a second
// stop do nothing.
void PlayerControl::stopSound(hm::Handle<hm::audio::AudioSource>& source) {
    if (hm::audio::AudioSource* s = source.get()) s->stop();
    source.reset();
}

// Control step 1 of the body of a single player: the separation key held while standing calls up the
// clone once separateTimer runs out; released early, nothing happens. A body without a clone
// template never separates, so in such levels the key only jumps.
void PlayerControl::separationRequest() {
    // Only a body with a template, alone in the player list, gets past here. A clone has
    // IsSeparate set and so cannot call up a clone of its own.
    if (IsSeparate || !SeparateTemplate || livingPlayers() != 1 || !canUseSeparate()) return;
    const PlayerControlInput& in = aPlayerControlInput;
    if (in.IsSpaceDown() && separateMode == SeparateMode::none && fullIs("stand")) {
        startSeparateSource_ = playStoppable(startSeparateSound);
        setFull("call");
        separateMode = SeparateMode::becoming;
        // The wait is restarted on each new press, so time held in an earlier, abandoned attempt
        // does not count.
        separateTimer.RefreshTrigger();
    } else if (!in.IsSpacing() && separateMode == SeparateMode::becoming) {
        stopSound(startSeparateSource_);
        setFull("stand");
        separateMode = SeparateMode::none;
    } else if (in.IsSpacing() && separateMode == SeparateMode::becoming && separateTimer.Trigger()) {
        stopSound(startSeparateSource_);
        OpenSeparate();
    }
}

void PlayerControl::OpenSeparate() {
    hm::GameObject* templateObject = SeparateTemplate.get();
    if (!templateObject) {
        hm::log::warning(gameObject().name() + " 沒有分身模板，無法分身");
        separateMode = SeparateMode::none;
        return;
    }
    nightVisionHandle.Open();
    playSound(separateSuccess);
    SmallScene* room = In();
    // The clone goes under the current room, or beside the body under the same parent when there
    // is no room.
    hm::GameObject* made = world().instantiate(*templateObject, room ? &room->gameObject() : gameObject().parent());
    PlayerControl* clone = made ? made->getComponent<PlayerControl>() : nullptr;
    // A failed attempt undoes what was already begun: the made object is destroyed and night
    // vision closed. Mode none also keeps the still-held key from trying again each frame.
    if (!clone) {
        hm::log::warning(gameObject().name() + " 的分身模板沒有 PlayerControl");
        if (made) world().destroy(made);
        nightVisionHandle.Close();
        separateMode = SeparateMode::none;
        return;
    }
    SeparateReal = hm::Handle<hm::GameObject>(made);
    separatePlayerControl = hm::Handle<PlayerControl>(clone);
    clone->IsSeparate = true;
    PlayerLists::playersWithSeperate.push_back(hm::Handle<LevelCharacter>(clone));
    if (hm::GameObject* ui = UI.get()) {
        if (hm::GameObject* cloneUi = clone->UI.get()) GameManager::SetLayerRecursively(cloneUi, ui->layer());
    }
    // Both characters name the body as mainPlayerControl and the clone as separatePlayerControl.
    // On the clone that second handle points to itself, which is why the other methods test clone
    // == this before acting as the body.
    clone->mainPlayerControl = hm::Handle<PlayerControl>(this);
    mainPlayerControl = hm::Handle<PlayerControl>(this);
    clone->separatePlayerControl = hm::Handle<PlayerControl>(clone);
    clone->Controllable = true;
    clone->aCameraMove = aCameraMove;
    clone->In(room);
    clone->pullSuperJumpScale = pullSuperJumpScale;
    clone->pushSuperJumpScale = pushSuperJumpScale;
    clone->itemsOf = hm::Handle<LevelCharacter>(this);
    clone->characterUI = characterUI;
    if (hm::GameObject* sign = SeparateSign.get()) sign->setActive(true);
    // The links and settings above come before activation, so callbacks run by switching on an
    // inactive template already find their body, room and camera.
    made->setActive(true);
    made->transform().setPosition(transform().position());
    made->transform().setLocalScale(transform().localScale());
    clone->setFull("stand");
    // Its own start would do this a frame late; the clone may stand on a platform at once.
    Ground::ignoreAll(*clone);
    if (separationHooks().cameraFollow) separationHooks().cameraFollow(*this, *clone);
    setFull("stand");
    Controllable = false;
    separateMode = SeparateMode::separate;
    clone->separateMode = SeparateMode::separate;
}

void PlayerControl::SeparateHandle() {
    PlayerControl* clone = separatePlayerControl.get();
    // Only the body goes on, and only with a live clone; the clone's own call ends here.
    if (IsSeparate || !clone || clone == this || !SeparateReal) return;
    if (storyOpen()) return;
    if (!canUseSeparate()) {
        // A forced recall sets backing, so this test starts it once rather than again on every
        // frame while the switch stays off.
        if (separateMode != SeparateMode::backing) hurtThanRecalSeparate();
        return;
    }
    const PlayerControlInput& in = aPlayerControlInput;
    if (!clone->fullIs("hurt") && !fullIs("hurt")) {
        if (separateMode == SeparateMode::separate && in.IsSpaceDown()) {
            stopSound(deleteSeparateSource_);
            deleteSeparateSource_ = playStoppable(deleteSeparate);
            nowSeparateDownTimer = 0;
            separateMode = clone->separateMode = SeparateMode::backing;
            pressSeparate = true;
            // Both control flags are saved before they are cleared, because the release below
            // needs them to tell who was being steered, or to put things back after a called-off
            // recall.
            originControllable = Controllable;
            originSeparateControllable = clone->Controllable;
            Controllable = clone->Controllable = false;
            SetNormalCorrectAnimationState();
            clone->SetNormalCorrectAnimationState();
            ZeroRigibody();
            clone->ZeroRigibody();
        } else if (separateMode == SeparateMode::backing && in.IsSpacing()) {
            nowSeparateDownTimer += GameTimer::DeltaTime();
            // The recall begins as soon as the added frame times reach the limit, without waiting
            // for release. With a limit of 0.5, a hold of 0.4 is still a tap and one of exactly
            // 0.5 is a recall.
            if (nowSeparateDownTimer >= changeSeparateLimitTime) {
                clone->setFull("call-in");
                separateMode = clone->separateMode = SeparateMode::backing;
                Controllable = clone->Controllable = false;
                if (RecallAnimator) {
                    playRecall(RecallAnimator, "recall");
                } else {
                    // Without a recall picture the recall ends at once rather than never.
                    AnimatorRecallOver();
                    AniamtorDestroy();
                    // CloseSeparate has already destroyed the clone and reset the handles, so
                    // going on to the release code would use a clone that is gone.
                    return;
                }
            }
        }
    }
    // From here on a press made during this separation has just ended. pressSeparate keeps frames
    // without such a press from swapping control.
    if (!pressSeparate || in.IsSpacing()) return;
    stopSound(deleteSeparateSource_);
    playRecall(RecallAnimator, "none");
    SetNormalCorrectAnimationState();
    clone->SetNormalCorrectAnimationState();
    separateMode = clone->separateMode = SeparateMode::separate;
    if (nowSeparateDownTimer >= 0 && nowSeparateDownTimer < changeSeparateLimitTime) {
        // A tap: control goes to the other one, and the camera and night vision with it.
        clone->Controllable = !originSeparateControllable;
        Controllable = !originControllable;
        PlayerControl& followed = originControllable ? *clone : *this;
        if (separationHooks().cameraFollow) separationHooks().cameraFollow(*this, followed);
        if (originControllable) {
            nightVisionHandle.Open();
        } else {
            nightVisionHandle.Close();
        }
    } else {
        // Released after the limit but before the recall ended: the recall is called off.
        Controllable = originControllable;
        clone->Controllable = originSeparateControllable;
    }
    nowSeparateDownTimer = 0;
    pressSeparate = false;
}

// The forced recall needs no key and takes control from both sides at once. A climbing clone is
// first taken off its ladder, then shown hurt and disabled, so its own updates no longer run
// during the recall.
void PlayerControl::hurtThanRecalSeparate() {
    PlayerControl* clone = separatePlayerControl.get();
    if (!clone || clone == this) return;
    if (clone->aState == State::Climb) clone->SetNoClimbToNormal();
    stopSound(deleteSeparateSource_);
    deleteSeparateSource_ = playStoppable(deleteSeparate);
    separateMode = clone->separateMode = SeparateMode::backing;
    Controllable = clone->Controllable = false;
    clone->setFull("hurt");
    clone->setEnabled(false);
    if (RecallAnimator) {
        playRecall(RecallAnimator, "recall");
    } else {
        AnimatorRecallOver();
        AniamtorDestroy();
    }
}

// Hides the clone and frees the body but keeps the links, since AniamtorDestroy still has to find
// the body through mainPlayerControl.
void PlayerControl::AnimatorRecallOver() {
    if (hm::GameObject* clone = SeparateReal.get()) clone->setActive(false);
    Controllable = true;
}

void PlayerControl::AniamtorDestroy() {
    if (PlayerControl* body = mainPlayerControl.get()) body->CloseSeparate();
}

// Returns the body to its state before separation. The clone must give up its oil and leave
// playersWithSeperate while its pointer is still valid, so both come before the destroy and the
// handle resets.
void PlayerControl::CloseSeparate() {
    if (hm::GameObject* sign = SeparateSign.get()) sign->setActive(false);
    SetNormalCorrectAnimationState();
    PlayerControl* clone = separatePlayerControl.get();
    if (clone && clone != this) {
        if (clone->Oil) clone->LoseOil();
        hm::Handle<LevelCharacter> handle(clone);
        std::erase(PlayerLists::playersWithSeperate, handle);
    }
    if (hm::GameObject* real = SeparateReal.get()) world().destroy(real);
    SeparateReal.reset();
    separatePlayerControl.reset();
    // Passing the body as its own target brings the camera back even if the clone was steered
    // last.
    if (separationHooks().cameraFollow) separationHooks().cameraFollow(*this, *this);
    separateMode = SeparateMode::none;
    nowSeparateDownTimer = 0;
    pressSeparate = false;
    Controllable = true;
    playRecall(RecallAnimator, "none");
    nightVisionHandle.Close();
}

}  // namespace game
