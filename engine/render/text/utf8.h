#pragma once
#include <string>
#include <string_view>

#include "engine/core/utf8.h"

namespace hm::render {

// The text renderer's names for the engine's decoder (engine/core/utf8.h).
inline void decodeUtf8(std::string_view text, std::u32string& out) {
    utf8::decode(text, out);
}
inline std::u32string decodeUtf8(std::string_view text) {
    return utf8::decode(text);
}

}  // namespace hm::render
