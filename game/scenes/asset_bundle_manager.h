#pragma once
#include <memory>
#include <nlohmann/json.hpp>

namespace hm {
class Assets;
class Scene;
class World;
}  // namespace hm

namespace game {

// Chapter content packages under assets/dlc/ (format: docs/content-packages.md). A package loads only
// when the shipped manifest lists it with the SHA-256 of its bytes.
class AssetBundleManager {
  public:
    // The scene package of the chapter loaded last.
    static std::shared_ptr<const nlohmann::json> assetBundle;

    // Checks both packages of the chapter, then replaces the loaded scenes with its scene "CH{ch}-01".
    // Any refusal logs the file and reason and leaves the world and assetBundle as they were.
    static hm::Scene* loadCH(int ch);
    static hm::Scene* loadCH(int ch, hm::World& world, hm::Assets& assets);
};

}  // namespace game
