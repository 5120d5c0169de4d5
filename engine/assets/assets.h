#pragma once
#include <cstdint>
#include <filesystem>
#include <map>
#include <memory>
#include <mutex>
#include <optional>
#include <set>
#include <string>
#include <string_view>
#include <typeindex>
#include <utility>
#include <vector>

namespace hm {

// A resource path relative to the content root, normalised ("a//b/./c" -> "a/b/c"), or none when it
// could leave the root: "..", an absolute path, a drive or NUL. `why` receives the reason.
std::optional<std::string> normalizeAssetPath(std::string_view path, std::string* why = nullptr);

class Assets;

// Typed loading: specialise with `static std::shared_ptr<T> load(Assets&, const std::string& path)`,
// which logs and answers none on failure.
template <class T>
struct AssetLoader;

// Resources by relative path under one content root, with a cache of typed resources. A miss answers
// none and writes a log line. Reads are safe from a loading thread; the typed cache is main-thread only.
class Assets {
public:
    explicit Assets(std::filesystem::path root);

    // The game's content root: --assets DIR (set by the executable), else $HOLLOWMERE_ASSETS, else an
    // assets folder beside or above the executable, else the source tree's assets folder.
    static Assets& main();
    static void setMainRoot(std::filesystem::path root);
    static std::filesystem::path defaultRoot();

    const std::filesystem::path& root() const { return root_; }
    std::optional<std::filesystem::path> resolve(std::string_view path) const;
    bool exists(std::string_view path) const;
    std::optional<std::string> readText(std::string_view path) const;
    std::optional<std::vector<uint8_t>> readBytes(std::string_view path) const;

    template <class T>
    std::shared_ptr<const T> load(std::string_view path);
    void clearCache();
    // Drops what the cache holds for one path, of every type, so the next load reads the file again.
    void forget(std::string_view path);

    // Loading ahead, from any thread (a scene's loading thread): the resource is loaded there, and the
    // main thread's load() only takes it. Nothing is loaded twice: what is cached or prepared already is
    // left alone. AssetLoader<T>::load must then be safe off the main thread.
    template <class T>
    void prepare(std::string_view path) {
        prepare<T>(path, [](Assets& assets, const std::string& p) { return AssetLoader<T>::load(assets, p); });
    }
    // The same with a loader of its own (one that reports nothing, say): `load(assets, normalPath)`.
    template <class T, class Load>
    void prepare(std::string_view path, Load load);
    // Prepares a path as the type registered for its extension ("ogg": audio clips); false when no type
    // is registered for it.
    bool prepareByExtension(std::string_view path);
    // Moves what was prepared into the typed cache (main thread), so nothing waits there unclaimed.
    void adoptPrepared();
    // Registers, at start-up, the type files with this extension are prepared as.
    using Preparer = void (*)(Assets& assets, std::string_view path);
    static bool registerPreparer(std::string extension, Preparer preparer);
    // The preparer registered for a path's extension, or none.
    static Preparer preparerFor(std::string_view path);

private:
    using Key = std::pair<std::type_index, std::string>;
    static std::map<std::string, Preparer, std::less<>>& preparers();

    std::filesystem::path root_;
    std::map<Key, std::shared_ptr<const void>> cache_;
    // Guards prepared_ and known_ (the keys of cache_ and prepared_, readable from loading threads).
    std::mutex prepareMutex_;
    std::map<Key, std::shared_ptr<const void>> prepared_;
    std::set<Key> known_;
};

template <class T>
std::shared_ptr<const T> Assets::load(std::string_view path) {
    auto normal = normalizeAssetPath(path);
    if (!normal) return resolve(path), nullptr;  // resolve() writes the refusal
    auto key = std::make_pair(std::type_index(typeid(T)), *normal);
    if (auto it = cache_.find(key); it != cache_.end()) return std::static_pointer_cast<const T>(it->second);
    std::shared_ptr<const T> loaded;
    {
        std::lock_guard lock(prepareMutex_);
        if (auto it = prepared_.find(key); it != prepared_.end()) {
            loaded = std::static_pointer_cast<const T>(it->second);
            prepared_.erase(it);
        }
    }
    if (!loaded) loaded = AssetLoader<T>::load(*this, *normal);
    if (loaded) {
        std::lock_guard lock(prepareMutex_);
        cache_[key] = loaded;
        known_.insert(key);
    }
    return loaded;
}

template <class T, class Load>
void Assets::prepare(std::string_view path, Load load) {
    auto normal = normalizeAssetPath(path);
    if (!normal) return;
    auto key = std::make_pair(std::type_index(typeid(T)), *normal);
    {
        std::lock_guard lock(prepareMutex_);
        if (!known_.insert(key).second) return;
    }
    std::shared_ptr<const T> loaded = load(*this, *normal);
    std::lock_guard lock(prepareMutex_);
    if (loaded)
        prepared_[key] = loaded;
    else
        known_.erase(key);  // the main thread's load reports the failure again, in its own frame
}

// Plain text files.
struct TextAsset {
    std::string text;
};
template <>
struct AssetLoader<TextAsset> {
    static std::shared_ptr<TextAsset> load(Assets& assets, const std::string& path);
};

}  // namespace hm
