#pragma once
#include <string>
#include <string_view>

#include "engine/core/utf8.h"

namespace game::utf8 {

// Text is stored as UTF-8 but counted and cut in code points, through the engine's strict decoder.
inline std::u32string decode(std::string_view text) {
    return hm::utf8::decode(text);
}
inline std::string encode(std::u32string_view text) {
    return hm::utf8::encode(text);
}

}  // namespace game::utf8
