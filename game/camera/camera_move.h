#pragma once
#include <glm/glm.hpp>

#include "engine/core/handle.h"
#include "engine/core/type_registry.h"

namespace game {

class PlayerControl;
class SmallScene;

enum class CameraMoveState { Eqaul = 0, MoveTo = 1, OverBack = 2 };

// The catch-up of a player camera along x: the state and speed carried from frame to frame.
struct CameraCatchUp {
    CameraMoveState state = CameraMoveState::Eqaul;
    float MoveX = 0;          // units per second
    float MoveDirection = 0;  // -1 or 1 while catching up
};

// One frame of the catch-up towards targetX; answers the camera's new x. At rest a moved target only
// starts the catch-up (the camera moves from the next frame); then the speed grows by addSpeed × dt up
// to maxSpeed, and once the target is at or behind the camera (measured before this frame's move) the
// camera snaps onto it and rests. It may pass the target by one frame's move before the snap.
float catchUpStep(CameraCatchUp& s, float cameraX, float targetX, float dt, float addSpeed, float maxSpeed);

// The camera of one playing character: its height follows the character's centre at once, its x
// catches up (catchUpStep), and it turns about the vertical axis only, to look at the character. In
// AVGMode it stands still; in CarMode it is glued to the character. Runs after every frame step, on
// game time.
class CameraMove : public hm::Behaviour {
    HM_TYPE(CameraMove)
    static void reflect(hm::TypeBuilder<CameraMove>& t);

    using State = CameraMoveState;

    int playerIndex = 0;
    hm::Handle<hm::GameObject> player;
    hm::Handle<PlayerControl> playerControl;
    glm::vec3 FollowOffset{0.0f};
    float AddSpeed = 1;
    float AddBackSpeed = 2;
    float MaxSpeed = 3;
    float OverTime = 0.3f;
    CameraCatchUp catchUp;
    bool OpenUpDownMove = false;
    bool AVGMode = false;
    bool CarMode = false;
    hm::Handle<SmallScene> FirstSmallScene;
    glm::vec3 OrigonPosition{0.0f};

    State aState() const { return catchUp.state; }
    float MoveX() const { return catchUp.MoveX; }
    float MoveDirection() const { return catchUp.MoveDirection; }

    // Follow this character (separation switches between body and clone); the catch-up goes on.
    static void trySetPlayerControlTarget(CameraMove* camera, PlayerControl* pc);
    void SetPlayerControlTarget(PlayerControl* pc);
    // Sets only the camera's x (y is not used); records the position in OrigonPosition.
    void SetPositionX(float x, float y = 0);
    // Sets the camera's x and y (z is not used); records the position in OrigonPosition.
    void SetPositionXY(float x, float y, float z = 0);
    // The character went through a door into `room`: the camera starts over there, at the character's
    // x and the room's middle height, at rest.
    void enterRoom(const SmallScene& room);
    static float nowAspect();

    void start() override;
    void lateUpdate() override;

    // Runs the frame step with this delta (the late frame step passes the game clock's).
    void step(float dt);
};

}  // namespace game
