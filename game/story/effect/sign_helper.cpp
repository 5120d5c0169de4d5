/*
 * Classifies single code points for the word-break pass and wraps the engine's UTF-8 helpers.
 */
#include "game/story/effect/sign_helper.h"

#include "engine/core/utf8.h"

namespace game::signHelper {

bool isWordPart(char32_t c) {
    // Covers letters, digits and much ASCII punctuation, but not the space. Comma and "?" fall in
    // this range and are in `sign` too, so both tests accept them.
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
    return hm::utf8::first(text);
}

void appendUtf8(std::string& out, char32_t c) {
    hm::utf8::append(out, c);
}

}  // namespace game::signHelper
