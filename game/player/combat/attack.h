#pragma once
#include <vector>

#include "engine/core/game_object.h"
#include "engine/core/handle.h"
#include "engine/core/type_registry.h"

namespace game {

// One attack as the victim sees it: who struck, how hard, with what and how. Strike boxes pass theirs
// with "OnMonsterHurt2"; a shot's is the shooting character's `shotAttck`.
struct Attack {
    enum class Property { none = 0, fire = 1, cold = 2 };
    enum class Type { normal = 0, shot = 1 };

    hm::Handle<hm::GameObject> Attacker;
    float hurt = 1;
    Property property = Property::none;
    Type type = Type::normal;

    // The attacks that strike boxes have used. Entries are the boxes' own records; a box takes its
    // record out when it goes, so the list never points at a record that is gone.
    static std::vector<const Attack*>& manageList();
    static void registerAttack(const Attack& attack);  // once: a second register changes nothing
    static void unregister(const Attack& attack);
    static void clear();
    static bool isRegister(const Attack& attack);
};

}  // namespace game

namespace hm {

// {"Attacker": {"ref": id}, "hurt": 1, "property": 0, "type": 0}
template <>
struct FieldCodec<game::Attack> {
    static bool read(const Json& j, game::Attack& out, const RefResolver& refs, std::string& error);
    static void remap(game::Attack& value, const RefRemap& remap) { remap.apply(value.Attacker); }
};

}  // namespace hm
