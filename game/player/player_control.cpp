/*
 * Runs a player character: registration, setup, the order of its work in a frame, and the ground
 * probes its movement relies on. awake puts the character in the shared player list and start
 * takes over scene state and carried items. update then reads input, handles what goes on in every
 * living state, leaves early while hurt or paused, and acts by state before the common speed and
 * health steps. lateUpdate records the position for the next frame's movement test. The ground
 * queries share one cache, tied to the physics step and the position, and all write their answer
 * to `grounded`.
 */
#include "game/player/player_control.h"

#include <algorithm>
#include <cmath>

#include "engine/core/log.h"
#include "engine/core/messages.h"
#include "engine/physics/physics_world.h"
#include "engine/render/sprite_renderer.h"
#include "game/audio/sound.h"
#include "game/foundation/base/GameTimer.h"
#include "game/foundation/util/layer_map.h"
#include "game/level/game_manager.h"
#include "game/level/item_system.h"
#include "game/level/rooms/small_scene.h"
#include "game/persistence/data_center.h"
#include "game/player/blood_handle.h"
#include "game/player/character_ui.h"
#include "game/player/control_rules.h"
#include "game/player/sensing/ground.h"
#include "game/player/sensing/player_checker.h"

namespace game {

HM_REGISTER(PlayerControl, "PlayerControl")

void PlayerControl::reflect(hm::TypeBuilder<PlayerControl>& t) {
    using P = PlayerControl;
    // These members are declared in LevelCharacter, so their addresses have that class's pointer
    // type. The casts turn them into PlayerControl member pointers, the type this builder's other
    // fields have.
    t.field("PlayerIndex", static_cast<int P::*>(&LevelCharacter::PlayerIndex))
        .field("aState", static_cast<PlayerState P::*>(&LevelCharacter::aState))
        .field("Controllable", static_cast<bool P::*>(&LevelCharacter::Controllable))
        .field("UI", static_cast<hm::Handle<hm::GameObject> P::*>(&LevelCharacter::UI))
        .field("HasItems", static_cast<std::vector<std::string> P::*>(&LevelCharacter::HasItems))
        .field("aPlayerControlInput", &PlayerControl::aPlayerControlInput)
        .field("aThreePartAniamtorController", &PlayerControl::aThreePartAniamtorController)
        .field("IsSeparate", &PlayerControl::IsSeparate)
        .field("noUsePlayer", &PlayerControl::noUsePlayer)
        .field("setCanUseSeparate", &PlayerControl::setCanUseSeparate)
        .field("AimMode", &PlayerControl::AimMode)
        .field("AimAngleIndex", &PlayerControl::AimAngleIndex)
        .field("playerBody", &PlayerControl::playerBody)
        .field("MainCollider", &PlayerControl::MainCollider)
        .field("xforce", &PlayerControl::xforce)
        .field("yforce", &PlayerControl::yforce)
        .field("fMaxForceSpeedX", &PlayerControl::fMaxForceSpeedX)
        .field("walkSpeed", &PlayerControl::walkSpeed)
        .field("CrawlSpeed", &PlayerControl::CrawlSpeed)
        .field("ClimbSpeed", &PlayerControl::ClimbSpeed)
        .field("groundCheck", &PlayerControl::groundCheck)
        .field("IsGroundOffset", &PlayerControl::IsGroundOffset)
        .field("distacne", &PlayerControl::distacne)
        .field("groundLayer", &PlayerControl::groundLayer)
        .field("SuperJumpPullChecker", &PlayerControl::SuperJumpPullChecker)
        .field("KeyDownTimer", &PlayerControl::KeyDownTimer)
        .field("rollDistance", &PlayerControl::rollDistance)
        .field("RollSpeed", &PlayerControl::RollSpeed)
        .field("RollTimer", &PlayerControl::RollTimer)
        .field("pullSuperJumpScale", &PlayerControl::pullSuperJumpScale)
        .field("pushSuperJumpScale", &PlayerControl::pushSuperJumpScale)
        .field("ShotLightAnchor", &PlayerControl::ShotLightAnchor)
        .field("LieHP", &PlayerControl::LieHP)
        .field("HelpArea", &PlayerControl::HelpArea)
        .field("HP", &PlayerControl::HP)
        .field("HpUpSpeed", &PlayerControl::HpUpSpeed)
        .field("IgnoreHurtTimer", &PlayerControl::IgnoreHurtTimer)
        .field("HurtFlyingTimer", &PlayerControl::HurtFlyingTimer)
        .field("hurtSound", &PlayerControl::hurtSound)
        .field("HealCup", &PlayerControl::HealCup)
        .field("HealBox", &PlayerControl::HealBox)
        .field("AdrenalineNeedle", &PlayerControl::AdrenalineNeedle)
        .field("HealCoolDownTimer", &PlayerControl::HealCoolDownTimer)
        .field("NeedHealPressTime", &PlayerControl::NeedHealPressTime)
        .field("AddhealValue", &PlayerControl::AddhealValue)
        .field("HealAreaPlayerChecker", &PlayerControl::HealAreaPlayerChecker)
        .field("HealEffectTemplate", &PlayerControl::HealEffectTemplate)
        .field("bloodHandle", &PlayerControl::bloodHandle)
        .field("PlayerShaderControlz", &PlayerControl::PlayerShaderControlz)
        .field("Foot", &PlayerControl::Foot)
        .field("ShotLight", &PlayerControl::ShotLight)
        .field("EBox", &PlayerControl::EBox)
        .field("EIcon", &PlayerControl::EIcon)
        .field("EBoxText", &PlayerControl::EBoxText)
        .field("IgnoreSurveyTimer", &PlayerControl::IgnoreSurveyTimer)
        .field("Top", &PlayerControl::Top)
        .field("Bottom", &PlayerControl::Bottom)
        .field("jumpUpSound", &PlayerControl::jumpUpSound)
        .field("jumpOnGroundSound", &PlayerControl::jumpOnGroundSound)
        .field("SeparateTemplate", &PlayerControl::SeparateTemplate)
        .field("SeparateSign", &PlayerControl::SeparateSign)
        .field("separateTimer", &PlayerControl::separateTimer)
        .field("changeSeparateLimitTime", &PlayerControl::changeSeparateLimitTime)
        .field("overSeparateNeedTime", &PlayerControl::overSeparateNeedTime)
        .field("RecallAnimator", &PlayerControl::RecallAnimator)
        .field("startSeparateSound", &PlayerControl::startSeparateSound)
        .field("separateSuccess", &PlayerControl::separateSuccess)
        .field("deleteSeparate", &PlayerControl::deleteSeparate)
        .field("nightVisionHandle", &PlayerControl::nightVisionHandle)
        .field("shotCheck", &PlayerControl::shotCheck)
        .field("shotUpCheck", &PlayerControl::shotUpCheck)
        .field("shotSquatCheck", &PlayerControl::shotSquatCheck)
        .field("StartLightOffsetz", &PlayerControl::StartLightOffsetz)
        .field("ShotLightOffset", &PlayerControl::ShotLightOffset)
        .field("ShotLightAnimator", &PlayerControl::ShotLightAnimator)
        .field("clipManager", &PlayerControl::clipManager)
        .field("ShotAttackTimer", &PlayerControl::ShotAttackTimer)
        .field("ShotArea", &PlayerControl::ShotArea)
        .field("MonsterBlood", &PlayerControl::MonsterBlood)
        .field("shotSoundTemplate", &PlayerControl::shotSoundTemplate)
        .field("tweTsuDanKerSound", &PlayerControl::tweTsuDanKerSound)
        .field("LoadBulletTimer", &PlayerControl::LoadBulletTimer)
        .field("drunDanSound", &PlayerControl::drunDanSound)
        .field("BulletBar", &PlayerControl::BulletBar)
        .field("BulletClip", &PlayerControl::BulletClip)
        .field("BulletClipOutPosition", &PlayerControl::BulletClipOutPosition)
        .field("aMonsterCheckerUp", &PlayerControl::aMonsterCheckerUp)
        .field("aMonsterCheckerDown", &PlayerControl::aMonsterCheckerDown)
        .field("buttstock", &PlayerControl::buttstock)
        .field("buttstock_miss", &PlayerControl::buttstock_miss)
        .field("kick", &PlayerControl::kick)
        .field("kick_miss", &PlayerControl::kick_miss);
    t.method("SetNormal", &PlayerControl::SetNormal)
        .method("SetCrawl", &PlayerControl::SetCrawl)
        .method("SetClimb", &PlayerControl::SetClimb)
        .method("SetNoClimbToNormal", &PlayerControl::SetNoClimbToNormal)
        .method("SetCarryOil", &PlayerControl::SetCarryOil)
        .method("LoseOil", &PlayerControl::LoseOil)
        .method("Hide", &PlayerControl::Hide)
        .method("Show", &PlayerControl::Show)
        .method("WakeUp", &PlayerControl::WakeUp)
        .method("StopAndStand", &PlayerControl::StopAndStand)
        .method("SetNormalCorrectAnimationState", &PlayerControl::SetNormalCorrectAnimationState)
        .method("StartAgainstAnimation", &PlayerControl::StartAgainstAnimation)
        .method("EndAgainstAnimation", &PlayerControl::EndAgainstAnimation)
        .method("StartJumpDownAnimation", &PlayerControl::StartJumpDownAnimation)
        .method("ZeroRigibody", &PlayerControl::ZeroRigibody)
        .method("IfLowerZeroThenZeroRigibodyY", &PlayerControl::IfLowerZeroThenZeroRigibodyY)
        .method("pullSuperJump", &PlayerControl::pullSuperJump)
        .method("pushSuperJump", &PlayerControl::pushSuperJump)
        .method("OverLetSuperJump", &PlayerControl::OverLetSuperJump)
        .method("playJumpUpSound", &PlayerControl::playJumpUpSound)
        .method("playJumpOnGroundSound", &PlayerControl::playJumpOnGroundSound)
        .method("OpenSeparate", &PlayerControl::OpenSeparate)
        .method("CloseSeparate", &PlayerControl::CloseSeparate)
        .method("hurtThanRecalSeparate", &PlayerControl::hurtThanRecalSeparate)
        .method("AnimatorRecallOver", &PlayerControl::AnimatorRecallOver)
        .method("AniamtorDestroy", &PlayerControl::AniamtorDestroy)
        .method("LoseOil", &PlayerControl::LoseOil)
        .method("attackOver", &PlayerControl::attackOver)
        .method("OutBulletClip", &PlayerControl::OutBulletClip);
}

// Null means either an index past the end or a slot whose character has not registered or is gone.
// The cast is unchecked, so the list must hold nothing but PlayerControl objects.
PlayerControl* PlayerControl::at(size_t index) {
    auto& list = PlayerLists::players;
    return index < list.size() ? static_cast<PlayerControl*>(list[index].get()) : nullptr;
}

PlayerControl* PlayerControl::The() {
    return at(0);
}

void PlayerControl::doForAllPlayers(const std::function<void(PlayerControl&)>& action) {
    // A copy is walked because the action may add or remove characters, which would upset
    // iteration over the live list. An entry that no longer resolves is skipped.
    const auto snapshot = PlayerLists::playersWithSeperate;
    for (const auto& entry : snapshot) {
        if (LevelCharacter* pc = entry.get()) action(static_cast<PlayerControl&>(*pc));
    }
}

PlayerControl* PlayerControl::getNearestPlayerControl(float x, float y) {
    PlayerControl* nearest = nullptr;
    float best = 0;
    for (const auto& entry : PlayerLists::playersWithSeperate) {
        auto* pc = static_cast<PlayerControl*>(entry.get());
        if (!pc) continue;
        float d = glm::distance(glm::vec2(pc->transform().position()), glm::vec2(x, y));
        // The first live character is taken whatever its distance, since `best` means nothing
        // until then. The strict comparison keeps the earlier one on a tie, and with no live
        // character the result is null.
        if (!nearest || d < best) {
            nearest = pc;
            best = d;
        }
    }
    return nearest;
}

void PlayerControl::awake() {
    // A body or collider set in the scene is kept; only an empty handle is filled from this
    // object.
    if (!playerBody) playerBody = hm::Handle<hm::Rigidbody>(gameObject().getComponent<hm::Rigidbody>());
    if (!MainCollider) MainCollider = hm::Handle<hm::Collider>(gameObject().getComponent<hm::Collider>());
    for (Trigger::Time* gate :
         {&IgnoreHurtTimer, &HealCoolDownTimer, &KeyDownTimer, &RollTimer, &ShotAttackTimer, &IgnoreSurveyTimer})
        control_rules::makeReadyGate(*gate);
    In(gameObject().getComponentInParent<SmallScene>());
    if (!In()) hm::log::info("In is Null");
    // Refreshed when the key goes down; its first check must not arm it a second time.
    separateTimer.FirstTrigger = true;
    // A separated character stops here: it takes no slot in the player list, so at() goes on
    // returning the body it came from, and its mapping's `player` is left as it is.
    if (IsSeparate) return;
    // The mapping's row must exist in the binding table, so an index outside it goes to the
    // nearest row.
    aPlayerControlInput.player = std::clamp(PlayerIndex, 0, kBindingPlayers - 1);
    auto& list = PlayerLists::players;
    size_t index = static_cast<size_t>(std::max(PlayerIndex, 0));
    // Characters may wake in any order. If index 1 wakes first, the list grows to two entries and
    // slot 0 stays empty until its own character fills it, which is why at() can return null below
    // the list's size.
    if (list.size() < index + 1) list.resize(index + 1);
    list[index] = hm::Handle<LevelCharacter>(this);
    // Called after the list entry is written, so the manager's setup can already find this
    // character through at().
    if (GameManager* manager = GameManager::The()) manager->SetupPlayerControl(*this);
}

void PlayerControl::start() {
    for (const auto& entry : bloodHandle) {
        if (BloodHandle* blood = entry.get()) blood->bind(HP);
    }
    // The gravity scale the body came with is kept before play can change it through
    // setGravityScale.
    if (hm::Rigidbody* body = playerBody.get()) OriginGravityScale = body->gravityScale;
    // Starting values for the comparisons with the last frame. lateUpdate has not run yet when the
    // first update comes, so IsMoving would otherwise measure from a place the character never
    // stood.
    PreviousXScale = transform().localScale().x;
    PreviousXPosition = transform().position().x;
    PreviousPosition = position();
    // A separation clone is made in the middle of play: the state the scene was entered in is the
    // body's, not the clone's.
    aState = IsSeparate ? State::Normal : GameManager::NewSceneState;
    if (!IsSeparate) {
        // Carried items replace the list set in the scene, but only when something was kept for
        // this player. The key display is refreshed afterwards, so it works from the final list.
        if (auto kept = ItemSystem::carried(PlayerIndex)) HasItems = std::move(*kept);
        if (CharacterUI* ui = characterUI.get()) ui->refreshKeys();
    }
    // The assignment above only stores the state; entering a scene crawling also needs the work
    // SetCrawl does.
    if (aState == State::Crawl) SetCrawl();
    // Written only when the table has no entry yet, so a value already stored, for instance by an
    // earlier scene, wins over this character's setting.
    if (!DataCenter::GlobalDataBoolTable.contains("PlayerControl.canUseSeparate"))
        DataCenter::setOrAddValueForBoolTable("PlayerControl.canUseSeparate", setCanUseSeparate);
    if (IsSeparate) {
        if (hm::GameObject* light = ShotLight.get()) light->setActive(false);
    }
    if (noUsePlayer) gameObject().setActive(false);
    Ground::ignoreAll(*this);
}

SmallScene* PlayerControl::In() const {
    return private_inPlace.get();
}

// Besides storing the room, this moves the character under it in the hierarchy unless it is there
// already. A null room clears the handle and leaves the parent alone. setMemberRoom is the variant
// that never changes the parent.
void PlayerControl::In(SmallScene* room) {
    private_inPlace = hm::Handle<SmallScene>(room);
    if (room && !gameObject().isDescendantOf(room->gameObject())) gameObject().setParent(&room->gameObject(), true);
}

void PlayerControl::setMemberRoom(SmallScene* room) {
    private_inPlace = hm::Handle<SmallScene>(room);
}

void PlayerControl::SetEInfoShow(bool show) {
    // setActive is called only on a real change, so a caller may repeat the same request every
    // frame at little cost.
    if (hm::GameObject* box = EBox.get(); box && box->activeSelf() != show) box->setActive(show);
}

void PlayerControl::SetEIconShow(bool show) {
    if (hm::GameObject* icon = EIcon.get(); icon && icon->activeSelf() != show) icon->setActive(show);
}

void PlayerControl::SetEBoxText(const std::string& text, glm::vec4 color) {
    hm::ui::UIText* label = EBoxText.get();
    if (!label) return;
    // The text is assigned only when it differs, while the colour is written on each call.
    if (label->text != text) label->text = text;
    label->color = color;
}

void PlayerControl::onDestroy() {
    // The ignored pair of layers is stored in the physics world, not in this character, so it
    // would stay in force after the character is gone.
    setMonsterCollision(true);
}

glm::vec2 PlayerControl::position() const {
    return glm::vec2(transform().position());
}

glm::vec2 PlayerControl::velocity() const {
    const hm::Rigidbody* body = playerBody.get();
    // Without a body the velocity reads as zero, and setVelocity and setGravityScale do nothing.
    return body ? body->velocity() : glm::vec2(0.0f);
}

void PlayerControl::setVelocity(glm::vec2 v) {
    if (hm::Rigidbody* body = playerBody.get()) body->setVelocity(v);
}

void PlayerControl::setGravityScale(float scale) {
    if (hm::Rigidbody* body = playerBody.get()) body->setGravityScale(scale);
}

void PlayerControl::setMonsterCollision(bool on) {
    hm::PhysicsWorld* physics = world().system<hm::PhysicsWorld>();
    // The physics call takes an ignore flag, hence the inversion. It works on whole layers, so
    // every object on this character's layer is affected, not this one alone.
    if (physics) physics->ignoreLayerCollision(gameObject().layer(), LayerMap::Monster, !on);
}

void PlayerControl::playSound(const hm::Handle<ASound>& sound) {
    if (ASound* effect = sound.get()) effect->play();
}

void PlayerControl::playSound(const std::string& name) {
    // An empty name stands for no sound.
    if (!name.empty()) sound::Play(name, 0.0f);
}

void PlayerControl::update() {
    // Comes before every early return, so the pad's edges are followed even while the character is
    // dead, hurt or paused and an old push is not taken for a new one later.
    aPlayerControlInput.Update(PlayerIndex);
    if (aState == State::died) return;
    SeparateHandle();
    SurveyHandle();
    LadderReach();
    float dt = GameTimer::DeltaTime();
    // Advanced before the return below, so the blink goes on while the "hurt" animation plays.
    hurtFlash.update(dt);
    // A missing game timer counts as paused. Nothing from here on runs then, and JumpOnceAnimator
    // keeps its value until an update gets further.
    if (fullIs("hurt") || !GameTimer::active() || !GameTimer::active()->Playing()) return;
    // A lying character skips this block, or HP at 0 would call OnLie again every frame. It still
    // reaches the common steps at the end.
    if (aState != State::Lying) {
        // Tested before HP, so a character being woken while its HP is still 0 is not laid down
        // again.
        if (aState == State::WakingUp) {
            JumpOnceAnimator = false;
            return;
        }
        // A separated character does not lie down at 0 HP here.
        if (HP.V() == 0 && !IsSeparate) {
            OnLie();
        } else if (aState == State::Climb && Controllable) {
            ladderControl();
        }
    }
    // Landing alone does not end a knock-back: right after the push the probes can still touch the
    // floor, so the timer must be due as well. It is asked only once the character is on the
    // ground.
    if (HurtFlying && IsGround() && HurtFlyingTimer.Trigger()) HurtFlying = false;
    switch (aState) {
        case State::Normal:
        case State::Crawl:
        case State::CarryObject:
            if (Controllable) {
                // Movement goes first and combat last, so CombatHandle sees the state and position
                // that this frame's control left behind.
                Control();
                carryCheck();
                hm::sendMessage(gameObject(), "PersonalCharacteristics");
                CombatHandle();
            } else {
                noControl();
            }
            break;
        case State::Against:
        case State::Stop:
            // Repeated every frame in these states, so a push from outside cannot build up into
            // movement.
            ZeroRigibody();
            break;
        default:
            break;
    }
    // Runs after the switch, so it works on the velocity the state's own step left. States without
    // a case, such as Climb and Lying, come here directly.
    ControlSpeed();
    HpFunction();
    SetMoveDirectionNumber();
    // The flag is good for one frame: whatever set it, it is gone once a full update has ended.
    JumpOnceAnimator = false;
}

void PlayerControl::lateUpdate() {
    // Taken after update, so during the next update IsMoving compares with where this frame ended.
    // Asked later in the same frame, before anything moves the character, it answers false.
    PreviousPosition = position();
    bool shown = hurtFlash.visible();
    if (hm::anim::Animator* full = aThreePartAniamtorController.Full.get()) {
        if (auto* sprite = full->gameObject().getComponent<hm::render::SpriteRenderer>()) {
            // The renderer is touched only when the blink changes phase; once the flash is over
            // visible() returns true, so the picture always comes back.
            if (sprite->enabled() != shown) sprite->setEnabled(shown);
        }
    }
}

bool PlayerControl::probeFresh() {
    hm::PhysicsWorld* physics = world().system<hm::PhysicsWorld>();
    uint64_t step = physics ? physics->stepCount() : 0;
    glm::vec2 at = position();
    // Both parts of the key are needed: the step catches a world that moved around a still
    // character, the position catches a character moved between two steps. Without a physics world
    // the step stays 0 and the position alone decides.
    if (probe_.step == step && probe_.at == at) return true;
    // Clearing everything drops the three cached answers together; each query then casts again
    // only when it is asked. A changed groundLayer or distacne is not part of the key, so it
    // counts from the next reset.
    probe_ = GroundProbe{};
    probe_.step = step;
    probe_.at = at;
    return false;
}

bool PlayerControl::castLine(glm::vec2 from, glm::vec2 to, uint32_t mask) {
    hm::PhysicsWorld* physics = world().system<hm::PhysicsWorld>();
    if (!physics) return false;
    // Counts casts really made; answers from the cache do not raise it.
    ++rayCasts;
    auto hit = physics->linecast(from, to, mask);
    if (!hit) return false;
    // The character's own colliders are never its ground.
    return hit->collider && !hit->collider->gameObject().isDescendantOf(gameObject()) &&
           &hit->collider->gameObject() != &gameObject();
}

bool PlayerControl::castDown(glm::vec2 from, float length, uint32_t mask) {
    return castLine(from, from - glm::vec2(0, length), mask);
}

namespace {
glm::vec2 feetOf(const hm::Handle<hm::GameObject>& check, const hm::Transform& fallback) {
    const hm::GameObject* object = check.get();
    // With no check object set, the character's own origin serves as its feet.
    return glm::vec2(object ? object->transform().position() : fallback.position());
}
}  // namespace

bool PlayerControl::IsGround() {
    probeFresh();
    if (!probe_.haveGround) {
        // Two rays go down from either side of the feet, and one hit is enough, so a character
        // half over a ledge still stands. With feet at (2, 1), an offset of (0.3, 0) and distacne
        // 0.5, they run from (2.3, 1) and (1.7, 1) down to y 0.5. The second is cast only if the
        // first misses.
        glm::vec2 feet = feetOf(groundCheck, transform());
        glm::vec2 offset(IsGroundOffset);
        probe_.ground =
            castDown(feet + offset, distacne, groundLayer) || castDown(feet - offset, distacne, groundLayer);
        probe_.haveGround = true;
    }
    // Written on every call, cached or not. IsGround, IsOnPenetrateGround, IsMiddleGround and
    // ForwardIsNotRoad share this field, so it holds the answer of whichever was asked last; use
    // the return value to be sure which question it answers.
    grounded = probe_.ground;
    return grounded;
}

bool PlayerControl::IsOnPenetrateGround() {
    probeFresh();
    if (!probe_.havePenetrate) {
        glm::vec2 feet = feetOf(groundCheck, transform());
        glm::vec2 offset(IsGroundOffset);
        // A cast mask has one bit per layer, so the layer number is shifted into place: layer 9
        // would give 512. Other kinds of ground are left out, whatever groundLayer says.
        uint32_t mask = 1u << LayerMap::PenetrateAirGround;
        probe_.penetrate = castDown(feet + offset, distacne, mask) || castDown(feet - offset, distacne, mask);
        probe_.havePenetrate = true;
    }
    grounded = probe_.penetrate;
    return grounded;
}

bool PlayerControl::IsMiddleGround() {
    probeFresh();
    if (!probe_.haveMiddle) {
        glm::vec2 feet = feetOf(groundCheck, transform());
        // One line through the feet, starting above them, so ground they have sunk into slightly
        // is still crossed. With feet at y 1 and distacne 0.5 it runs from 1.5 to 0.5. At a ledge
        // it can miss while IsGround still finds a side ray's hit.
        probe_.middle = castLine(feet + glm::vec2(0, distacne), feet - glm::vec2(0, distacne), groundLayer);
        probe_.haveMiddle = true;
    }
    grounded = probe_.middle;
    return grounded;
}

bool PlayerControl::ForwardIsNotRoad() {
    const hm::GameObject* checker = SuperJumpPullChecker.get();
    if (!checker) return false;
    // Cast from the checker's position, not from the feet, and not cached, so every call costs a
    // ray. With no checker the method returns false before this and leaves `grounded` as it was.
    grounded = !castDown(glm::vec2(checker->transform().position()), distacne, groundLayer);
    return grounded;
}

bool PlayerControl::IsMoving() const {
    // Any change at all counts as moving; there is no tolerance for tiny drifts.
    return glm::distance(PreviousPosition, position()) > 0;
}

bool PlayerControl::CanSupuerJump() const {
    // Vertical speed stands in for being in the air, rising or falling. At a moment when it is
    // exactly 0 the answer is no.
    return velocity().y != 0 && !SuperJumping;
}

bool PlayerControl::isBeHurt() {
    PlayerShaderControl* first = PlayerShaderControlz.empty() ? nullptr : PlayerShaderControlz.front().get();
    // The first shader speaks for all of them; hurtFlash is used when the list is empty or its
    // first entry no longer resolves.
    bool flashing = first ? first->Animating : hurtFlash.Animating();
    // The ground is probed only while the flash runs, so `grounded` is updated by this call only
    // then.
    return flashing && !IsGround();
}

glm::vec2 PlayerControl::Center() const {
    const hm::GameObject* top = Top.get();
    const hm::GameObject* bottom = Bottom.get();
    if (!top || !bottom) return position();
    // The midpoint of the two markers: Top at y 3 and Bottom at y 1 give a centre at y 2, and a
    // Height of 2. If either marker is missing, the centre is the character's own position.
    return (glm::vec2(top->transform().position()) + glm::vec2(bottom->transform().position())) * 0.5f;
}

float PlayerControl::Height() const {
    const hm::GameObject* top = Top.get();
    const hm::GameObject* bottom = Bottom.get();
    // 0 means the height is unknown because a marker is missing, so a caller that divides by it
    // must check first.
    if (!top || !bottom) return 0;
    return top->transform().position().y - bottom->transform().position().y;
}

}  // namespace game
