#pragma once
#include <string>

#include "engine/core/type_registry.h"
#include "game/foundation/triggers/lock_float.h"

namespace game {

// A character's ammunition: the rounds in the gun and the spare rounds, each bounded by its maximum.
struct ClipManager {
    LockFloat EquipClip{6, 0, 6};
    LockFloat ReserveClip{12, 0, 30};
    std::string WeapenName = "無名武器";

    bool HasEnoughClipToShot() const { return EquipClip.V() >= 1; }
    void Shot1Clip() { EquipClip.V(EquipClip.V() - 1); }
    bool IsFull() const { return EquipClip.V() >= EquipClip.max; }
    // As many spare rounds as the gun takes.
    void PutReserveToEquip();
    void SetReserveClipMax() { ReserveClip.V(ReserveClip.max); }
    // Adds `count` spare rounds; `over` is what did not fit under the maximum.
    void GetClip(float count, float& over);
    // "name:equipped/equipped max/reserve/reserve max".
    std::string ToString() const;
};

}  // namespace game

namespace hm {

// {"EquipClip": {"inside_v": 6, "min": 0, "max": 6}, "ReserveClip": {...}, "WeapenName": "左輪"}
template <>
struct FieldCodec<game::ClipManager> {
    static bool read(const Json& j, game::ClipManager& out, const RefResolver& refs, std::string& error);
};

}  // namespace hm
