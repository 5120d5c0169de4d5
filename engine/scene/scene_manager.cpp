/*
 * Loads scenes at once or on a worker thread and makes them live in the world. Both ways read the
 * text, parse it, prepare the files it names and end in `activate`, which creates the scene,
 * builds its objects and tells the listeners. A direct load does all this in one call. An
 * asynchronous one leaves reading, parsing and preparing to a worker and waits in `pending_` until
 * `beginFrame` finds it finished and allowed to activate, so the world is changed from
 * `beginFrame` and not from the worker.
 */
#include "engine/scene/scene_manager.h"

#include <algorithm>
#include <atomic>
#include <fstream>
#include <future>
#include <thread>
#include <vector>
#include <nlohmann/json.hpp>

#include "engine/assets/assets.h"
#include "engine/core/log.h"
#include "engine/core/world.h"
#include "engine/scene/scene_file.h"

namespace hm {

// Filled by the loading thread; read by the main thread once the future is ready. The worker holds
// only the progress, so a load that is never activated does not keep itself alive.
struct SceneLoad::Shared {
    std::shared_ptr<std::atomic<float>> progress = std::make_shared<std::atomic<float>>(0.0f);
    // Comes from std::async, so destroying it before the result is taken waits for the worker to
    // finish.
    std::future<std::shared_ptr<SceneFile>> result;
};

namespace {

// Reading moves progress from 0 to 0.9 * 0.6 = 0.54; it then stays there until parsing and
// preparing are done.
constexpr float kReadShare = 0.6f;  // of the 0.9 before activation
constexpr float kHeld = 0.9f;
// Parsed, but the result not yet handed over: a load reads 0.9 only once the next frame boundary can
// activate it, which is what callers that wait for 0.9 rely on.
constexpr float kParsed = 0.89f;

std::string scenePath(std::string_view name) { return "scenes/" + std::string(name) + ".json"; }

// The texts of a scene file that name files the assets can load ahead ("audio/music/chase.ogg"),
// each once.
std::vector<std::string> referencedFiles(const nlohmann::json& root) {
    std::vector<std::string> files;
    // An explicit stack instead of recursion, so deeply nested JSON does not use up the call
    // stack. The visiting order does not matter because the result is sorted.
    std::vector<const nlohmann::json*> stack{&root};
    while (!stack.empty()) {
        const nlohmann::json* j = stack.back();
        stack.pop_back();
        if (j->is_string()) {
            const auto& text = j->get_ref<const std::string&>();
            // The cheap length test spares long texts the lookup.
            if (text.size() < 512 && Assets::preparerFor(text)) files.push_back(text);
        } else if (j->is_structured()) {
            for (const auto& child : *j) stack.push_back(&child);
        }
    }
    // `unique` drops only neighbouring duplicates, so the sort has to come first.
    std::sort(files.begin(), files.end());
    files.erase(std::unique(files.begin(), files.end()), files.end());
    return files;
}

// Loads what a scene names ahead (sound clips are decoded), so that building its objects only picks
// the results up. Off the main thread one by one; on it, across threads while it waits.
void prepareReferenced(Assets& assets, const nlohmann::json& root, bool parallel) {
    std::vector<std::string> files = referencedFiles(root);
    if (!parallel) {
        for (const std::string& file : files) assets.prepareByExtension(file);
        return;
    }
    // hardware_concurrency may answer 0 when the count is unknown; the clamp makes that 1. Three
    // files on a 16-core machine start three workers, and no files start none.
    size_t threads = std::clamp<size_t>(std::thread::hardware_concurrency(), 1, 8);
    std::atomic<size_t> next{0};
    std::vector<std::future<void>> workers;
    for (size_t t = 0; t < std::min(threads, files.size()); ++t) {
        workers.push_back(std::async(std::launch::async, [&] {
            // The atomic counter hands each index to exactly one worker, so a slow file holds up
            // only the worker that took it.
            for (size_t i = next++; i < files.size(); i = next++) assets.prepareByExtension(files[i]);
        }));
    }
    // The workers use `files` and `next` by reference, so this function must not return before
    // they finish.
    for (auto& w : workers) w.wait();
}

// Reads in chunks so that progress moves while a large file loads.
std::shared_ptr<SceneFile> readAndParse(Assets& assets, std::filesystem::path file, std::string path,
                                        std::atomic<float>& progress) {
    // Opened at the end so that `tellg` gives the size.
    std::ifstream in(file, std::ios::binary | std::ios::ate);
    if (!in) {
        log::error("Missing resource: " + path);
        return nullptr;
    }
    const auto size = static_cast<size_t>(in.tellg());
    in.seekg(0);
    std::string text(size, '\0');
    constexpr size_t kChunk = 1 << 16;
    // An empty file skips the loop, and with it the division by `size`. A file of 200000 bytes
    // takes four reads, and progress after the first is about 0.18.
    for (size_t done = 0; done < size;) {
        size_t n = std::min(kChunk, size - done);
        in.read(text.data() + done, static_cast<std::streamsize>(n));
        done += n;
        progress = kHeld * kReadShare * static_cast<float>(done) / static_cast<float>(size);
    }
    auto parsed = parseSceneFile(path, text);
    // Already off the main thread, so the files are prepared one after another here.
    if (parsed) prepareReferenced(assets, parsed->root, false);
    progress = kParsed;
    return parsed;
}

}  // namespace

// The tests run from the final states back to the running one: 1 once the scene is live, 0 after a
// failure, otherwise how far the worker has come.
float SceneLoad::progress() const {
    if (scene_) return 1.0f;
    if (failed_) return 0.0f;
    // A deterministic load shows only 0 and then 0.9 before activation, never the worker's real
    // progress, which depends on timing.
    if (deterministic_) return awaited_ ? kHeld : 0.0f;
    if (!shared_) return 0.0f;
    const auto& result = shared_->result;
    // Taken (being activated right now) counts as ready.
    if (!result.valid() || result.wait_for(std::chrono::seconds(0)) == std::future_status::ready) return kHeld;
    return std::min(shared_->progress->load(), kParsed);
}

SceneManager::SceneManager(World& world, Assets& assets) : world_(world), assets_(assets) {}

SceneManager::~SceneManager() = default;

SceneManager* SceneManager::main() {
    World* world = World::currentOrNull();
    return world ? world->system<SceneManager>() : nullptr;
}

// The position of a name in the list becomes its build index.
bool SceneManager::loadBuildList(std::string_view path) {
    auto text = assets_.readText(path);
    if (!text) return false;
    try {
        auto j = nlohmann::json::parse(*text);
        std::vector<std::string> names;
        for (const auto& name : j.at("scenes")) names.push_back(name.get<std::string>());
        // Replaced only after every name has been read, so a bad entry leaves the old list in
        // force.
        buildList_ = std::move(names);
        return true;
    } catch (const std::exception& e) {
        log::error(std::string(path) + ": expected {\"scenes\": [names]}: " + e.what());
        return false;
    }
}

int SceneManager::buildIndexOf(std::string_view name) const {
    auto it = std::find(buildList_.begin(), buildList_.end(), name);
    return it == buildList_.end() ? -1 : static_cast<int>(it - buildList_.begin());
}

Scene* SceneManager::load(std::string_view name, LoadMode mode) {
    int index = buildIndexOf(name);
    if (index < 0) {
        log::error("Scene '" + std::string(name) + "' is not in the build list");
        return nullptr;
    }
    return load(index, mode);
}

Scene* SceneManager::load(int buildIndex, LoadMode mode) {
    if (buildIndex < 0 || buildIndex >= static_cast<int>(buildList_.size())) {
        log::error("No scene at build index " + std::to_string(buildIndex));
        return nullptr;
    }
    const std::string& name = buildList_[static_cast<size_t>(buildIndex)];
    std::string path = scenePath(name);
    auto text = assets_.readText(path);
    // Text and syntax are checked before `activate`, so a file that is missing or malformed leaves
    // the loaded scenes alone.
    if (!text) return nullptr;
    auto file = parseSceneFile(path, *text);
    if (!file) return nullptr;
    prepareReferenced(assets_, file->root, true);
    return activate(*file, name, buildIndex, mode);
}

// The scene need not be in the build list: "levels/test.json" gets the name "test", and the index
// -1 if no listed scene has that name.
Scene* SceneManager::loadFile(std::string_view resourcePath, LoadMode mode) {
    auto text = assets_.readText(resourcePath);
    if (!text) return nullptr;
    auto file = parseSceneFile(std::string(resourcePath), *text);
    if (!file) return nullptr;
    prepareReferenced(assets_, file->root, true);
    std::string name = std::filesystem::path(resourcePath).stem().string();
    return activate(*file, name, buildIndexOf(name), mode);
}

// The common end of every load. The order matters: prepared files are adopted before objects ask
// for them, and with Single the old scenes go before the new one is made.
Scene* SceneManager::activate(const SceneFile& file, std::string name, int buildIndex, LoadMode mode) {
    assets_.adoptPrepared();
    if (mode == LoadMode::Single) {
        for (Scene* scene : world_.loadedScenes()) world_.unloadScene(*scene);
    }
    Scene& scene = world_.createScene(std::move(name), buildIndex);
    Scene* previousActive = world_.activeScene();
    // Objects are built into the active scene, so the new one has to be active meanwhile. An
    // additive load then gives the role back, before the listeners run.
    world_.setActiveScene(scene);
    buildSceneObjects(world_, assets_, file);
    if (mode == LoadMode::Additive && previousActive) world_.setActiveScene(*previousActive);
    // A copy: a listener may remove itself, or its object may go with the scene it loads.
    auto listeners = sceneLoadedListeners_;
    for (const auto& [id, listener] : listeners) {
        // An earlier listener may have removed this one or unloaded the scene. Listeners added
        // during the loop are not in the copy and first hear of the next load.
        bool stillListening = std::any_of(sceneLoadedListeners_.begin(), sceneLoadedListeners_.end(),
                                          [id = id](const auto& entry) { return entry.first == id; });
        if (!stillListening || !scene.alive()) continue;
        try {
            listener(scene);
        } catch (const std::exception& e) {
            log::error("A scene-loaded listener failed for '" + scene.name() + "': " + e.what());
        }
    }
    return &scene;
}

uint64_t SceneManager::addSceneLoadedListener(SceneLoadedListener listener) {
    // Ids count up and are not reused, so removing a listener a second time does nothing.
    uint64_t id = nextListener_++;
    sceneLoadedListeners_.emplace_back(id, std::move(listener));
    return id;
}

void SceneManager::removeSceneLoadedListener(uint64_t id) {
    std::erase_if(sceneLoadedListeners_, [id](const auto& entry) { return entry.first == id; });
}

// Null means the load never started: the name is not listed or the path does not resolve. A file
// that cannot be read or parsed shows up later, as a failed load.
std::shared_ptr<SceneLoad> SceneManager::loadAsync(std::string_view name, LoadMode mode) {
    int index = buildIndexOf(name);
    if (index < 0) {
        log::error("Scene '" + std::string(name) + "' is not in the build list");
        return nullptr;
    }
    std::string path = scenePath(name);
    auto full = assets_.resolve(path);
    if (!full) return nullptr;
    auto load = std::make_shared<SceneLoad>();
    load->shared_ = std::make_shared<SceneLoad::Shared>();
    load->name_ = std::string(name);
    load->buildIndex_ = index;
    load->mode_ = mode;
    load->deterministic_ = world_.deterministic();
    // The worker gets its own copies of the paths and the progress pointer but a plain pointer to
    // the assets, which must outlive it.
    load->shared_->result = std::async(std::launch::async, [progress = load->shared_->progress, file = *full, path,
                                                            assets = &assets_] {
        return readAndParse(*assets, file, path, *progress);
    });
    pending_.push_back(load);
    return load;
}

void SceneManager::beginFrame(World&) {
    // Activation happens here, at a frame boundary, in the order the loads were asked for.
    for (size_t i = 0; i < pending_.size();) {
        // A copy of the pointer keeps the load alive after it is erased from the list below.
        auto load = pending_[i];
        auto& result = load->shared_->result;
        // Blocking here makes the load ready at the first frame boundary after the request,
        // however fast the disk is.
        if (load->deterministic_ && !load->awaited_) {
            result.wait();
            load->awaited_ = true;
        }
        // A load that is unfinished or held back is stepped over and does not delay the ones
        // behind it.
        if (result.wait_for(std::chrono::seconds(0)) != std::future_status::ready || !load->allowActivation_) {
            ++i;
            continue;
        }
        // Erased before activation because a listener may start another load and grow the list.
        // `i` stays put, as the next load has moved into this position.
        pending_.erase(pending_.begin() + static_cast<long>(i));
        // Taking the result leaves the future invalid, which `progress` reads as 0.9 while the
        // scene is being built.
        auto file = result.get();
        if (file) {
            load->scene_ = activate(*file, load->name_, load->buildIndex_, load->mode_);
        } else {
            load->failed_ = true;
        }
        // Called after a failure as well as after a success.
        if (load->completed) load->completed(load->scene_);
    }
}

GameObject* SceneManager::instantiateTemplate(std::string_view resourcePath, GameObject* parent) {
    // Goes through the asset loader, unlike the scene loads above, which read and parse the text
    // themselves.
    auto file = assets_.load<SceneFile>(resourcePath);
    if (!file) return nullptr;
    const auto& objects = file->root.contains("objects") ? file->root["objects"] : nlohmann::json();
    if (!objects.is_array() || objects.size() != 1) {
        log::error(std::string(resourcePath) + ": a template must hold exactly one root object");
        return nullptr;
    }
    auto roots = buildSceneObjects(world_, assets_, *file, parent);
    // Empty when the single root was refused during the build.
    return roots.empty() ? nullptr : roots.front();
}

}  // namespace hm
