#pragma once
#include <cstdint>
#include <initializer_list>
#include <string_view>
#include <vector>

namespace game::story {

// What a keyword's argument (the text after the keyword, split at "［") must hold, for lint.
struct ArgumentRule {
    std::string_view keyword;
    int minParts = 0;
    int maxParts = 0;         // -1: the last part is free text and may hold "［" itself
    uint8_t objectParts = 0;  // bit i: part i names a scene object
    // The words part `wordPart` may be; none: any.
    int wordPart = -1;
    std::vector<std::string_view> words{};
    // The argument starts with "［" (the keyword is matched without its trailing bracket).
    bool leadingBracket = false;
};

// The rule of a keyword of keywordTable(), or none for the few that lint checks by hand (conditions,
// numbers, choices, key waits, comments and language lines).
const ArgumentRule* argumentRule(int keyword);

// A command word of the flow language ("idle", "wait", "open", …).
bool isFlowCommandWord(std::string_view word);

// Effect-text markup: "red", "reset-color", "size-30", "secret-門開了"… (the word inside "［…］").
bool isMarkupWord(std::string_view word);

}  // namespace game::story
