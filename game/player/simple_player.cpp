/*
 * Moves a simple character by key or by script and chooses its pictures by state. Each update
 * examines first and then runs movementStep, which follows the keys while controllable is true and
 * otherwise walks towards moveTargetX if one is set. Pictures go through the playAnimator
 * function: awake installs the default, and Player_Jack's start replaces it with one that knows
 * the lantern states. The character is also offered to the rooms as their RoomMember through a
 * hook.
 */
#include "game/player/simple_player.h"

#include <cmath>

#include "game/foundation/base/GameTimer.h"
#include "game/level/rooms/clamp_in_small_scene.h"
#include "game/level/rooms/scene_helper.h"
#include "game/level/rooms/small_scene.h"
#include "game/player/player_tuning.h"

namespace game {

HM_REGISTER(Player, "Player")
HM_REGISTER(Player_Jack, "Player_Jack")

void Player::reflect(hm::TypeBuilder<Player>& t) {
    // Values made at run time, such as moveTargetX, inSmallScene and originLocalScale, are not
    // registered here; awake, start or walkTo fill them.
    t.field("aPlayerControlInput", &Player::aPlayerControlInput)
        .field("physicsBody", &Player::physicsBody)
        .field("speed", &Player::speed)
        .field("controllable", &Player::controllable)
        .field("simulate", &Player::simulate)
        .field("resetOnMoveTargetComplete", &Player::resetOnMoveTargetComplete)
        .field("leftFaceSign", &Player::leftFaceSign)
        .field("animator", &Player::animator)
        .field("state", &Player::state)
        .field("moveState", &Player::moveState)
        .field("hasItemz", &Player::hasItemz)
        .field("clampInSmallScene", &Player::clampInSmallScene)
        .field("ui", &Player::ui)
        .field("cdSurvey", &Player::cdSurvey)
        .field("talkBoxIcon", &Player::talkBoxIcon)
        .field("bubbleTalkBoxSprite", &Player::bubbleTalkBoxSprite)
        .field("doorTalkBoxSprite", &Player::doorTalkBoxSprite)
        .field("outsideControlNoneControlalbeUI", &Player::outsideControlNoneControlalbeUI)
        .field("startToUI", &Player::startToUI)
        .field("fakePlayer", &Player::fakePlayer)
        .field("justSetAndDisable", &Player::justSetAndDisable);
    t.method("setOutsideControlNoneControlalbeUITrue", &Player::setOutsideControlNoneControlalbeUITrue)
        .method("setOutsideControlNoneControlalbeUIFalse", &Player::setOutsideControlNoneControlalbeUIFalse)
        .method("survey", &Player::survey)
        .method("pressSurveyButton", &Player::pressSurveyButton);
}

// The first real Player found is stored, so the world is searched only while the stored handle is
// empty. Returns null when there is no world or no such Player.
Player* Player::active() {
    if (Player* stored = insideActive.get()) return stored;
    hm::World* world = hm::World::currentOrNull();
    if (!world) return nullptr;
    for (Player* candidate : world->findObjectsOfType<Player>(false)) {
        if (!candidate->fakePlayer) {
            insideActive = hm::Handle<Player>(candidate);
            return candidate;
        }
    }
    return nullptr;
}

void Player::awake() {
    // A figure is never the scene's Player, so it can neither win the place nor destroy the real one.
    if (fakePlayer) {
        setEnabled(false);
        return;
    }
    SceneSingleton<Player>::awake();
    // The singleton step may have ended this object as a duplicate; a dead one must not go on to
    // set up its room and body.
    if (!alive()) return;
    inSmallScene = hm::Handle<SmallScene>(gameObject().getComponentInParent<SmallScene>());
    if (!physicsBody) physicsBody = hm::Handle<hm::Rigidbody>(gameObject().getComponent<hm::Rigidbody>());
    playAnimator = [this](const std::string& name) { defaultPlayAnimator(name); };
}

void Player::start() {
    originSpeed = speed;
    if (!startToUI) {
        if (hm::anim::Animator* hint = ui.get()) hint->play("none");
    }
    // The scale is taken before the first movement step because key walking derives its facing
    // from it.
    originLocalScale = transform().localScale();
    if (SmallScene* room = inSmallScene.get()) SceneHelper::setPlayerScene(*this, room);
    // A step of zero time sets picture and facing at once without walking towards a target.
    movementStep(0);
    if (hm::anim::Animator* hint = ui.get()) {
        hint->play("none");
        hint->setEnabled(false);
    }
    started = true;
    // Disabling comes last, so the character has already entered its room and taken its first
    // picture.
    if (justSetAndDisable) setEnabled(false);
}

SmallScene* Player::memberRoom() const {
    return inSmallScene.get();
}

void Player::setMemberRoom(SmallScene* room) {
    inSmallScene = hm::Handle<SmallScene>(room);
}

ClampInSmallScene* Player::memberClamp() const {
    return clampInSmallScene.get();
}

void Player::update() {
    // Examining comes first, so an object that clears controllable in answer to OnSurvey stops the
    // walk in the same frame.
    examinationStep();
    movementStep(GameTimer::DeltaTime());
}

void Player::setVelocity(glm::vec2 v) {
    if (hm::Rigidbody* body = physicsBody.get()) body->setVelocity(v);
}

void Player::play(const std::string& name) {
    if (playAnimator) playAnimator(name);
}

// A second call replaces both the target and the callback, and the earlier callback never runs. On
// arrival control comes back by itself only when simulate is set.
void Player::walkTo(float x, std::function<void()> arrived) {
    moveTargetX = x;
    onMoveToTargeted = std::move(arrived);
    controllable = false;
}

void Player::movementStep(float dt) {
    aPlayerControlInput.Update();
    glm::vec3 scale = transform().localScale();
    if (controllable) {
        bool left = aPlayerControlInput.IsLeftMove(), right = aPlayerControlInput.IsRightMove();
        // Left and right together cancel to 0, so the character stands and keeps its facing.
        float d = (left ? -1.0f : 0.0f) + (right ? 1.0f : 0.0f);
        if (right && d > 0) {
            scale.x = std::abs(originLocalScale.x);
        } else if (d < 0) {
            scale.x = -std::abs(originLocalScale.x);
        }
        if (d != 0) {
            // The facing was just set from originLocalScale, so this flip does not build up from
            // frame to frame. With an original x of 2, walking left gives -2, and in reverse 2.
            if (moveState == MoveState::reverse) scale.x = -scale.x;
            transform().setLocalScale(scale);
            isMoved = true;
            play("walk");
        } else {
            play("stand");
        }
        glm::vec2 v(d * speed, 0);
        setVelocity(v);
        return;
    }
    // A scripted walk moves the transform directly, so leftover velocity from key walking would
    // add to it.
    setVelocity({0, 0});
    if (!moveTargetX) return;
    glm::vec3 at = transform().position();
    float target = *moveTargetX;
    float sign = moveState == MoveState::reverse ? -leftFaceSign : leftFaceSign;
    if (target < at.x) {
        scale.x = -sign * std::abs(scale.x);
    } else if (target > at.x) {
        scale.x = sign * std::abs(scale.x);
    }
    transform().setLocalScale(scale);
    float step = speed * dt;
    float gap = target - at.x;
    // The last step lands exactly on the target instead of overshooting. With a step of 0.1, a gap
    // of -3 moves by -0.1, while a gap of 0.05 ends at the target.
    at.x = std::abs(gap) <= step ? target : at.x + std::copysign(step, gap);
    at.z = 0;
    transform().setPosition(at);
    if (std::abs(target - at.x) > player_tuning::kScriptedWalkArrival) {
        play("walk");
        return;
    }
    // The callback is taken out before it runs, so it may call walkTo again without its new target
    // or callback being cleared here. It also runs only once when resetOnMoveTargetComplete is
    // false and this branch is reached every frame.
    auto arrived = std::move(onMoveToTargeted);
    onMoveToTargeted = nullptr;
    if (simulate) controllable = true;
    if (resetOnMoveTargetComplete) moveTargetX.reset();
    if (arrived) arrived();
    play("stand");
}

// Handles normal and pant only; in the two lantern states it plays nothing. In pant "walk" becomes
// "walk-b", and the joined name is kept for the next call.
void Player::defaultPlayAnimator(const std::string& name) {
    hm::anim::Animator* body = animator.get();
    if (!body) return;
    if (state == State::normal) {
        body->play(name);
    } else if (state == State::pant) {
        auto it = toPantAnimationName.find(name);
        if (it == toPantAnimationName.end()) it = toPantAnimationName.emplace(name, name + "-b").first;
        body->play(it->second);
    }
}

void Player_Jack::reflect(hm::TypeBuilder<Player_Jack>& t) {
    t.field("player", &Player_Jack::player).field("light", &Player_Jack::light);
    t.method("setTiDen", &Player_Jack::setTiDen);
}

namespace {
// Each cache must be used with one suffix only, since the key is the plain name and the first
// result is kept.
const std::string& cached(std::map<std::string, std::string>& cache, const std::string& name, const char* suffix) {
    auto it = cache.find(name);
    if (it == cache.end()) it = cache.emplace(name, name + suffix).first;
    return it->second;
}
}  // namespace

void Player_Jack::start() {
    Player* p = player.get();
    if (!p) p = gameObject().getComponent<Player>();
    if (!p) return;
    player = hm::Handle<Player>(p);
    // The function is stored in the Player and may outlive this component, so it holds a handle
    // and plays nothing once that is empty.
    hm::Handle<Player_Jack> self(this);
    p->playAnimator = [self](const std::string& name) {
        Player_Jack* jack = self.get();
        Player* owner = jack ? jack->player.get() : nullptr;
        hm::anim::Animator* body = owner ? owner->animator.get() : nullptr;
        if (!body) return;
        switch (owner->state) {
            case Player::State::tiDenTired:
                body->play(cached(jack->toTiDenTiredAnimationName, name, "-tired-b"));
                break;
            case Player::State::tiDen:
                body->play(cached(jack->toTiDenAnimationName, name, "-b"));
                break;
            case Player::State::normal:
                body->play(name);
                break;
            case Player::State::pant:
                return;
        }
        body->evaluate();
    };
}

// Switches the light only when its state differs. In pant neither branch applies, and the light
// stays as it was.
void Player_Jack::update() {
    Player* p = player.get();
    hm::GameObject* lantern = light.get();
    if (!p || !lantern) return;
    if (p->state == Player::State::tiDen || p->state == Player::State::tiDenTired) {
        if (!lantern->activeSelf()) lantern->setActive(true);
    } else if (p->state == Player::State::normal) {
        if (lantern->activeSelf()) lantern->setActive(false);
    }
}

// Switching off goes to normal from whatever state the player was in, tiDenTired and pant
// included.
void Player_Jack::setTiDen(bool on) {
    if (Player* p = player.get()) p->state = on ? Player::State::tiDen : Player::State::normal;
}

namespace {
// The rooms ask for the scene's simple player through this.
[[maybe_unused]] const bool simplePlayerHookInstalled = [] {
    SceneHelper::hooks().simplePlayer = []() -> RoomMember* { return Player::active(); };
    return true;
}();
}  // namespace

}  // namespace game
