// The cloud copy as the sync reads it: merged into a few device states, and, cut in two at a point the
// first byte picks, as the two versions of a write conflict. What a merge keeps must be a state the game
// accepts and writes back as a blob that reads the same.
#include <cstddef>
#include <cstdint>
#include <algorithm>
#include <cstdlib>
#include <string>
#include <vector>

#include "engine/core/utf8.h"
#include "fuzz/support/fuzz_content.h"
#include "game/persistence/cloud/cloud_blob.h"
#include "game/persistence/cloud/cloud_merge.h"

namespace {

bool wellFormed(const std::string& text) {
    return hm::utf8::encode(hm::utf8::decode(text)) == text;
}

bool knownLanguage(int language) {
    return language == 10 || language == 22 || language == 40 || language == 41;
}

void check(bool holds) {
    if (!holds) std::abort();
}

void merge(const game::CloudProgress& device, const std::vector<uint8_t>& blob) {
    game::CloudMerge merged =
        game::mergeCloudCopy(device, blob, [](int language) { return "language " + std::to_string(language); });
    const game::CloudProgress& kept = merged.local;
    check(kept.ep >= device.ep && kept.ep <= std::max(device.ep, game::kMaxCloudEp));
    check(kept.playCount >= device.playCount && kept.playCount <= std::max(device.playCount, game::kMaxCloudPlayCount));
    check(kept.language == device.language || knownLanguage(kept.language));
    for (const std::string& line : merged.log) check(wellFormed(line));
    // What the merge keeps goes back up; read back, it changes nothing.
    std::vector<uint8_t> written = game::encodeCloudBlob(kept);
    check(game::decodeCloudBlob(written) == game::cloudBlobText(kept));
    game::CloudMerge again = game::mergeCloudCopy(kept, written, [](int) { return std::string(); });
    check(again.local == kept);
}

}  // namespace

extern "C" int LLVMFuzzerInitialize(int*, char***) {
    hm::fuzz::setUpFuzzRun();
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    std::vector<uint8_t> blob(data, data + size);
    check(wellFormed(game::decodeCloudBlob(blob)));
    for (const game::CloudProgress& device :
         {game::CloudProgress{}, game::CloudProgress{3, 10, 7}, game::CloudProgress{1000, 41, 10000}})
        merge(device, blob);

    size_t cut = size == 0 ? 0 : 1 + static_cast<size_t>(data[0]) * (size - 1) / 255;
    std::vector<uint8_t> original(data + (size == 0 ? 0 : 1), data + cut);
    std::vector<uint8_t> unmerged(data + cut, data + size);
    std::string logLine;
    game::resolveConflict(original, unmerged, logLine);
    check(wellFormed(logLine));
    return 0;
}
