#pragma once
#include <functional>
#include <map>
#include <optional>
#include <string>
#include <vector>

#include "engine/anim/animator.h"
#include "engine/core/handle.h"
#include "engine/core/type_registry.h"
#include "engine/physics/rigidbody.h"
#include "engine/render/sprite_renderer.h"
#include "game/foundation/base/SceneSingleton.h"
#include "game/foundation/triggers/trigger.h"
#include "game/level/rooms/room_member.h"
#include "game/player/control_input.h"

namespace game {

class SmallScene;
class ClampInSmallScene;
class CameraAgent;

// The simple character of story-led scenes: walks left and right at a fixed speed, can be walked to a
// target by story commands, and plays its pictures through a replaceable function (the lantern variant
// swaps in its "-b" forms). A figure marked fakePlayer is only a picture: it never becomes the scene's
// Player and does nothing. It belongs to one room (`inSmallScene`), entered at start.
class Player : public SceneSingleton<Player>, public RoomMember {
    HM_TYPE(Player)
    static void reflect(hm::TypeBuilder<Player>& t);

    enum class State { normal = 0, pant = 1, tiDen = 2, tiDenTired = 3 };
    enum class MoveState { forward = 0, reverse = 1 };

    // The scene's one real Player: never a fake figure.
    static Player* active();

    PlayerControlInput aPlayerControlInput;
    hm::Handle<hm::Rigidbody> physicsBody;
    float speed = 1;
    float originSpeed = 1;
    bool controllable = true;
    bool simulate = false;
    std::optional<float> moveTargetX;
    std::function<void()> onMoveToTargeted;
    bool resetOnMoveTargetComplete = true;
    float leftFaceSign = 1;
    glm::vec3 originLocalScale{1.0f};
    hm::Handle<hm::anim::Animator> animator;
    std::function<void(const std::string&)> playAnimator;
    std::map<std::string, std::string> toPantAnimationName;
    State state = State::normal;
    MoveState moveState = MoveState::forward;
    std::vector<std::string> hasItemz;
    hm::Handle<SmallScene> inSmallScene;
    hm::Handle<ClampInSmallScene> clampInSmallScene;
    // The story camera that follows this character (it sets this itself).
    hm::Handle<CameraAgent> cameraAgent;
    hm::Handle<hm::anim::Animator> ui;
    Trigger::Time cdSurvey{0.5f, false};
    bool triggedAVG = false;
    bool outsideControlNoneControlalbeUI = false;
    bool startToUI = true;
    bool startToShineSpace = false;
    bool fakePlayer = false;
    bool justSetAndDisable = false;
    bool isMoved = false;
    bool started = false;

    void awake() override;
    void start() override;
    void update() override;

    // Walks to x under script control; `arrived` runs once on arrival.
    void walkTo(float x, std::function<void()> arrived = nullptr);
    void defaultPlayAnimator(const std::string& name);
    void setOutsideControlNoneControlalbeUITrue() { outsideControlNoneControlalbeUI = true; }
    void setOutsideControlNoneControlalbeUIFalse() { outsideControlNoneControlalbeUI = false; }
    // --- examining (simple_player_survey.cpp): objects are SurveyObjects, read through SurveyTarget ---
    hm::Handle<hm::render::SpriteRenderer> talkBoxIcon;
    std::shared_ptr<const hm::render::Sprite> bubbleTalkBoxSprite, doorTalkBoxSprite;
    std::vector<hm::Handle<hm::Behaviour>> surveyObjectz, canSurveyObjectz;
    hm::Handle<hm::Behaviour> EnterSurveyObject;
    void enterSuevey(hm::Behaviour& object);
    void exitSurvey(hm::Behaviour& object);
    bool CheckCanSurvey(hm::Behaviour& object) const;
    // Examines the chosen object, when there is one, the character is controllable and cdSurvey is due.
    void survey();
    void pressSurveyButton() { survey(); }
    void clearSurveyObjectzAndUpadte();
    void examinationStep();

    SmallScene* memberRoom() const override;
    void setMemberRoom(SmallScene* room) override;
    hm::GameObject& memberObject() override { return gameObject(); }
    hm::Rigidbody* memberBody() const override { return physicsBody.get(); }
    ClampInSmallScene* memberClamp() const override;

  private:
    void movementStep(float dt);
    void play(const std::string& name);
    void setVelocity(glm::vec2 v);
};

// The simple player carrying a lantern: "-b" pictures in tiDen, "-tired-b" in tiDenTired, none in pant;
// the lantern's light shows in both lantern states.
class Player_Jack : public hm::Behaviour {
    HM_TYPE(Player_Jack)
    static void reflect(hm::TypeBuilder<Player_Jack>& t);

    hm::Handle<Player> player;
    hm::Handle<hm::GameObject> light;
    std::map<std::string, std::string> toTiDenAnimationName, toTiDenTiredAnimationName;

    void start() override;
    void update() override;
    void setTiDen(bool on);
};

}  // namespace game
