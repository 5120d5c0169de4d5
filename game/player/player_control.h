#pragma once
#include <functional>
#include <glm/glm.hpp>
#include <string>
#include <vector>

#include "engine/audio/audio_source.h"
#include "engine/core/handle.h"
#include "engine/core/type_registry.h"
#include "engine/physics/collider.h"
#include "engine/physics/rigidbody.h"
#include "engine/render/light.h"
#include "engine/ui/graphics.h"
#include "game/audio/effects/a_sound.h"
#include "game/camera/shading/player_shader_control.h"
#include "game/foundation/triggers/lock_float.h"
#include "game/foundation/triggers/trigger.h"
#include "game/foundation/util/hook_list.h"
#include "game/level/level_character.h"
#include "game/level/rooms/room_member.h"
#include "game/monsters/monster_checker.h"
#include "game/player/combat/attack.h"
#include "game/player/combat/clip_manager.h"
#include "game/player/control_input.h"
#include "game/player/hurt_flash.h"
#include "game/player/separation/night_vision_handle.h"
#include "game/player/three_part_animator.h"
#include "game/scenes/bar.h"
#include "game/story/avg_player.h"

namespace game {

class Ground;
class LadderPart;
class SurveyTarget;
class BloodHandle;
class CharacterUI;
class PlayerChecker;
class SmallScene;
class CameraMove;


// A player character of an action level: its state machine, its control from its own input mapping
// (walk, run, crouch, crawl, jump, super jump, roll, ladders, carrying, lying and waking), its hit points
// with healing, hurts and knock-back, and the pictures it plays through a three-part rig. The rules it
// applies are in control_rules; this class senses the world, calls them and applies the results.
//
// Frame order (update): input mapping, died check, SeparateHandle (two players and separation),
// SurveyHandle (examining objects), ladder reach, hurt-picture and paused-clock check, lying and ladder
// control, knock-back landing, state control (Control, carry check, "PersonalCharacteristics",
// CombatHandle), ControlSpeed, HpFunction, SetMoveDirectionNumber. Separation lives in separation/,
// aiming, shooting and strikes in combat/ (answered through "PersonalCharacteristics" by
// PlayerControl_Carter); SurveyHandle (survey_handle.cpp) examines objects, CombatHandle is where further
// combat plugs in.
//
// The character belongs to one room (In); a camera that follows it sets aCameraMove.
class PlayerControl : public LevelCharacter, public AvgPlayer, public RoomMember {
    HM_TYPE(PlayerControl)
    static void reflect(hm::TypeBuilder<PlayerControl>& t);

    using State = PlayerState;
    enum class SeparateMode { none = 0, becoming = 1, separate = 2, backing = 3 };

    // --- identity and links ---
    PlayerControlInput aPlayerControlInput;
    ThreePartAnimatorController aThreePartAniamtorController;
    bool IsSeparate = false;
    bool noUsePlayer = false;
    bool setCanUseSeparate = true;
    SeparateMode separateMode = SeparateMode::none;

    // --- state ---
    bool AimMode = false;
    int AimAngleIndex = 3;
    bool JumpOnceAnimator = false;

    // --- two players and separation (separation/separation.cpp) ---
    // On the body mainPlayerControl is the body; on the clone separatePlayerControl is the clone.
    hm::Handle<PlayerControl> mainPlayerControl, separatePlayerControl;
    hm::Handle<hm::GameObject> SeparateTemplate, SeparateReal, SeparateSign;
    Trigger::Time separateTimer{1.0f, false};
    bool pressSeparate = false;
    float nowSeparateDownTimer = 0;
    float changeSeparateLimitTime = 0.3f;
    float overSeparateNeedTime = 1;
    bool originControllable = false, originSeparateControllable = false;
    hm::Handle<hm::anim::Animator> RecallAnimator;
    std::string startSeparateSound, separateSuccess, deleteSeparate;
    NightVisionHandle nightVisionHandle;

    // Where separation meets the camera: the camera that follows `body` is to follow `target` (the
    // clone when it appears or takes control, the body when control or the clone comes back).
    struct SeparationHooks {
        std::function<void(PlayerControl& body, PlayerControl& target)> cameraFollow;
    };
    static SeparationHooks& separationHooks();

