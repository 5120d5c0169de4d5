#include "game/story/effect/sign_helper.h"

namespace game::signHelper {

bool isWordPart(char32_t c) {
    if (c >= 0x2C && c <= 0x7E) return true;
    switch (c) {
        case 0x21:
        case 0x22:
        case 0x27:
        case 0x28:
        case 0x29:
        case 0x2019:
        case 0xFF02:
        case 0xFF08:
        case 0xFF09:
            return true;
        default:
            return false;
    }
}

bool isSignOrSpace(char32_t c) {
    return c == U' ' || sign.find(c) != std::u32string_view::npos;
}

bool isEnglish(char32_t c) {
    return (c >= U'a' && c <= U'z') || (c >= U'A' && c <= U'Z');
}

char32_t firstCodePoint(std::string_view text) {
    if (text.empty()) return 0;
    auto b = static_cast<unsigned char>(text[0]);
    int extra = b < 0x80 ? 0 : (b >> 5) == 0x6 ? 1 : (b >> 4) == 0xE ? 2 : (b >> 3) == 0x1E ? 3 : -1;
    if (extra < 0 || static_cast<size_t>(extra) >= text.size()) return U'\uFFFD';
    char32_t c = extra == 0 ? b : b & (0x3F >> extra);
    for (int k = 1; k <= extra; ++k) c = (c << 6) | (static_cast<unsigned char>(text[k]) & 0x3F);
    return c;
}

void appendUtf8(std::string& out, char32_t c) {
    if (c < 0x80) {
        out += static_cast<char>(c);
    } else if (c < 0x800) {
        out += static_cast<char>(0xC0 | (c >> 6));
        out += static_cast<char>(0x80 | (c & 0x3F));
    } else if (c < 0x10000) {
        out += static_cast<char>(0xE0 | (c >> 12));
        out += static_cast<char>(0x80 | ((c >> 6) & 0x3F));
        out += static_cast<char>(0x80 | (c & 0x3F));
    } else {
        out += static_cast<char>(0xF0 | (c >> 18));
        out += static_cast<char>(0x80 | ((c >> 12) & 0x3F));
        out += static_cast<char>(0x80 | ((c >> 6) & 0x3F));
        out += static_cast<char>(0x80 | (c & 0x3F));
    }
}

}  // namespace game::signHelper
