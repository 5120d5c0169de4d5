#pragma once
#include <memory>
#include <nlohmann/json.hpp>
#include <string>
#include <string_view>

#include "engine/assets/assets.h"

namespace hm {

class Assets;
class GameObject;
class World;

// A parsed scene or template file (format: docs/scene-format.md). Parsing is pure and may run on a
// loading thread; building objects from it happens on the main thread.
struct SceneFile {
    std::string path;  // for error messages
    nlohmann::json root;
};

// None, with a log line naming the file and the place of the error, when the text is not a valid
// scene file.
std::shared_ptr<SceneFile> parseSceneFile(std::string path, std::string_view text);

// Objects nested deeper than this (counted from the file's roots, templates included) are left out with
// a log line: building and every walk of the hierarchy recurse once per level, and no content needs
// more than a few dozen.
inline constexpr int kMaxObjectDepth = 1000;

// Creates the file's objects in the world's active scene (or under `parent`), sets every field,
// resolves references, and then runs the lifecycle calls. Bad parts are logged and skipped; the rest
// is built. Answers the root objects made.
std::vector<GameObject*> buildSceneObjects(World& world, Assets& assets, const SceneFile& file,
                                           GameObject* parent = nullptr);

template <>
struct AssetLoader<SceneFile> {
    static std::shared_ptr<SceneFile> load(Assets& assets, const std::string& path);
};

}  // namespace hm