    // --- combat (combat/player_control_combat.cpp) ---
    hm::Handle<hm::GameObject> shotCheck, shotUpCheck, shotSquatCheck;
    std::vector<glm::vec2> StartLightOffsetz{{0, 0}, {0, 0}, {0, 0}, {0, 0}, {0, 0}, {0, 0}};
    // The current muzzle point (named start where scripts and docs speak of the aim).
    glm::vec2 startPoint{0.0f};
    glm::vec2 ShotLightOffset{0.0f};
    hm::Handle<hm::anim::Animator> ShotLightAnimator;
    ClipManager clipManager;
    Trigger::Time ShotAttackTimer{0.5f, false};
    hm::Handle<MonsterChecker> ShotArea;
    hm::Handle<hm::GameObject> MonsterBlood;
    std::string HitName;
    std::string shotSoundTemplate, tweTsuDanKerSound;
    Trigger::Time LoadBulletTimer;
    bool loadSymbol = false;
    std::string drunDanSound;
    hm::Handle<Bar> BulletBar;
    hm::Handle<hm::GameObject> BulletClip, BulletClipOutPosition;
    int OutBulletClipCount = 0;
    int aFaceMoveState = 0;
    hm::Handle<MonsterChecker> aMonsterCheckerUp, aMonsterCheckerDown;
    enum class AttackType { up = 0, down = 1 };
    AttackType attckType = AttackType::up;
    bool isAttackEffect = false;
    std::string buttstock, buttstock_miss, kick, kick_miss;
    hm::Handle<hm::GameObject> Oil;

    // --- physics ---
    hm::Handle<hm::Rigidbody> playerBody;
    hm::Handle<hm::Collider> MainCollider;
    float OriginGravityScale = 1;
    float xforce = 150;
    float yforce = 330;
    float fMaxForceSpeedX = 3;
    float walkSpeed = 0.6f;
    float CrawlSpeed = 0.5f;
    float ClimbSpeed = 1;
    float horizontalDirection = 0;
    float NowMoveSpeedX = 0, NowJumpSpeedY = 0;
    float MoveDirection = 0;
    float PreviousXPosition = 0;
    glm::vec2 PreviousPosition{0.0f};

    // --- ground sensing ---
    hm::Handle<hm::GameObject> groundCheck;
    glm::vec3 IsGroundOffset{0.2f, 0.0f, 0.0f};
    float distacne = 0.1f;
    uint32_t groundLayer = 0;
    bool grounded = false;
    hm::Handle<Ground> OnTheGround;
    hm::Handle<hm::GameObject> SuperJumpPullChecker;
    Trigger::Time KeyDownTimer{0.3f, false};

    // --- rolling and super jump ---
    bool Rolling = false;
    float rollDistance = 1.5f;
    float RollSpeed = 1;
    Trigger::Time RollTimer{0.6f, false};
    glm::vec3 rollPosition{0.0f};
    glm::vec3 BeforRollScale{1.0f};
    bool SuperJumping = false;
    float pullSuperJumpScale = 2;
    float pushSuperJumpScale = 2;

    // --- climbing ---
    // The ladder touched (a SurveyObject_Ladder, read through LadderPart).
    hm::Handle<hm::Behaviour> ladder;
    LadderPart* ladderPart() const;
    bool WaitOnceFrameToClimb = false;
    hm::Handle<hm::GameObject> ShotLightAnchor;

    // --- downed, health and damage ---
    LockFloat LieHP{0, 0, 1};
    hm::Handle<hm::GameObject> HelpArea;
    LockFloat HP{5, 0, 5};
    float HpUpSpeed = 0.1f;
    Trigger::Time IgnoreHurtTimer{1.0f, false};
    bool HurtFlying = false;
    Trigger::Time HurtFlyingTimer{0.2f, false};
    hm::Handle<ASound> hurtSound;
    // Run on every accepted hurt; a subscriber keeps the token, so it is never called once gone.
    HookList<float, hm::Transform*, glm::vec2> OnBeHurtAndRepel;
    LockFloat HealCup{0, 0, 9}, HealBox{0, 0, 9}, AdrenalineNeedle{0, 0, 9};
    Trigger::Time HealCoolDownTimer{1.0f, false};
    float NeedHealPressTime = 1;
    float NowHealPressTime = 0;
    int HealState = 0;
    float AddhealValue = 5;
    hm::Handle<PlayerChecker> HealAreaPlayerChecker;
    hm::Handle<hm::GameObject> HealEffectTemplate;
    std::vector<hm::Handle<BloodHandle>> bloodHandle;
    hm::Handle<CharacterUI> characterUI;
    // The hurt flash of the character's pictures; the first tells whether it is playing. Without any,
    // the pictures blink instead (hurtFlash).
    std::vector<hm::Handle<PlayerShaderControl>> PlayerShaderControlz;
    HurtFlash hurtFlash;
    // Starts the hurt flash (or the blink) as routines of this character.
    void startHurtFlash();

