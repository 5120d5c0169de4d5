/*
 * Defines pairs of a name with either a text or a scene object, and the codecs that load them from
 * scene files. The object pair holds a handle, so its codec also offers a remap step, which the
 * text pair doesn't need.
 */
#pragma once
#include <string>

#include "engine/core/game_object.h"
#include "engine/core/handle.h"
#include "engine/core/type_registry.h"
#include "game/foundation/containers/indexable_list.h"

namespace game {

// Authored name-and-content pairs; in scene files {"name": "...", "Content": ...}.
struct StringWithName {
    std::string name;
    std::string Content;
};

struct StringWithSceneObject {
    std::string name;
    hm::Handle<hm::GameObject> Content;
};

using StringWithNameContainer = IndexableList<std::string, StringWithName>;

// IndexableList looks values up with ==, so StringWithNameContainer needs this for its searches
// and removals by value. Both members must match.
inline bool operator==(const StringWithName& a, const StringWithName& b) {
    return a.name == b.name && a.Content == b.Content;
}

}  // namespace game

namespace hm {

template <>
struct FieldCodec<game::StringWithName> {
    static bool read(const Json& j, game::StringWithName& out, const RefResolver& refs, std::string& error);
};

template <>
struct FieldCodec<game::StringWithSceneObject> {
    static bool read(const Json& j, game::StringWithSceneObject& out, const RefResolver& refs,
                     std::string& error);
    static void remap(game::StringWithSceneObject& value, const RefRemap& remap) {
        remap.apply(value.Content);
    }
};

}  // namespace hm
