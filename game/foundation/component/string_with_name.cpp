/*
 * Reads the authored pairs from JSON. Both readers share the check for the name, then read Content
 * as text or as an object reference. A missing name is an error, a missing Content leaves the
 * default value.
 */
#include "game/foundation/component/string_with_name.h"

namespace hm {
namespace {

// Returns false with the reason in error; the comma expression sets the message and yields false
// in one statement.
bool readName(const Json& j, std::string& name, const RefResolver& refs, std::string& error) {
    if (!j.is_object()) return error = "expected an object with \"name\" and \"Content\"", false;
    auto it = j.find("name");
    if (it == j.end()) return error = "missing \"name\"", false;
    return FieldCodec<std::string>::read(*it, name, refs, error);
}

}  // namespace

bool FieldCodec<game::StringWithName>::read(const Json& j, game::StringWithName& out, const RefResolver& refs,
                                            std::string& error) {
    game::StringWithName value;
    if (!readName(j, value.name, refs, error)) return false;
    auto content = j.find("Content");
    if (content != j.end() && !FieldCodec<std::string>::read(*content, value.Content, refs, error)) {
        // The prefix tells which of the two members failed, since the inner codec's message
        // doesn't know it.
        error = "Content: " + error;
        return false;
    }
    out = std::move(value);
    return true;
}

bool FieldCodec<game::StringWithSceneObject>::read(const Json& j, game::StringWithSceneObject& out,
                                                   const RefResolver& refs, std::string& error) {
    game::StringWithSceneObject value;
    if (!readName(j, value.name, refs, error)) return false;
    auto content = j.find("Content");
    if (content != j.end() && !FieldCodec<Handle<GameObject>>::read(*content, value.Content, refs, error)) {
        error = "Content: " + error;
        return false;
    }
    // Reached only when every part was read, so a failure leaves out as it was.
    out = std::move(value);
    return true;
}

}  // namespace hm
