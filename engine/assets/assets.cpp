/*
 * Serves files under one content root as bytes, text or typed resources. Paths are normalised
 * before they reach the disk or a key, so two spellings of one path share a cache entry. Loading
 * threads leave their results in prepared_ under prepareMutex_, and load() or adoptPrepared()
 * moves them to cache_ on the main thread. known_ lets a loading thread see that a key is taken
 * without touching cache_.
 */
#include "engine/assets/assets.h"

#include <cctype>
#include <cstdlib>
#include <unistd.h>

#include "engine/assets/whole_file.h"
#include "engine/core/log.h"

namespace hm {
namespace {

// Empty until setMainRoot() or the first main() fills it, which is how main() knows that it must
// look for the default.
std::filesystem::path& mainRoot() {
    static std::filesystem::path root;
    return root;
}

std::filesystem::path executableDir() {
    std::error_code ec;
    auto exe = std::filesystem::read_symlink("/proc/self/exe", ec);
    return ec ? std::filesystem::path() : exe.parent_path();
}

}  // namespace

// Splits at either kind of slash and joins the parts with '/', dropping empty parts and ".":
// "a\b//./c" becomes "a/b/c". A ".." is refused wherever it stands, even in "a/../b", which would
// stay inside the root.
std::optional<std::string> normalizeAssetPath(std::string_view path, std::string* why) {
    auto refuse = [why](const char* reason) -> std::optional<std::string> {
        if (why) *why = reason;
        return std::nullopt;
    };
    if (path.find('\0') != std::string_view::npos) return refuse("contains NUL");
    if (path.empty()) return refuse("is empty");
    if (path.front() == '/' || path.front() == '\\') return refuse("is absolute");
    if (path.size() >= 2 && path[1] == ':') return refuse("names a drive");
    std::string out;
    size_t start = 0;
    // With <= a trailing slash yields one last empty part, which is skipped, so "a/" becomes "a".
    while (start <= path.size()) {
        size_t end = path.find_first_of("/\\", start);
        if (end == std::string_view::npos) end = path.size();
        std::string_view part = path.substr(start, end - start);
        if (part == "..") return refuse("leaves the content folder");
        if (!part.empty() && part != ".") {
            if (!out.empty()) out.push_back('/');
            out.append(part);
        }
        start = end + 1;
    }
    if (out.empty()) return refuse("names no file");
    return out;
}

Assets::Assets(std::filesystem::path root) : root_(std::move(root)) {}

void Assets::clearCache() {
    // All three go under one lock: a key left in known_ after its resource was dropped would make
    // prepare() skip that path from then on.
    std::lock_guard lock(prepareMutex_);
    cache_.clear();
    prepared_.clear();
    known_.clear();
}

std::map<std::string, Assets::Preparer, std::less<>>& Assets::preparers() {
    // Never destroyed: a scene's loading thread may still look a preparer up while the process exits
    // (quitting during a load), after static destructors have run.
    static auto* byExtension = new std::map<std::string, Preparer, std::less<>>;
    return *byExtension;
}

// A later registration for the same extension replaces the earlier one. The extension must be
// given in lower case and without its dot, because preparerFor() looks it up that way. The result
// is true so that a static initialiser can call this.
bool Assets::registerPreparer(std::string extension, Preparer preparer) {
    preparers()[std::move(extension)] = preparer;
    return true;
}

Assets::Preparer Assets::preparerFor(std::string_view path) {
    size_t dot = path.rfind('.');
    // A dot counts only in the last part of the path: in "v1.2/readme" a slash follows it, so
    // there is no extension, while "sounds/Door.OGG" is looked up as "ogg".
    if (dot == std::string_view::npos || path.find('/', dot) != std::string_view::npos) return nullptr;
    std::string extension(path.substr(dot + 1));
    // std::tolower is undefined for negative values, which a plain char above 127 may have, hence
    // the cast.
    for (char& c : extension) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
    auto it = preparers().find(extension);
    return it == preparers().end() ? nullptr : it->second;
}

bool Assets::prepareByExtension(std::string_view path) {
    Preparer preparer = preparerFor(path);
    if (preparer) preparer(*this, path);
    return preparer != nullptr;
}

void Assets::adoptPrepared() {
    std::lock_guard lock(prepareMutex_);
    // What the main thread loaded meanwhile stays: callers compare resources by identity.
    for (auto& [key, resource] : prepared_) cache_.try_emplace(key, std::move(resource));
    // Drops the resources that try_emplace left behind because the cache had its own. known_ needs
    // no change, since each of these keys is now in cache_.
    prepared_.clear();
}

std::filesystem::path Assets::defaultRoot() {
    // A variable that is set but empty counts as unset.
    if (const char* env = std::getenv("HOLLOWMERE_ASSETS"); env && *env) return env;
    std::filesystem::path exe = executableDir();
    for (const auto& candidate : {exe / "assets", exe.parent_path() / "assets", exe.parent_path().parent_path() / "assets"}) {
        std::error_code ec;
        // An assets folder is accepted only if it holds a scenes folder, so an unrelated folder of
        // that name is passed over.
        if (std::filesystem::is_directory(candidate / "scenes", ec)) return candidate;
    }
    return HM_SOURCE_ASSETS;
}

Assets& Assets::main() {
    if (mainRoot().empty()) mainRoot() = defaultRoot();
    // One instance per root, kept for the life of the process: systems hold references to it.
    static std::vector<std::unique_ptr<Assets>> instances;
    // Going back to an earlier root finds the earlier instance again, with its cache. A new root
    // never alters an instance already handed out.
    for (const auto& instance : instances) {
        if (instance->root() == mainRoot()) return *instance;
    }
    instances.push_back(std::make_unique<Assets>(mainRoot()));
    return *instances.back();
}

void Assets::setMainRoot(std::filesystem::path root) { mainRoot() = std::move(root); }

std::optional<std::filesystem::path> Assets::resolve(std::string_view path) const {
    std::string why;
    auto normal = normalizeAssetPath(path, &why);
    if (!normal) {
        // Only the text before a NUL is logged; without one, find() gives npos and the whole path
        // is kept.
        log::error("Refused resource path \"" + std::string(path.substr(0, path.find('\0'))) + "\": it " + why);
        return std::nullopt;
    }
    return root_ / *normal;
}

bool Assets::exists(std::string_view path) const {
    // Unlike resolve(), a refused path gives plain false and no log line, so callers can probe
    // quietly.
    auto normal = normalizeAssetPath(path);
    // The error_code form: a name too long for the file system must not throw.
    std::error_code ec;
    return normal && std::filesystem::is_regular_file(root_ / *normal, ec);
}

void Assets::forget(std::string_view path) {
    auto normal = normalizeAssetPath(path);
    if (!normal) return;
    std::lock_guard lock(prepareMutex_);
    auto samePath = [&](const auto& entry) { return entry.first.second == *normal; };
    std::erase_if(cache_, samePath);
    std::erase_if(prepared_, samePath);
    // Without this, prepare() would take the path as still held and skip it. Resources already
    // handed out live on through their shared pointers.
    std::erase_if(known_, [&](const Key& key) { return key.second == *normal; });
}

std::optional<std::vector<uint8_t>> Assets::readBytes(std::string_view path) const {
    auto full = resolve(path);
    if (!full) return std::nullopt;
    WholeFile file = readWholeFile(*full);
    if (file.bytes) return std::move(file.bytes);
    if (file.failure == ReadFailure::missing)
        log::error("Missing resource: " + std::string(path));
    else
        log::error("Resource " + std::string(path) + " cannot be read: " + file.why);
    return std::nullopt;
}

std::optional<std::string> Assets::readText(std::string_view path) const {
    auto bytes = readBytes(path);
    if (!bytes) return std::nullopt;
    return std::string(bytes->begin(), bytes->end());
}

std::shared_ptr<TextAsset> AssetLoader<TextAsset>::load(Assets& assets, const std::string& path) {
    auto text = assets.readText(path);
    if (!text) return nullptr;
    return std::make_shared<TextAsset>(TextAsset{std::move(*text)});
}

}  // namespace hm
