/*
 * Binds a camera to a character in start, then moves it once per frame from lateUpdate through
 * step. There the height is copied from the character, while x goes through catchUpStep, whose
 * state and speed stay in catchUp between frames. Starting and entering a room bypass the catch-up
 * and place the camera directly. The followed object and its control are held as two handles: step
 * needs the first to run at all and can do without the second.
 */
#include "game/camera/camera_move.h"

#include <algorithm>
#include <cmath>
#include <glm/gtc/quaternion.hpp>

#include "engine/core/game_object.h"
#include "engine/core/log.h"
#include "engine/render/screen.h"
#include "game/camera/camera_tuning.h"
#include "game/foundation/base/GameTimer.h"
#include "game/level/rooms/small_scene.h"
#include "game/player/player_control.h"

namespace game {

HM_REGISTER(CameraMove, "CameraMove")

void CameraMove::reflect(hm::TypeBuilder<CameraMove>& t) {
    t.field("playerIndex", &CameraMove::playerIndex)
        .field("player", &CameraMove::player)
        .field("FollowOffset", &CameraMove::FollowOffset)
        .field("AddSpeed", &CameraMove::AddSpeed)
        .field("AddBackSpeed", &CameraMove::AddBackSpeed)
        .field("MaxSpeed", &CameraMove::MaxSpeed)
        .field("OverTime", &CameraMove::OverTime)
        .field("AVGMode", &CameraMove::AVGMode)
        .field("CarMode", &CameraMove::CarMode);
}

float catchUpStep(CameraCatchUp& s, float cameraX, float targetX, float dt, float addSpeed, float maxSpeed) {
    using State = CameraMoveState;
    // With the camera at 0, target 1, dt 0.1, addSpeed 1 and maxSpeed 3, the first call only picks
    // direction 1 and returns 0; the second returns 0.01 (speed 0.1) and the third 0.03 (speed
    // 0.2).
    if (s.state == State::Eqaul) {
        s.MoveDirection = 0;
        s.MoveX = 0;
        if (cameraX != targetX) {
            s.state = State::MoveTo;
            s.MoveDirection = targetX < cameraX ? -1.0f : 1.0f;
        }
        return cameraX;
    }
    float x = cameraX;
    if (s.state == State::MoveTo) {
        // The direction stays as chosen when the catch-up began, so a target that turns back past
        // the camera also counts as reached.
        if (s.MoveDirection < 0) {
            s.MoveX -= addSpeed * dt;
            // Zeroing the speed makes the last line add nothing, so the camera lands exactly on
            // the target.
            if (targetX >= cameraX) x = targetX, s.MoveX = 0, s.state = State::Eqaul;
        } else if (s.MoveDirection > 0) {
            s.MoveX += addSpeed * dt;
            if (targetX <= cameraX) x = targetX, s.MoveX = 0, s.state = State::Eqaul;
        }
    }
    s.MoveX = std::clamp(s.MoveX, -maxSpeed, maxSpeed);
    return x + s.MoveX * dt;
}

void CameraMove::trySetPlayerControlTarget(CameraMove* camera, PlayerControl* pc) {
    if (camera) camera->SetPlayerControlTarget(pc);
}

void CameraMove::SetPlayerControlTarget(PlayerControl* pc) {
    // Both handles change together, because step reads x from one and the centre height from the
    // other. A null control clears both, and step then leaves the camera where it is.
    playerControl = hm::Handle<PlayerControl>(pc);
    player = pc ? hm::Handle<hm::GameObject>(&pc->gameObject()) : hm::Handle<hm::GameObject>();
}

void CameraMove::SetPositionX(float x, float) {
    glm::vec3 at = transform().position();
    at.x = x;
    transform().setPosition(at);
    OrigonPosition = at;
}

void CameraMove::SetPositionXY(float x, float y, float) {
    glm::vec3 at = transform().position();
    at.x = x;
    at.y = y;
    transform().setPosition(at);
    OrigonPosition = at;
}

void CameraMove::enterRoom(const SmallScene& room) {
    glm::vec2 middle = room.Middle();
    SetPositionXY(middle.x, middle.y);
    // Replaces the x of the room's middle just set; with nobody to follow, that x stays.
    if (hm::GameObject* followed = player.get())
        SetPositionX(followed->transform().position().x + FollowOffset.x);
    // Without this reset, speed and direction from the old room would carry on in the new one.
    catchUp = CameraCatchUp{};
}

float CameraMove::nowAspect() {
    glm::ivec2 screen = hm::render::screenSize();
    return screen.y > 0 ? static_cast<float>(screen.x) / screen.y : camera_tuning::kFramedAspect;
}

void CameraMove::start() {
    hm::GameObject* followed = nullptr;
    // Index -1 keeps the object already set in `player`, 0 and up looks the character up, and
    // other negative values find nobody.
    if (playerIndex == -1) {
        followed = player.get();
    } else if (PlayerControl* pc =
                   playerIndex >= 0 ? PlayerControl::at(static_cast<size_t>(playerIndex)) : nullptr) {
        followed = &pc->gameObject();
    }
    PlayerControl* pc = followed ? followed->getComponent<PlayerControl>() : nullptr;
    if (!pc || !pc->In()) {
        // The second player's camera in a one-player game, say.
        hm::log::info("攝影機不設定:" + gameObject().name());
        setEnabled(false);
        return;
    }
    player = hm::Handle<hm::GameObject>(followed);
    playerControl = hm::Handle<PlayerControl>(pc);
    // The link goes both ways, so the character can reach its camera too.
    pc->aCameraMove = hm::Handle<CameraMove>(this);
    FirstSmallScene = hm::Handle<SmallScene>(pc->In());
    OrigonPosition = transform().position();
    glm::vec2 middle = pc->In()->Middle();
    SetPositionXY(middle.x, middle.y);
    SetPositionX(followed->transform().position().x);
}

void CameraMove::lateUpdate() {
    step(GameTimer::DeltaTime());
}

void CameraMove::step(float dt) {
    if (AVGMode) return;
    hm::GameObject* followed = player.get();
    if (!followed) return;
    PlayerControl* pc = playerControl.get();
    glm::vec3 target = followed->transform().position();
    // An object without a PlayerControl has no centre to ask for, so its own height serves.
    float centreY = pc ? pc->Center().y : target.y;
    if (pc) OpenUpDownMove = pc->aState == PlayerState::Climb;
    if (CarMode) {
        // Depth comes from the offset alone, not from the character: an offset z of 0 puts the
        // camera at z -10.
        transform().setPosition({target.x + FollowOffset.x, centreY + FollowOffset.y,
                                 FollowOffset.z - camera_tuning::kCarModeDistance});
        return;
    }
    glm::vec3 at = transform().position();
    at.y = centreY;
    OrigonPosition.y = centreY;
    // Read before catchUpStep, which may change the state. The frame that starts a catch-up
    // therefore does not turn the camera, while the frame that snaps onto the target still does.
    bool resting = catchUp.state == State::Eqaul;
    at.x = catchUpStep(catchUp, at.x, target.x + FollowOffset.x, dt, AddSpeed, MaxSpeed);
    transform().setPosition(at);
    if (resting) return;
    // Look at the character, keeping only the turn about the vertical axis.
    glm::vec3 to = target - at;
    // Straight above or below there is no heading to compute, so the old rotation stays. Otherwise
    // a character 1 along x and 1 along z from the camera gives a yaw of 45 degrees.
    if (to.x == 0 && to.z == 0) return;
    float yaw = std::atan2(to.x, to.z);
    transform().setRotation(glm::angleAxis(yaw, glm::vec3(0, 1, 0)));
}

}  // namespace game
