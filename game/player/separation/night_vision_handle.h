#pragma once
#include "engine/core/game_object.h"
#include "engine/core/handle.h"
#include "engine/core/type_registry.h"

namespace game {

// The night vision that goes with steering a separation clone: its light object, and the level
// manager's screen effect when the fixed setting asks for it.
struct NightVisionHandle {
    hm::Handle<hm::GameObject> NightVisionLight;

    void Open();
    void Close();
};

}  // namespace game

namespace hm {

// {"NightVisionLight": {"ref": id}}
template <>
struct FieldCodec<game::NightVisionHandle> {
    static bool read(const Json& j, game::NightVisionHandle& out, const RefResolver& refs,
                     std::string& error);
    static void remap(game::NightVisionHandle& value, const RefRemap& remap) {
        remap.apply(value.NightVisionLight);
    }
};

}  // namespace hm
