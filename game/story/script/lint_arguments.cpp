/*
 * Checks the arguments of one classified story line and appends a message for each problem to a
 * list the caller owns. lintArguments looks up the keyword and its rule, cuts the argument at "［"
 * and runs the checks the rule table can express, then checkSpecial for those tied to one keyword.
 * A missing bracket or too few parts ends the checks early, because later ones read parts by
 * position. Lines that open with "［" but match no command go through lintUnmatchedBracketLine
 * instead, which returns its message rather than appending it.
 */
#include "game/story/script/lint_arguments.h"

#include <algorithm>
#include <charconv>

#include "game/story/script/keyword_arguments.h"
#include "game/story/script/keywords.h"
#include "game/story/script/story_text.h"

namespace game::story {

namespace {

constexpr std::string_view kCloseBracket = "］";

std::string quoted(std::string_view text) {
    return "\"" + std::string(text) + "\"";
}

std::string wordList(const std::vector<std::string_view>& words) {
    std::string out;
    for (size_t i = 0; i < words.size(); ++i) {
        // The last gap gets " or ", the earlier ones a comma: three words a, b, c become "a, b or
        // c".
        if (i) out += i + 1 == words.size() ? " or " : ", ";
        out += words[i];
    }
    return out;
}

bool isInteger(std::string_view text) {
    int value = 0;
    auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), value);
    // The parse must use up the whole text, so "12a" fails because it stops at the "a". A minus
    // sign is accepted, but a plus sign, a space or a value outside int is not.
    return !text.empty() && error == std::errc() && end == text.data() + text.size();
}

void checkObject(std::string_view name, int number, const LintOptions& options,
                 std::vector<LintMessage>& out) {
    // A null object set means the scene is unknown, so no name can be called missing. An empty
    // name is passed over as well.
    if (!options.sceneObjects || name.empty()) return;
    if (!options.sceneObjects->contains(std::string(name))) {
        out.push_back({number, "the scene has no object named " + quoted(name)});
    }
}

// The checks a table rule cannot say: which parts a parameter type needs, the optional fourth part of
// a play, a chapter number, a flow line's command word.
void checkSpecial(std::string_view keyword, const std::vector<std::string>& parts, int number,
                  std::vector<LintMessage>& out) {
    // Parts by index: 0 object, 1 type, 2 parameter, 3 value. Only 觸發 does without the value. The
    // two messages below cannot both appear, as one needs fewer than four parts and the other at
    // least four.
    if (keyword == "［設定動畫狀態機［" && parts.size() >= 2) {
        const bool trigger = parts[1] == "觸發";
        if (!trigger && parts.size() < 4)
            out.push_back({number, parts[1] + " needs a value: object［type［parameter［value"});
        if (parts[1] == "布林" && parts.size() >= 4 && parts[3] != "打開" && parts[3] != "關閉") {
            out.push_back({number, "a 布林 value is 打開 or 關閉, not " + quoted(parts[3]) +
                                       " (anything else is 關閉)"});
        }
    } else if (keyword == "［播放［" && parts.size() >= 4 && parts[3] != "不歸零") {
        // Three parts pass without a message. A trailing "［" creates an empty fourth part, which
        // is reported too.
        out.push_back({number, "the fourth part of ［播放［ can only be 不歸零, not " + quoted(parts[3])});
    } else if (keyword == "［設定章節［" && !parts.empty() && !isInteger(parts[0])) {
        out.push_back({number, "the chapter " + quoted(parts[0]) + " is not a whole number"});
    } else if (keyword == "［執行流程語言［" && !parts.empty()) {
        // The command word ends at the first comma. splitAt returns at least one part even for
        // empty text, so index 0 exists.
        std::string word = splitAt(parts[0], ",")[0];
        if (!isFlowCommandWord(word)) {
            out.push_back({number, "unknown flow command " + quoted(word) +
                                       ": the flow stops on it (idle, wait, open, close, enable, disable, "
                                       "call-self, call-up, call-down, play-BGM, play-sound or go)"});
        }
    }
}

}  // namespace

