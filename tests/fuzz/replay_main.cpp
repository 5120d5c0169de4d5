// Plays every file of a folder through one fuzz program's input function, as libFuzzer would, so the
// inputs that once crashed or hung a reader stay in the ordinary tests (built with the debug preset's
// compiler and sanitizers, no libFuzzer needed). Usage: replay TARGET FOLDER
#include <algorithm>
#include <cstdint>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>
#include <string_view>
#include <vector>

#define HM_REPLAY_TARGET(name)                                      \
    extern "C" int hm_replay_initialize_##name(int*, char***);      \
    extern "C" int hm_replay_input_##name(const uint8_t*, size_t);
#include "replay_targets.inc"
#undef HM_REPLAY_TARGET

namespace {

struct ReplayTarget {
    std::string_view name;
    int (*initialize)(int*, char***);
    int (*input)(const uint8_t*, size_t);
};

constexpr ReplayTarget kTargets[] = {
#define HM_REPLAY_TARGET(name) {#name, &hm_replay_initialize_##name, &hm_replay_input_##name},
#include "replay_targets.inc"
#undef HM_REPLAY_TARGET
};

const ReplayTarget* findTarget(std::string_view name) {
    for (const auto& target : kTargets) {
        if (target.name == name) return &target;
    }
    return nullptr;
}

}  // namespace

int main(int argc, char** argv) {
    const ReplayTarget* target = argc == 3 ? findTarget(argv[1]) : nullptr;
    if (!target) {
        std::fprintf(stderr, "usage: %s TARGET FOLDER (TARGET: one of the fuzz programs)\n", argv[0]);
        return 2;
    }
    std::vector<std::filesystem::path> files;
    for (const auto& entry : std::filesystem::directory_iterator(argv[2])) {
        if (entry.is_regular_file()) files.push_back(entry.path());
    }
    std::sort(files.begin(), files.end());
    if (files.empty()) {
        std::fprintf(stderr, "%s holds no inputs\n", argv[2]);
        return 2;
    }
    target->initialize(&argc, &argv);
    for (const auto& file : files) {
        std::fprintf(stderr, "replaying %s\n", file.filename().c_str());
        std::ifstream in(file, std::ios::binary);
        std::vector<uint8_t> bytes((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
        target->input(bytes.data(), bytes.size());
    }
    std::fprintf(stderr, "%zu inputs replayed\n", files.size());
    return 0;
}
