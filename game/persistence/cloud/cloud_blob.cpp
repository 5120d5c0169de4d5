/*
 * Turns the three progress values into the cloud blob and back. Encoding builds comma-separated
 * text and widens it to UTF-16; reading goes the other way through decodeCloudBlob and
 * splitCloudFields, after which each field has its own parser, so one damaged field does not spoil
 * the others.
 */
#include "game/persistence/cloud/cloud_blob.h"

#include <algorithm>
#include <cmath>

#include "engine/core/utf8.h"
#include "game/persistence/saving/value_text.h"

namespace game {

std::string cloudBlobText(const CloudProgress& progress) {
    return floatText(progress.ep) + "," + std::to_string(progress.language) + "," + std::to_string(progress.playCount);
}

std::vector<uint8_t> encodeCloudBlob(const CloudProgress& progress) {
    // The text is plain ASCII digits, commas and at most a minus or a point: one UTF-16 unit each.
    std::string text = cloudBlobText(progress);
    std::vector<uint8_t> bytes;
    bytes.reserve(text.size() * 2);
    for (char c : text) {
        bytes.push_back(static_cast<uint8_t>(c));
        // The low byte comes first and the high byte of an ASCII character is zero: '5' becomes
        // 0x35 0x00.
        bytes.push_back(0);
    }
    return bytes;
}

std::string decodeCloudBlob(const std::vector<uint8_t>& bytes) {
    std::string out;
    size_t units = bytes.size() / 2;
    for (size_t i = 0; i < units; ++i) {
        char32_t unit = static_cast<char32_t>(bytes[2 * i] | (bytes[2 * i + 1] << 8));
        // A high surrogate is joined with the low one after it: D83D DE00 gives 0x10000 + 0xF400 +
        // 0x200 = U+1F600. The test on i + 1 keeps the look-ahead inside the buffer.
        if (unit >= 0xD800 && unit < 0xDC00 && i + 1 < units) {
            char32_t low = static_cast<char32_t>(bytes[2 * i + 2] | (bytes[2 * i + 3] << 8));
            if (low >= 0xDC00 && low < 0xE000) {
                hm::utf8::append(out, 0x10000 + ((unit - 0xD800) << 10) + (low - 0xDC00));
                ++i;
                continue;
            }
        }
        hm::utf8::append(out, unit);
    }
    if (bytes.size() % 2) hm::utf8::append(out, hm::utf8::kReplacement);
    return out;
}

std::vector<std::string> splitCloudFields(std::string_view text) {
    std::vector<std::string> fields;
    size_t start = 0;
    while (true) {
        size_t comma = text.find(',', start);
        // The piece after the last comma is kept even when empty, so the result has at least one
        // field and callers may read fields[0] unchecked. "3,,7" gives "3", "" and "7".
        fields.emplace_back(text.substr(start, comma == std::string_view::npos ? std::string_view::npos : comma - start));
        if (comma == std::string_view::npos) return fields;
        start = comma + 1;
    }
}

std::optional<float> parseCloudEp(std::string_view field) {
    auto value = parseFloat(field);
    // A fraction such as 2.5 differs from its floor and is refused.
    if (!value || !std::isfinite(*value) || *value != std::floor(*value)) return std::nullopt;
    if (*value < 0 || *value > kMaxCloudEp) return std::nullopt;
    return *value == 0 ? 0.0f : *value;  // no "-0" reaches the tables
}

std::optional<int> parseCloudLanguage(std::string_view field) {
    auto value = parseInt(field);
    if (!value) return std::nullopt;
    switch (*value) {
        case 6:
            return 41;
        case 10:
        case 22:
        case 40:
        case 41:
            return *value;
        default:
            return std::nullopt;
    }
}

std::optional<int> parseCloudPlayCount(std::string_view field) {
    auto value = parseInt(field);
    if (!value) return std::nullopt;
    // Unlike the chapter, a count out of range is pulled in, not refused: -3 becomes 0 and 20000
    // becomes 10000.
    return std::clamp<int>(*value, 0, kMaxCloudPlayCount);
}

}  // namespace game
