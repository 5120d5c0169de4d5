#pragma once
#include <string>
#include <string_view>

namespace hm::render {

// Appends the code points of UTF-8 text; malformed bytes become U+FFFD.
void decodeUtf8(std::string_view text, std::u32string& out);
std::u32string decodeUtf8(std::string_view text);

}  // namespace hm::render
