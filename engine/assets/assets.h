#pragma once
#include <cstdint>
#include <filesystem>
#include <map>
#include <memory>
#include <optional>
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
    void clearCache() { cache_.clear(); }
    // Drops what the cache holds for one path, of every type, so the next load reads the file again.
    void forget(std::string_view path);

private:
    std::filesystem::path root_;
    std::map<std::pair<std::type_index, std::string>, std::shared_ptr<const void>> cache_;
};

template <class T>
std::shared_ptr<const T> Assets::load(std::string_view path) {
    auto normal = normalizeAssetPath(path);
    if (!normal) return resolve(path), nullptr;  // resolve() writes the refusal
    auto key = std::make_pair(std::type_index(typeid(T)), *normal);
    if (auto it = cache_.find(key); it != cache_.end()) return std::static_pointer_cast<const T>(it->second);
    std::shared_ptr<const T> loaded = AssetLoader<T>::load(*this, *normal);
    if (loaded) cache_[key] = loaded;
    return loaded;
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
