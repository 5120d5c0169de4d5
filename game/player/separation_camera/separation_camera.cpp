#include "game/camera/camera_move.h"
#include "game/player/player_control.h"

// When a separation moves control between body and clone, the camera that followed the body follows
// the one now steered. Installed when this library loads.
namespace game {
namespace {

[[maybe_unused]] const bool installed = [] {
    PlayerControl::separationHooks().cameraFollow = [](PlayerControl& body, PlayerControl& target) {
        CameraMove::trySetPlayerControlTarget(body.aCameraMove.get(), &target);
    };
    return true;
}();

}  // namespace
}  // namespace game
