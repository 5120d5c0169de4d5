#pragma once
#include <memory>
#include <string>
#include <vector>

#include "engine/core/handle.h"
#include "engine/core/type_registry.h"
#include "engine/render/sprite.h"

namespace game {

// The pieces a lock is built of in its scene file.
struct LockGameLockType {
    std::shared_ptr<const hm::render::Sprite> down, up;  // the lower and upper part's pictures
    int lockHeight = 4;                                  // the height at which the pin sets
    float offsetYPosition = 0;                           // added to both parts' y
};

// One pin: its two parts and its set marker.
struct LockGameTeam {
    hm::Handle<hm::GameObject> down, up, locked;
    int height = 0;
    int index = 0;
    bool isLocked = false;
    int LockType = 0;  // index into the lock's lockTypeList
};

// One pick, lying under the pins of effectIndex.
struct LockGameTool {
    hm::Handle<hm::GameObject> tool;
    std::vector<int> effectIndex;
    int height = 0;
};

}  // namespace game

namespace hm {

// {"down": "sheet#sprite", "up": "...", "lockHeight": 4, "offsetYPosition": 0}
template <>
struct FieldCodec<game::LockGameLockType> {
    static bool read(const Json& j, game::LockGameLockType& out, const RefResolver& refs, std::string& error);
};

// {"down": {"ref": 3}, "up": {"ref": 4}, "locked": {"ref": 5}, "LockType": 1}
template <>
struct FieldCodec<game::LockGameTeam> {
    static bool read(const Json& j, game::LockGameTeam& out, const RefResolver& refs, std::string& error);
    static void remap(game::LockGameTeam& value, const RefRemap& remap) {
        remap.apply(value.down);
        remap.apply(value.up);
        remap.apply(value.locked);
    }
};

// {"tool": {"ref": 7}, "effectIndex": [0, 2]}
template <>
struct FieldCodec<game::LockGameTool> {
    static bool read(const Json& j, game::LockGameTool& out, const RefResolver& refs, std::string& error);
    static void remap(game::LockGameTool& value, const RefRemap& remap) { remap.apply(value.tool); }
};

}  // namespace hm
