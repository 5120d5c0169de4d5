#pragma once
#include <string>
#include <string_view>

namespace game::utf8 {

// Text is stored as UTF-8 but counted and cut in code points. Invalid bytes decode as U+FFFD.
std::u32string decode(std::string_view text);
std::string encode(std::u32string_view text);

}  // namespace game::utf8
