/*
 * Keeps one process-wide list of attack records by address and reads a record's fields from JSON.
 * Identity is the address, so two records with equal values are separate entries, and an owner
 * must unregister its record before it is destroyed or moves.
 */
#include "game/player/combat/attack.h"

#include <algorithm>

#include "game/foundation/util/member_codec.h"

namespace game {

std::vector<const Attack*>& Attack::manageList() {
    // Built on first use, so it does not depend on the initialization order of other statics.
    static std::vector<const Attack*> list;
    return list;
}

void Attack::registerAttack(const Attack& attack) {
    if (!isRegister(attack)) manageList().push_back(&attack);
}

void Attack::unregister(const Attack& attack) {
    // Removing a record that is not listed changes nothing.
    std::erase(manageList(), &attack);
}

void Attack::clear() {
    manageList().clear();
}

bool Attack::isRegister(const Attack& attack) {
    const auto& list = manageList();
    return std::find(list.begin(), list.end(), &attack) != list.end();
}

}  // namespace game

namespace hm {

bool FieldCodec<game::Attack>::read(const Json& j, game::Attack& out, const RefResolver& refs,
                                    std::string& error) {
    using A = game::Attack;
    return game::readMembers(j, out, refs, error, game::member("Attacker", &A::Attacker),
                             game::member("hurt", &A::hurt), game::member("property", &A::property),
                             game::member("type", &A::type));
}

}  // namespace hm
