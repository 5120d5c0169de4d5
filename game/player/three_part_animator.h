#pragma once
#include <string>

#include "engine/anim/animator.h"
#include "engine/core/handle.h"
#include "engine/core/type_registry.h"

namespace game {

// The player's animation rig: the posture of the whole rig (Parent), the whole body drawn in one piece
// (Full), and the upper and lower body drawn apart (Up, Down) while aiming, shooting or carrying. Parts
// are addressed by state name; a part the rig does not have is skipped.
struct ThreePartAnimatorController {
    enum class AimDirection { Up90 = 0, Up45 = 1, Up15 = 2, Horizontal = 3, Down15 = 4, Down45 = 5 };

    hm::Handle<hm::anim::Animator> Parent, Full, Up, Down;
    std::string PreviousFullState;

    void SetFullState(const std::string& name);
    void SetFullStateStrong(const std::string& name);
    bool CheckFullState(const std::string& name) const;
    bool CheckUpState(const std::string& name) const;
    bool CheckDownState(const std::string& name) const;
    void Aim(AimDirection direction);
    void Shoot(AimDirection direction);
    void CarryOil();
    void Hide();
    void ResetWalk();
    void SetWalkMove(bool moving);
    void SetClimbMove(bool moving);
    void SetStand();
    void SetSquat();
    void SetNone();

    static const char* aimState(AimDirection direction);
    static const char* shootState(AimDirection direction);

  private:
    void resetFull();
    static void resetPart(hm::anim::Animator* part, const char* idle);
    static void activate(hm::anim::Animator* part);
    static bool check(const hm::Handle<hm::anim::Animator>& part, const std::string& name);
};

}  // namespace game

namespace hm {

// {"Parent": {"ref": 3}, "Full": {"ref": 4}, "Up": null, "Down": null}
template <>
struct FieldCodec<game::ThreePartAnimatorController> {
    static bool read(const Json& j, game::ThreePartAnimatorController& out, const RefResolver& refs,
                     std::string& error);
    static void remap(game::ThreePartAnimatorController& value, const RefRemap& remap);
};

}  // namespace hm
