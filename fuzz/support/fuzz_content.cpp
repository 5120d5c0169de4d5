#include "fuzz/support/fuzz_content.h"

#include <stdlib.h>
#include <unistd.h>

#include <cstdio>
#include <fstream>
#include <system_error>

#include "engine/assets/assets.h"
#include "engine/core/log.h"
#include "engine/platform/data_folder.h"

namespace hm::fuzz {
namespace {

std::filesystem::path& contentRoot() {
    static std::filesystem::path root;
    return root;
}

std::filesystem::path& dataRoot() {
    static std::filesystem::path root;
    return root;
}

// Inputs are written as files thousands of times a second: a memory file system when there is one.
std::filesystem::path temporaryBase() {
    std::error_code ec;
    if (std::filesystem::is_directory("/dev/shm", ec) && ::access("/dev/shm", W_OK) == 0) return "/dev/shm";
    return std::filesystem::temp_directory_path();
}

std::filesystem::path makeTemporaryFolder(const char* prefix) {
    std::string pattern = (temporaryBase() / (std::string(prefix) + "XXXXXX")).string();
    if (!::mkdtemp(pattern.data())) {
        std::perror("mkdtemp");
        std::abort();
    }
    return pattern;
}

void removeFolders() {
    std::error_code ignored;
    std::filesystem::remove_all(contentRoot(), ignored);
    std::filesystem::remove_all(dataRoot(), ignored);
}

}  // namespace

void setUpFuzzRun() {
    if (!contentRoot().empty()) return;
    const std::filesystem::path game = Assets::defaultRoot();
    contentRoot() = makeTemporaryFolder("hm-fuzz-content-");
    dataRoot() = makeTemporaryFolder("hm-fuzz-data-");
    std::atexit(removeFolders);
    for (const auto& entry : std::filesystem::directory_iterator(game)) {
        std::filesystem::create_directory_symlink(entry.path(), contentRoot() / entry.path().filename());
    }
    std::filesystem::create_directory(contentRoot() / "fuzz");
    Assets::setMainRoot(contentRoot());
    platform::setDataFolderOverride(dataRoot());
    // Bad content is what the fuzzer feeds in and every read of it logs; scripts/fuzz.sh also closes the
    // program's own output. Sinks still receive every line.
    log::setConsoleLevel(log::Level::Error);
}

std::string writeContent(std::string_view name, std::string_view bytes) {
    std::ofstream out(contentRoot() / "fuzz" / std::string(name), std::ios::binary | std::ios::trunc);
    out.write(bytes.data(), static_cast<std::streamsize>(bytes.size()));
    std::string path = "fuzz/" + std::string(name);
    // The game's own content stays cached from one input to the next; this file has just changed.
    Assets::main().forget(path);
    return path;
}

std::string_view asText(const uint8_t* data, size_t size) {
    return {reinterpret_cast<const char*>(data), size};
}

}  // namespace hm::fuzz