    // --- room, camera and the examine hint ---
    hm::Handle<CameraMove> aCameraMove;
    // The hint box over the character, its text and the key icon.
    hm::Handle<hm::GameObject> EBox, EIcon;
    hm::Handle<hm::ui::UIText> EBoxText;
    SmallScene* In() const;
    // Makes `room` the character's room and puts the character under it, keeping its world position
    // (a character already inside the room stays where it is in it).
    void In(SmallScene* room);
    void SetEInfoShow(bool show);
    void SetEIconShow(bool show);
    void SetEBoxText(const std::string& text, glm::vec4 color = glm::vec4(1.0f));

    // --- examining (survey_handle.cpp): objects are SurveyObjects, read through SurveyTarget ---
    // In reach, in the order entered; examinable this frame (latest entered first); the chosen one and
    // its door part; the rescue this character is giving.
    std::vector<hm::Handle<hm::Behaviour>> SurveyObjectz, CanSurveyObjectz;
    hm::Handle<hm::Behaviour> EnterSurveyObject, aSurveyObject_Door2, aSurveyObject_PlayerLie;
    Trigger::Time IgnoreSurveyTimer{0.5f, false};
    void EnterSurvey(hm::Behaviour& object);
    void ExitSurvey(hm::Behaviour& object);
    bool CanSurvey() const;
    bool CheckCanSurvey(hm::Behaviour& object) const;
    // The Survey key, from this character's mapping; never while a modal menu is open.
    bool SurveyKeyDown() const;
    bool SurveyKeyHeld() const;

    SmallScene* memberRoom() const override { return In(); }
    void setMemberRoom(SmallScene* room) override;
    hm::GameObject& memberObject() override { return gameObject(); }
    hm::Rigidbody* memberBody() const override { return playerBody.get(); }

    // --- effects ---
    hm::Handle<hm::GameObject> Foot, ShotLight, Top, Bottom;
    // Sound effects on the character (each its own audio source, so a play allocates nothing).
    hm::Handle<ASound> jumpUpSound, jumpOnGroundSound;
    bool dropInCheckCycle = false;

    // --- story: the runner this character talks through (AvgPlayer); a hurt ends its story ---
    hm::Handle<hm::Behaviour> usingAvgSystem;
    int avgPlayerIndex() const override { return PlayerIndex; }
    bool avgIsSeparate() const override { return IsSeparate; }
    void setAvgControllable(bool controllable) override { Controllable = controllable; }
    void setUsingAvgSystem(hm::Behaviour* runner) override {
        usingAvgSystem = hm::Handle<hm::Behaviour>(runner);
    }

    // --- player lists (shared with the level code) ---
    static std::vector<hm::Handle<LevelCharacter>>& players() { return PlayerLists::players; }
    static std::vector<hm::Handle<LevelCharacter>>& playersWithSeperate() {
        return PlayerLists::playersWithSeperate;
    }
    static PlayerControl* The();
    static PlayerControl* at(size_t index);
    static bool IsPlayerControlExist() { return !PlayerLists::players.empty(); }
    static void clearPlayers() { PlayerLists::clearPlayers(); }
    // Runs on every character, the separation clone included, over a copy of the list.
    static void doForAllPlayers(const std::function<void(PlayerControl&)>& action);
    static PlayerControl* getNearestPlayerControl(float x, float y);

    // --- lifecycle ---
    void awake() override;
    void start() override;
    void update() override;
    void lateUpdate() override;
    void onDestroy() override;

