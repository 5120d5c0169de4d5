/*
 * Moves rounds between the reserve and the gun, and turns the counts into text. Both moves work
 * through LockFloat's V.
 */
#include "game/player/combat/clip_manager.h"

#include <algorithm>
#include <charconv>

#include "game/foundation/util/member_codec.h"

namespace game {
namespace {

// Gives the shortest text that reads back as the same float, whatever the locale: 6 becomes "6".
std::string number(float v) {
    char text[32];
    auto [end, ec] = std::to_chars(text, text + sizeof text, v);
    return ec == std::errc() ? std::string(text, end) : "0";
}

}  // namespace

void ClipManager::PutReserveToEquip() {
    // With 4 of 6 in the gun, 12 spare rounds move 2 and a single spare round moves 1. A full gun
    // or an empty reserve moves nothing.
    float moved = std::min(ReserveClip.V(), EquipClip.max - EquipClip.V());
    if (moved <= 0) return;
    EquipClip.V(EquipClip.V() + moved);
    ReserveClip.V(ReserveClip.V() - moved);
}

void ClipManager::GetClip(float count, float& over) {
    float wanted = ReserveClip.V() + count;
    // 25 spare plus 10 under a maximum of 30 leaves 5 over. The whole sum goes to V, so the limit
    // itself is LockFloat's to keep.
    over = std::max(0.0f, wanted - ReserveClip.max);
    ReserveClip.V(wanted);
}

std::string ClipManager::ToString() const {
    return WeapenName + ":" + number(EquipClip.V()) + "/" + number(EquipClip.max) + "/" +
           number(ReserveClip.V()) + "/" + number(ReserveClip.max);
}

}  // namespace game

namespace hm {

bool FieldCodec<game::ClipManager>::read(const Json& j, game::ClipManager& out, const RefResolver& refs,
                                         std::string& error) {
    using C = game::ClipManager;
    return game::readMembers(j, out, refs, error, game::member("EquipClip", &C::EquipClip),
                             game::member("ReserveClip", &C::ReserveClip),
                             game::member("WeapenName", &C::WeapenName));
}

}  // namespace hm
