#pragma once
#include <cstddef>
#include <span>
#include <string_view>

namespace game::story {

// How a keyword is recognised: a prefix of the line, or one of the two patterns that match anywhere.
enum class KeywordKind { Prefix, Facing, Flip };

struct Keyword {
    std::string_view text;
    KeywordKind kind;
};

// Every keyword of the story language, in the order lines are tested against them.
std::span<const Keyword> keywordTable();

// Index into keywordTable() of the keyword with this exact text, or -1.
int keywordIndex(std::string_view text);

}  // namespace game::story
