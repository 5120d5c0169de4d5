#pragma once
#include <cstddef>
#include <string>
#include <string_view>

// The one UTF-8 decoder of the engine and the game. It is strict: overlong forms, surrogates (U+D800
// to U+DFFF), code points past U+10FFFF and truncated sequences are malformed, and each maximal
// subpart of a malformed sequence (the longest run of bytes that starts a well-formed sequence, or a
// single byte that starts none) becomes one U+FFFD, as the Unicode standard recommends. So "C0 AF"
// is two U+FFFD and never "/", and "E4 41 41" is U+FFFD followed by "AA".
namespace hm::utf8 {

inline constexpr char32_t kReplacement = U'\uFFFD';

// The code point that starts at `pos`, moving `pos` past it (past the maximal subpart for a malformed
// sequence). `pos` must be before the end.
char32_t next(std::string_view text, size_t& pos);

// Appends the code points of `text` to `out`.
void decode(std::string_view text, std::u32string& out);
std::u32string decode(std::string_view text);

// The first code point, 0 for an empty text.
char32_t first(std::string_view text);

// Appends one code point; a surrogate or a value past U+10FFFF is written as U+FFFD, so the result is
// always well-formed.
void append(std::string& out, char32_t c);
std::string encode(std::u32string_view text);

}  // namespace hm::utf8
