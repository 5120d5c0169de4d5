#pragma once
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace game {

// The three values that travel to the cloud copy: the chapter reached, the language and the play count.
struct CloudProgress {
    float ep = 0;
    int language = 41;
    int playCount = 0;
    bool operator==(const CloudProgress&) const = default;
};

// Bounds a cloud value must keep to be taken; anything else is treated as damage.
constexpr float kMaxCloudEp = 1000;
constexpr int kMaxCloudPlayCount = 10000;

// The blob: "ep,language,playCount" as UTF-16 little-endian without a byte-order mark; zero bytes
// mean "no data".
std::vector<uint8_t> encodeCloudBlob(const CloudProgress& progress);
std::string cloudBlobText(const CloudProgress& progress);
// The blob's text as UTF-8. Damage (an odd byte, a lone surrogate) becomes U+FFFD, so the fields fail
// to parse rather than the decoding.
std::string decodeCloudBlob(const std::vector<uint8_t>& bytes);
std::vector<std::string> splitCloudFields(std::string_view text);

// Field checks: the chapter a finite whole number in [0, 1000]; the language one the game speaks
// (6, 10, 22, 40, 41; plain Chinese 6 is read as Traditional 41); the count a whole number, clamped to
// [0, 10000]. None for anything else.
std::optional<float> parseCloudEp(std::string_view field);
std::optional<int> parseCloudLanguage(std::string_view field);
std::optional<int> parseCloudPlayCount(std::string_view field);

}  // namespace game
