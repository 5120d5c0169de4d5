#pragma once
#include <string>
#include <vector>

#include "engine/core/game_object.h"
#include "engine/core/handle.h"
#include "game/foundation/component/string_with_name.h"
#include "game/foundation/containers/indexable_list.h"

namespace game::SceneObjectsControl {

// A named set of scene objects with named "show only these" states, authored as two lists and built
// into maps on first use (later edits of the lists have no effect). A member or state name that is
// not in the table throws KeyNotFound.
class SceneObjectTable {
  public:
    std::vector<StringWithSceneObject> StringWithSceneObjectzImpoter;
    IndexableList<std::string, hm::Handle<hm::GameObject>> TextToSceneObject;
    std::vector<StringWithName> StringWithNamez;
    IndexableList<std::string, std::string> TextToTextz;
    bool SetupOver = false;

    void Setup();
    void CheckSetup() {
        if (!SetupOver) Setup();
    }
    void CloseAll();
    void OnlyOpenOne(const std::string& name);
    void OnlyOpen(const std::string& namez);
    void SetState(const std::string& state);
};

}  // namespace game::SceneObjectsControl

namespace hm {

// In scene files {"StringWithSceneObjectzImpoter": [...], "StringWithNamez": [...]}.
template <>
struct FieldCodec<game::SceneObjectsControl::SceneObjectTable> {
    static bool read(const Json& j, game::SceneObjectsControl::SceneObjectTable& out, const RefResolver& refs,
                     std::string& error);
    static void remap(game::SceneObjectsControl::SceneObjectTable& value, const RefRemap& remap);
};

}  // namespace hm
