/*
 * Loads a chapter's content from two JSON packages and replaces the running scenes with the
 * chapter's first one. The manifest is read first, then each package is compared with the hash
 * listed there, and the scene inside is checked for its basic shape. Only after these checks are
 * the old scenes unloaded and the new one built. A failed check logs its reason and returns null.
 */
#include "game/scenes/asset_bundle_manager.h"

#include <optional>
#include <string>

#include "engine/assets/assets.h"
#include "engine/core/log.h"
#include "engine/core/world.h"
#include "engine/scene/scene_file.h"
#include "engine/scene/scene_manager.h"
#include "game/scenes/sha256.h"

namespace game {

std::shared_ptr<const nlohmann::json> AssetBundleManager::assetBundle;

namespace {

constexpr const char* kManifest = "dlc/manifest.json";

void refuse(const std::string& file, const std::string& why) {
    hm::log::error("Content package " + file + " refused: " + why);
}

std::optional<nlohmann::json> readManifest(hm::Assets& assets) {
    auto text = assets.readText(kManifest);
    if (!text) {
        refuse(kManifest, "the manifest is missing");
        return std::nullopt;
    }
    // With exceptions turned off, broken JSON gives a discarded value. That is not an object
    // either, so the next test catches both cases.
    auto manifest = nlohmann::json::parse(*text, nullptr, false);
    if (!manifest.is_object()) {
        refuse(kManifest, "the manifest is not a JSON object");
        return std::nullopt;
    }
    return manifest;
}

// The package's JSON object, only when the manifest vouches for its exact bytes.
std::optional<nlohmann::json> readPackage(hm::Assets& assets, const nlohmann::json& manifest,
                                          const std::string& name) {
    const std::string file = "dlc/" + name + ".json";
    auto listed = manifest.find(name);
    if (listed == manifest.end() || !listed->is_string()) {
        refuse(file, "not listed in " + std::string(kManifest));
        return std::nullopt;
    }
    auto bytes = assets.readBytes(file);
    if (!bytes) {
        refuse(file, "the file is missing");
        return std::nullopt;
    }
    // The hash is taken over the raw bytes, and the same buffer is parsed below, so what was
    // checked is what gets used. The comparison is plain text: the manifest must write its digests
    // in the form sha256Hex returns.
    if (sha256Hex(bytes->data(), bytes->size()) != listed->get<std::string>()) {
        refuse(file, "its SHA-256 differs from the manifest");
        return std::nullopt;
    }
    auto package = nlohmann::json::parse(bytes->begin(), bytes->end(), nullptr, false);
    if (!package.is_object()) {
        refuse(file, "not a JSON object");
        return std::nullopt;
    }
    return package;
}

}  // namespace

hm::Scene* AssetBundleManager::loadCH(int ch) {
    hm::World* world = hm::World::currentOrNull();
    if (!world) {
        hm::log::error("Content packages: no world to load chapter " + std::to_string(ch) + " into");
        return nullptr;
    }
    hm::SceneManager* scenes = hm::SceneManager::main();
    // Uses the scene manager's assets when there is a manager, otherwise the main ones.
    return loadCH(ch, *world, scenes ? scenes->assets() : hm::Assets::main());
}

hm::Scene* AssetBundleManager::loadCH(int ch, hm::World& world, hm::Assets& assets) {
    auto manifest = readManifest(assets);
    if (!manifest) return nullptr;
    // For ch = 2 the packages are dlc/ch2.json and dlc/ch2-scene.json, and the scene is CH2-01.
    const std::string chapter = "ch" + std::to_string(ch);
    // Both packages are checked before anything changes, so a bad one leaves the game where it was.
    auto resources = readPackage(assets, *manifest, chapter);
    if (!resources) return nullptr;
    auto package = readPackage(assets, *manifest, chapter + "-scene");
    if (!package) return nullptr;

    const std::string packageFile = "dlc/" + chapter + "-scene.json";
    const std::string sceneName = "CH" + std::to_string(ch) + "-01";
    auto scenesOf = package->find("scenes");
    if (scenesOf == package->end() || !scenesOf->is_object() || !scenesOf->contains(sceneName)) {
        refuse(packageFile, "it holds no scene " + sceneName);
        return nullptr;
    }
    const nlohmann::json& sceneJson = (*scenesOf)[sceneName];
    // "objects" may be absent, but when present it has to be an array.
    if (!sceneJson.is_object() || (sceneJson.contains("objects") && !sceneJson["objects"].is_array())) {
        refuse(packageFile, "its scene " + sceneName + " is not a scene file");
        return nullptr;
    }
    // Already parsed and checked: the scene file is the package's own object.
    hm::SceneFile file{packageFile + ":" + sceneName, sceneJson};

    // From here on the world changes, so any new check that can refuse a package belongs above
    // this line.
    for (hm::Scene* loaded : world.loadedScenes()) world.unloadScene(*loaded);
    int buildIndex = -1;
    if (hm::SceneManager* scenes = world.system<hm::SceneManager>())
        buildIndex = scenes->buildIndexOf(sceneName);
    hm::Scene& scene = world.createScene(sceneName, buildIndex);
    // buildSceneObjects is given no scene, hence the new one is made active before it runs.
    world.setActiveScene(scene);
    hm::buildSceneObjects(world, assets, file);
    // Moved only after the build, because sceneJson refers into package. Whoever still holds the
    // previous bundle's pointer keeps that bundle alive.
    assetBundle = std::make_shared<const nlohmann::json>(std::move(*package));
    hm::log::info("Content package " + chapter + " loaded, scene " + sceneName);
    return &scene;
}

}  // namespace game
