#pragma once
#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "engine/core/engine_system.h"
#include "engine/core/scene.h"

namespace hm {

class Assets;
class GameObject;
class World;
struct SceneFile;

enum class LoadMode { Single, Additive };

// A background scene load. Progress climbs to 0.9 while the file is read and parsed on a worker; it
// stays there until activation is allowed, and the scene is activated at the next frame boundary.
// In a deterministic world the load is awaited at the first frame boundary after it was asked for:
// progress reads 0 until then and 0.9 from then on, on every run alike.
class SceneLoad {
public:
    float progress() const;
    bool isDone() const { return scene_ != nullptr || failed_; }
    bool failed() const { return failed_; }
    Scene* scene() const { return scene_; }
    bool allowActivation() const { return allowActivation_; }
    void setAllowActivation(bool allow) { allowActivation_ = allow; }
    // Called on the main thread once the scene is active (or the load failed, with none).
    std::function<void(Scene*)> completed;

private:
    friend class SceneManager;
    struct Shared;
    std::shared_ptr<Shared> shared_;
    std::string name_;
    int buildIndex_ = -1;
    LoadMode mode_ = LoadMode::Single;
    bool allowActivation_ = true;
    bool deterministic_ = false;
    bool awaited_ = false;
    bool failed_ = false;
    Scene* scene_ = nullptr;
};

// Scene files (JSON, see docs/scene-format.md) by name through the build list, or by resource path;
// templates by resource path. Unknown names and broken files are failure values with a log line.
class SceneManager final : public EngineSystem {
public:
    SceneManager(World& world, Assets& assets);
    ~SceneManager() override;

    // The scene manager of the current world; none when that world has none.
    static SceneManager* main();

    // The build list file is {"scenes": ["logo", "MainMenu", ...]}; scene N is "scenes/<name>.json".
    bool loadBuildList(std::string_view path = "scenes/build.json");
    void setBuildList(std::vector<std::string> names) { buildList_ = std::move(names); }
    const std::vector<std::string>& buildList() const { return buildList_; }
    int buildIndexOf(std::string_view name) const;

    // Loads at once. Single mode destroys every loaded scene except the persistent one first.
    Scene* load(std::string_view name, LoadMode mode = LoadMode::Single);
    Scene* load(int buildIndex, LoadMode mode = LoadMode::Single);
    Scene* loadFile(std::string_view resourcePath, LoadMode mode = LoadMode::Single);
    // None (and a log line) when the name is not in the build list.
    std::shared_ptr<SceneLoad> loadAsync(std::string_view name, LoadMode mode = LoadMode::Single);
    const std::vector<std::shared_ptr<SceneLoad>>& pendingLoads() const { return pending_; }

    // A copy of a template file's root object, under `parent` (or in the active scene).
    GameObject* instantiateTemplate(std::string_view resourcePath, GameObject* parent = nullptr);

    // Called after every scene load, at once or in the background, on the main thread, once the new
    // scene's objects are built and awake (Single loads: after the old scenes were unloaded). A listener
    // may add or remove listeners, itself included: one added meanwhile is first called at the next
    // load, one removed is not called again. What a listener throws is logged.
    using SceneLoadedListener = std::function<void(Scene&)>;
    uint64_t addSceneLoadedListener(SceneLoadedListener listener);
    void removeSceneLoadedListener(uint64_t id);

    void beginFrame(World& world) override;

    Assets& assets() { return assets_; }

private:
    Scene* activate(const SceneFile& file, std::string name, int buildIndex, LoadMode mode);

    World& world_;
    Assets& assets_;
    std::vector<std::string> buildList_;
    std::vector<std::shared_ptr<SceneLoad>> pending_;
    std::vector<std::pair<uint64_t, SceneLoadedListener>> sceneLoadedListeners_;
    uint64_t nextListener_ = 1;
};

}  // namespace hm