void lintArguments(const std::string& line, const LineInfo& info, int number, const LintOptions& options,
                   std::vector<LintMessage>& out) {
    // The keyword index is used unchecked, so the caller must pass a line that was classified as a
    // keyword.
    const Keyword& keyword = keywordTable()[static_cast<size_t>(info.keyword)];
    // An empty callback skips this check. An unsupported keyword does not end the function, so its
    // arguments are still checked.
    if (options.supported && !options.supported(info.keyword)) {
        out.push_back(
            {number, quoted(keyword.text) + " is not supported yet: the line is skipped when it runs"});
    }
    // Keywords of other kinds have no argument list to split; the object name found by the
    // classifier is all there is to check.
    if (keyword.kind != KeywordKind::Prefix) {
        checkObject(info.go, number, options, out);
        return;
    }
    const ArgumentRule* rule = argumentRule(info.keyword);
    if (!rule) return;
    // A view into the line, without a copy. An offset equal to the line's length gives an empty
    // argument.
    std::string_view arg = std::string_view(line).substr(info.argOffset);
    if (rule->leadingBracket) {
        if (!arg.starts_with(kBracket)) {
            out.push_back({number, quoted(keyword.text) + " needs ［ before its argument"});
            return;
        }
        // Left in place, this bracket would make splitAt return an empty first part and shift
        // every index the rule uses.
        arg.remove_prefix(kBracket.size());
    }
    if (rule->minParts == 0 && rule->maxParts == 0) {
        if (!arg.empty()) {
            out.push_back({number, quoted(keyword.text) + " takes no argument: " + quoted(arg) +
                                       " after it is ignored"});
        }
        return;
    }
    std::vector<std::string> parts = splitAt(arg, kBracket);
    // The word and object checks compare exactly, so a carriage return left on the last part would
    // make a correct word look unknown.
    for (std::string& part : parts) std::erase(part, '\r');
    const int count = static_cast<int>(parts.size());
    // An empty argument still splits into one empty part, so count is never 0. With a minimum of 1
    // the first test would let it pass; the second one catches it.
    if (count < rule->minParts || (rule->minParts > 0 && count == 1 && parts[0].empty())) {
        out.push_back({number, quoted(keyword.text) + " needs " + std::to_string(rule->minParts) +
                                   (rule->minParts == 1 ? " argument" : " arguments separated by ［")});
        return;
    }
    // A negative maximum means no upper limit. Extra parts do not stop the checks, since the
    // leading ones are still used.
    if (rule->maxParts >= 0 && count > rule->maxParts) {
        out.push_back({number, quoted(keyword.text) + " takes at most " + std::to_string(rule->maxParts) +
                                   (rule->maxParts == 1 ? " argument" : " arguments") +
                                   ": the rest is ignored"});
    }
    // A negative wordPart means no part is tied to a word list. An index at or past count is an
    // optional part that was left out, which is no error here.
    if (rule->wordPart >= 0 && rule->wordPart < count) {
        const std::string& word = parts[static_cast<size_t>(rule->wordPart)];
        if (std::find(rule->words.begin(), rule->words.end(), word) == rule->words.end()) {
            out.push_back({number, "unknown word " + quoted(word) + " for " + quoted(keyword.text) + " (" +
                                       wordList(rule->words) + ")"});
        }
    }
    // Bit i of objectParts marks part i as an object name: a mask of 5 checks parts 0 and 2. Only
    // the first eight parts are looked at.
    for (int i = 0; i < count && i < 8; ++i) {
        if (rule->objectParts & (1u << i)) checkObject(parts[static_cast<size_t>(i)], number, options, out);
    }
    checkSpecial(keyword.text, parts, number, out);
}

std::optional<std::string> lintUnmatchedBracketLine(const std::string& line) {
    // The whole line matched no command, so with this prefix what follows it is the word that was
    // not recognised.
    if (line.starts_with("［設定玩家［")) {
        return "unknown player state " + quoted(line.substr(std::string_view("［設定玩家［").size())) +
               " (提燈&疲勞, 提燈, 疲勞, 一般, 向前走 or 倒退走)";
    }
    if (line.starts_with("［設定攝影機追隨模式［")) {
        return "unknown camera mode " +
               quoted(line.substr(std::string_view("［設定攝影機追隨模式［").size())) + " (邊緣 or 中心)";
    }
    // A talk line may open with markup: "［red］快跑！".
    size_t close = line.find(kCloseBracket);
    // The cut below assumes the line starts with "［". For "［red］快跑！" the closing bracket is at
    // byte 6 and the opening one takes 3 bytes, which leaves "red".
    if (close != std::string::npos) {
        std::string_view word = std::string_view(line).substr(kBracket.size(), close - kBracket.size());
        // A second "［" before the closing one means this is not a single markup tag, so the line
        // gets the general message at the end.
        if (word.find(kBracket) == std::string_view::npos) {
            if (isMarkupWord(word)) return std::nullopt;
            return "［" + std::string(word) +
                   "］ is neither a command nor a markup word: it is ignored and the line "
                   "is shown as dialogue";
        }
    }
    return quoted(line) + " matches no command and would be shown as dialogue";
}

}  // namespace game::story
