/*
 * Chooses the folder for persistent data from an override, the environment or the working
 * directory, and creates it when it is asked for. The override is shared state read on each
 * request, so a change affects later requests but not paths already handed out.
 */
#include "engine/platform/data_folder.h"

#include <stdlib.h>

#include <cstdlib>
#include <system_error>

#include "engine/core/log.h"

namespace hm::platform {
namespace {

std::filesystem::path& overrideFolder() {
    static std::filesystem::path folder;
    return folder;
}

const char* nonEmptyEnv(const char* name) {
    const char* value = std::getenv(name);
    // A variable set to nothing counts as unset, so the search goes on to the next choice.
    return value && *value ? value : nullptr;
}

}  // namespace

std::filesystem::path defaultDataFolder() {
    if (const char* dir = nonEmptyEnv("HOLLOWMERE_DATA_DIR")) return dir;
    // XDG says a relative XDG_DATA_HOME is invalid and must be ignored.
    if (const char* xdg = nonEmptyEnv("XDG_DATA_HOME"); xdg && std::filesystem::path(xdg).is_absolute()) {
        return std::filesystem::path(xdg) / "hollowmere";
    }
    if (const char* home = nonEmptyEnv("HOME"))
        return std::filesystem::path(home) / ".local/share/hollowmere";
    // With no usable variable at all, the data goes under the working directory.
    return std::filesystem::current_path() / "hollowmere-data";
}

std::filesystem::path useTemporaryDataFolder() {
    // Constructed before the exit handler below is registered, so the handler runs while the path
    // still exists. Later calls get the same folder.
    static std::filesystem::path temporary;
    if (!temporary.empty()) return temporary;
    std::error_code ec;
    std::string pattern = (std::filesystem::temp_directory_path(ec) / "hollowmere-data-XXXXXX").string();
    // mkdtemp replaces the X characters in place, so from here pattern is the real folder name.
    if (ec || !::mkdtemp(pattern.data())) {
        log::error("no temporary data folder can be made under " + pattern);
        return {};
    }
    temporary = pattern;
    setDataFolderOverride(temporary);
    // Registered before anything opens the store in it, so the store closes first.
    std::atexit([] {
        std::error_code ignored;
        std::filesystem::remove_all(temporary, ignored);
    });
    return temporary;
}

void setDataFolderOverride(std::filesystem::path folder) {
    overrideFolder() = std::move(folder);
}

std::filesystem::path dataFolder() {
    std::filesystem::path folder = overrideFolder().empty() ? defaultDataFolder() : overrideFolder();
    std::error_code ec;
    // An existing folder is not an error, so this can run on each call.
    std::filesystem::create_directories(folder, ec);
    if (ec) log::error("data folder " + folder.string() + " cannot be created: " + ec.message());
    return folder;
}

}  // namespace hm::platform
