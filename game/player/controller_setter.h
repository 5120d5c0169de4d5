#pragma once
#include "engine/core/handle.h"
#include "engine/core/type_registry.h"
#include "game/player/control_input.h"

namespace game {

class PlayerControl;

// Hands a player character a mapping set in the scene (ControllerSetterStart, on start), and keeps that
// mapping's stick edges and device up to date while the simple story-scene player is not in use.
class ControllerSetter : public hm::Behaviour {
    HM_TYPE(ControllerSetter)
    static void reflect(hm::TypeBuilder<ControllerSetter>& t);

    hm::Handle<PlayerControl> aPlayerControl;
    PlayerControlInput aPlayerControlInput;

    void start() override { ControllerSetterStart(); }
    void update() override;
    void ControllerSetterStart();
};

}  // namespace game