    // --- queries ---
    bool IsGround();
    bool IsOnPenetrateGround();
    bool IsMiddleGround();
    bool ForwardIsNotRoad();
    bool IsMoving() const;
    bool CanSupuerJump() const;
    bool isBeHurt();
    glm::vec2 Center() const;
    float Height() const;
    hm::Rigidbody* GetPlayerBody() const { return playerBody.get(); }
    glm::vec2 velocity() const;
    void setVelocity(glm::vec2 v);

    // --- state setters ---
    void SetNormal();
    void SetCrawl();
    void SetClimb();
    void SetNoClimbToNormal();
    void SetCarryOil();
    void Hide();
    void Show();
    void WakeUp();
    void StopAndStand();
    void SetNormalCorrectAnimationState() override;
    void StartAgainstAnimation();
    void EndAgainstAnimation();
    void StartJumpDownAnimation();
    void ZeroRigibody();
    void IfLowerZeroThenZeroRigibodyY();
    void refillHp() override;

    // --- super jump, sounds ---
    void pullSuperJump();
    void pushSuperJump();
    void OverLetSuperJump();
    void playJumpUpSound();
    void playJumpOnGroundSound();

    // --- health ---
    void BeHurtAndRepel(float damage, hm::Transform* source, glm::vec2 push);
    void HpFunction();
    void OnLie();

    // --- separation ---
    void OpenSeparate();
    void CloseSeparate();
    void SeparateHandle();
    void hurtThanRecalSeparate();
    void AnimatorRecallOver();
    void AniamtorDestroy();
    bool canUseSeparate() const;

    // --- combat ---
    void LoadShotFunction();
    void ShotAndLightFunction();
    void Shot_OneShotOneLoad_BoxType();
    void AttackAccordingArea();
    void attackOver();
    void OutBulletClip();
    void LoseOil();
    // The shot's attack record, made on start: this character, 1 damage, a shot.
    Attack shotAttck;

    // --- the pluggable steps of the frame ---
    void SurveyHandle();
    void CombatHandle() {}

    // The ladder part of sensing: mounting the ladder in reach with up or down.
    void LadderReach();

    // Ray and line casts made for this character, its platforms' included (benchmarks read it).
    uint64_t rayCasts = 0;

  private:
    void separationRequest();
    void stopSound(hm::Handle<hm::audio::AudioSource>& source);
    hm::Handle<hm::audio::AudioSource> playStoppable(const std::string& name);
    bool firingPicture() const;
    void Control();
    void ControlSpeed();
    void SetMoveDirectionNumber();
    void ladderControl();
    void noControl();
    void carryCheck();
    void healEveryoneInReach();
    void run();
    void walk();
    void face(float direction);
    void roll(float direction);
    void setFull(const char* name) { aThreePartAniamtorController.SetFullState(name); }
    bool fullIs(const char* name) const { return aThreePartAniamtorController.CheckFullState(name); }
    bool previousFullIsPushOrPull() const;
    void setMonsterCollision(bool on);
    void setGravityScale(float scale);
    glm::vec2 position() const;
    bool castDown(glm::vec2 from, float length, uint32_t mask);
    bool castLine(glm::vec2 from, glm::vec2 to, uint32_t mask);
    static void playSound(const hm::Handle<ASound>& sound);
    // A one-shot sound by clip name (combat and separation sounds).
    void playSound(const std::string& name);
    hm::Routine wakeUpRoutine();
    hm::Routine climbPictureNextFrame();
    hm::Routine carryPictureNextFrame();

    // One probe a physics step: the ground tests answer from it until the body moves.
    struct GroundProbe {
        uint64_t step = ~0ull;
        glm::vec2 at{0.0f};
        bool ground = false, middle = false, penetrate = false;
        bool haveGround = false, haveMiddle = false, havePenetrate = false;
    };
    GroundProbe probe_;
    hm::Handle<SmallScene> private_inPlace;
    bool probeFresh();
    float PreviousXScale = 1;
    hm::Handle<hm::audio::AudioSource> startSeparateSource_, deleteSeparateSource_, drunDanSource_;
    // The lights the character carried lit when it hid; they come on again when it comes out.
    std::vector<hm::Handle<hm::render::Light>> lightsPutOutToHide_;
};

}  // namespace game
