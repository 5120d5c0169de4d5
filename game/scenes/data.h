#pragma once
#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "engine/assets/assets.h"
#include "engine/audio/audio_clip.h"
#include "engine/core/handle.h"
#include "engine/core/log.h"
#include "engine/core/type_registry.h"
#include "engine/render/material.h"
#include "engine/render/sprite.h"
#include "engine/scene/scene_file.h"

namespace game {

// Packaged resources by path under the content root.
struct data {
    data() = delete;

    // None, with "該資源[path]並不存在，傳回null。", when there is no such resource.
    template <class T>
    static std::shared_ptr<const T> GetData(std::string_view Path) {
        auto& assets = hm::Assets::main();
        std::shared_ptr<const T> found = assets.resolve(Path) ? assets.load<T>(Path) : nullptr;
        if (!found) hm::log::warning("該資源[" + std::string(Path) + "]並不存在，傳回null。");
        return found;
    }
    static std::shared_ptr<const hm::audio::AudioClip> GetMusic(std::string_view Path) {
        return GetData<hm::audio::AudioClip>(Path);
    }
    static std::shared_ptr<const hm::TextAsset> GetText(std::string_view Path) {
        return GetData<hm::TextAsset>(Path);
    }
    // "sprites/a.png" or "sprites/a.sheet.json#name"; none (not the stand-in) when it is missing.
    static std::shared_ptr<const hm::render::Sprite> GetSprite(std::string_view Path);
    static std::shared_ptr<const hm::render::Texture> GetImage(std::string_view Path) {
        return GetData<hm::render::Texture>(Path);
    }
    // A material file: {"shader": "effect/tint", "values": {...}} as in scene files.
    static std::shared_ptr<hm::render::Material> GetMaterial(std::string_view Path);
    // A template file, for SceneManager::instantiateTemplate.
    static std::shared_ptr<const hm::SceneFile> GetSceneObjectResource(std::string_view Path) {
        return GetData<hm::SceneFile>(Path);
    }

    // Loads so that the first real use does not stall.
    template <class T>
    static void preLoad(std::string_view Path) {
        GetData<T>(Path);
    }

    template <class T>
    static T InTimeGet(T value, const std::function<T()>& IfNullBeforeCreate) {
        return value ? value : IfNullBeforeCreate();
    }
};

// Warms sounds and objects when the scene starts: the clips are loaded, and each object is switched on
// and off once so its first real activation does not stall.
class GamePreload : public hm::Behaviour {
    HM_TYPE(GamePreload)
    static void reflect(hm::TypeBuilder<GamePreload>& t);

    std::vector<std::string> resourcez;  // sound clip paths
    std::vector<hm::Handle<hm::GameObject>> sceneObjectz;

    void start() override { preload(); }
    void preload();
};

// A button that loads the scene named like its own object.
class GoSceneBySelfName : public hm::Behaviour {
    HM_TYPE(GoSceneBySelfName)
    static void reflect(hm::TypeBuilder<GoSceneBySelfName>& t);

    void go();
};

// The scene browser: one block per scene of the build, named by build index; its "button" child takes
// the scene's name.
class SceneWatcher : public hm::Behaviour {
    HM_TYPE(SceneWatcher)
    static void reflect(hm::TypeBuilder<SceneWatcher>& t);

    hm::Handle<hm::GameObject> content;
    hm::Handle<hm::GameObject> block;
    std::vector<std::string> sceneNamez;  // what each block's text shows

    void start() override;
    void go(int index);
};

}  // namespace game
