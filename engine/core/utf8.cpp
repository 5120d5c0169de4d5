#include "engine/core/utf8.h"

namespace hm::utf8 {
namespace {

bool isContinuation(unsigned char b, unsigned char low = 0x80, unsigned char high = 0xBF) {
    return b >= low && b <= high;
}

}  // namespace

char32_t next(std::string_view text, size_t& pos) {
    const auto lead = static_cast<unsigned char>(text[pos]);
    ++pos;
    if (lead < 0x80) return lead;

    // How many continuation bytes follow, and the range the first of them must lie in: the narrower
    // ranges after E0, ED, F0 and F4 are what rule out overlong forms, surrogates and values past
    // U+10FFFF.
    int extra;
    unsigned char low = 0x80, high = 0xBF;
    char32_t c;
    if (lead >= 0xC2 && lead <= 0xDF) {
        extra = 1;
        c = lead & 0x1F;
    } else if (lead >= 0xE0 && lead <= 0xEF) {
        extra = 2;
        c = lead & 0x0F;
        if (lead == 0xE0) low = 0xA0;
        if (lead == 0xED) high = 0x9F;
    } else if (lead >= 0xF0 && lead <= 0xF4) {
        extra = 3;
        c = lead & 0x07;
        if (lead == 0xF0) low = 0x90;
        if (lead == 0xF4) high = 0x8F;
    } else {
        return kReplacement;  // a stray continuation byte, C0, C1 or F5..FF
    }
    for (int k = 0; k < extra; ++k) {
        // A byte that does not continue the sequence is left for the next call.
        if (pos >= text.size()) return kReplacement;
        const auto b = static_cast<unsigned char>(text[pos]);
        if (k == 0 ? !isContinuation(b, low, high) : !isContinuation(b)) return kReplacement;
        c = (c << 6) | (b & 0x3F);
        ++pos;
    }
    return c;
}

void decode(std::string_view text, std::u32string& out) {
    for (size_t pos = 0; pos < text.size();) out.push_back(next(text, pos));
}

std::u32string decode(std::string_view text) {
    std::u32string out;
    out.reserve(text.size());
    decode(text, out);
    return out;
}

char32_t first(std::string_view text) {
    size_t pos = 0;
    return text.empty() ? 0 : next(text, pos);
}

void append(std::string& out, char32_t c) {
    if ((c >= 0xD800 && c <= 0xDFFF) || c > 0x10FFFF) c = kReplacement;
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

std::string encode(std::u32string_view text) {
    std::string out;
    out.reserve(text.size());
    for (char32_t c : text) append(out, c);
    return out;
}

}  // namespace hm::utf8
