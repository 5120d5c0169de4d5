/*
 * Shows and hides named groups of scene objects. The authored lists are turned into maps once, on
 * first use; after that a state name leads to a comma-separated list of member names, and those
 * members are activated after all others are switched off. The codec at the end loads the authored
 * lists and keeps the object references right when they are remapped.
 */
#include "game/foundation/component/scene_object_table.h"

#include "game/foundation/component/scene_object_helpers.h"

namespace game::SceneObjectsControl {

void SceneObjectTable::Setup() {
    for (const StringWithSceneObject& pair : StringWithSceneObjectzImpoter) {
        // For a repeated name the map takes the later object, while the sequence still holds the
        // earlier one.
        TextToSceneObject.EasySet(pair.name, pair.Content);
        // A name authored twice keeps both objects in the member sequence, so closing all closes both.
        if (!TextToSceneObject.Contains(pair.Content)) TextToSceneObject.list.push_back(pair.Content);
    }
    for (const StringWithName& pair : StringWithNamez) TextToTextz.EasySet(pair.name, pair.Content);
    SetupOver = true;
}

// Walks the sequence rather than the map, and skips members whose object is gone.
void SceneObjectTable::CloseAll() {
    CheckSetup();
    for (const hm::Handle<hm::GameObject>& member : TextToSceneObject.list) {
        if (hm::GameObject* object = member.get()) object->setActive(false);
    }
}

void SceneObjectTable::OnlyOpenOne(const std::string& name) {
    // Closing comes first and also builds the maps, which the look-up below needs.
    CloseAll();
    if (hm::GameObject* object = TextToSceneObject[name].get()) object->setActive(true);
}

// Opens the members named in a comma-separated list; an empty list just closes all. For "a,b" the
// first comma is at 1, giving "a", then the search goes on from 2, finds no comma and takes "b" as
// the last piece. Spaces are not trimmed, so they count as part of a name.
void SceneObjectTable::OnlyOpen(const std::string& namez) {
    CloseAll();
    if (namez.empty()) return;
    size_t from = 0;
    while (true) {
        const size_t comma = namez.find(',', from);
        const std::string piece =
            namez.substr(from, comma == std::string::npos ? std::string::npos : comma - from);
        // Authored states never hold an empty piece; one left by a stray comma names nobody.
        if (!piece.empty()) {
            if (hm::GameObject* object = TextToSceneObject[piece].get()) object->setActive(true);
        }
        if (comma == std::string::npos) break;
        from = comma + 1;
    }
}

void SceneObjectTable::SetState(const std::string& state) {
    CheckSetup();
    // An empty state name changes nothing, whereas a known state with empty content closes every
    // member.
    if (!state.empty()) OnlyOpen(TextToTextz[state]);
}

}  // namespace game::SceneObjectsControl

namespace hm {

bool FieldCodec<game::SceneObjectsControl::SceneObjectTable>::read(
    const Json& j, game::SceneObjectsControl::SceneObjectTable& out, const RefResolver& refs,
    std::string& error) {
    if (!j.is_object()) return error = "expected an object", false;
    // Filled aside and moved out only at the end, so a failed read leaves the target untouched.
    // Either list may be absent and then stays empty.
    game::SceneObjectsControl::SceneObjectTable value;
    if (auto it = j.find("StringWithSceneObjectzImpoter"); it != j.end()) {
        if (!FieldCodec<std::vector<game::StringWithSceneObject>>::read(
                *it, value.StringWithSceneObjectzImpoter, refs, error)) {
            error = "StringWithSceneObjectzImpoter" + error;
            return false;
        }
    }
    if (auto it = j.find("StringWithNamez"); it != j.end()) {
        if (!FieldCodec<std::vector<game::StringWithName>>::read(*it, value.StringWithNamez, refs, error)) {
            error = "StringWithNamez" + error;
            return false;
        }
    }
    out = std::move(value);
    return true;
}

void FieldCodec<game::SceneObjectsControl::SceneObjectTable>::remap(
    game::SceneObjectsControl::SceneObjectTable& value, const RefRemap& remap) {
    for (auto& pair : value.StringWithSceneObjectzImpoter) remap.apply(pair.Content);
    // Once the maps are built, SetupOver stops them from being rebuilt, so the handles copied into
    // the sequence and the map need remapping as well as the authored ones.
    for (auto& member : value.TextToSceneObject.list) remap.apply(member);
    for (auto& [name, member] : value.TextToSceneObject.dic) remap.apply(member);
}

}  // namespace hm
