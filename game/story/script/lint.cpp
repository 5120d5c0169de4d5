/*
 * Reports mistakes in a story script in one pass over its lines followed by checks that need the
 * whole text. The pass classifies each line, checks its bytes and arguments, and collects labels,
 * jumps and open conditions. After it, conditions still open and jumps without a label are
 * reported, since a jump may point forward. The helpers append to one shared message list, which
 * is sorted by line at the end.
 */
#include "game/story/script/lint.h"

#include <algorithm>
#include <map>

#include "engine/core/utf8.h"
#include "game/story/script/classify.h"
#include "game/story/script/keywords.h"
#include "game/story/script/lint_arguments.h"
#include "game/story/script/story_text.h"

namespace game::story {

namespace {
// Key check sections are entered by jumps that step over their marker lines, so these never show.
bool isKeyCheckMarker(std::string_view line) {
    // The whole line must equal a marker; one with text after it goes through the ordinary bracket
    // check.
    for (std::string_view marker :
         {"［當［正確：", "［當［錯誤：", "［當［成功：", "［當［失敗：", "［等待按鍵結束"}) {
        if (line == marker) return true;
    }
    return false;
}

// lintStory() compares these with Keyword::text for equality, so they must match the table's texts
// exactly or their checks never run.
constexpr std::string_view kIf = "［如果［";
constexpr std::string_view kIfEnd = "［如果結束";
constexpr std::string_view kLabel = "［標記［";
constexpr std::string_view kJump = "［跳轉到［";
constexpr std::string_view kNumber = "［數值［";

bool isOneOf(std::string_view word, std::initializer_list<std::string_view> words) {
    return std::find(words.begin(), words.end(), word) != words.end();
}

// A pattern command that took a line meant as something else: it starts later in the line, or its
// object name holds a "［" (the arguments of another command).
bool capturedByAccident(std::string_view line, const LineInfo& info) {
    if (!line.starts_with(kBracket)) return true;
    if (info.go.find(kBracket) != std::string::npos) return true;
    return false;
}

// Expects the argument already split: "［數值［金幣［加［5" arrives as 金幣, 加, 5. Just the number of parts
// and the operation are checked here, not the key or the value.
void checkNumber(const std::vector<std::string>& parts, int line, std::vector<LintMessage>& out) {
    if (parts.size() < 3) {
        out.push_back({line, "［數值［ needs key［operation［value"});
    } else if (!isOneOf(parts[1], {"加", "減", "乘", "除", "設定"})) {
        out.push_back({line, "unknown ［數值［ operation \"" + parts[1] +
                                 "\" (加, 減, 乘, 除 or 設定): the line does nothing"});
    }
}

void checkCondition(const std::vector<std::string>& parts, int line, std::vector<LintMessage>& out) {
    // Other kinds of condition pass unchecked. "［如果［數值［金幣［大於［5" arrives as 數值, 金幣, 大於, 5, so the
    // comparison is part 2 and four parts are the least that will do.
    if (parts.empty() || parts[0] != "數值") return;
    if (parts.size() < 4) {
        out.push_back({line, "［如果［數值 needs a［comparison［b"});
    } else if (!isOneOf(parts[2], {"等於", "大於", "小於", "大於等於", "小於等於"})) {
        out.push_back({line, "unknown ［如果［ comparison \"" + parts[2] +
                                 "\" (等於, 大於, 小於, 大於等於 or 小於等於)"});
    }
}
// A key word the runner does not know leaves the script waiting for good; a key check needs its end line.
void checkKeyWait(const std::vector<std::string>& lines, size_t index, std::vector<LintMessage>& out) {
    const int number = static_cast<int>(index) + 1;
    // Unlike the other checks, this one splits the whole line. The leading bracket makes part 0
    // empty and part 1 is 等待, which puts the key word in part 2.
    auto parts = splitAt(lines[index], kBracket);
    if (parts.size() < 3) return;
    const std::string& word = parts[2];
    // 攝影機移動 is known just as a plain wait; with a fourth part it is reported, while the three keys
    // are accepted either way.
    bool known = word == "觀察按鍵" || word == "左按鍵" || word == "右按鍵" ||
                 (word == "攝影機移動" && parts.size() < 4);
    if (!known)
        out.push_back({number, "unknown key \"" + word + "\" (觀察按鍵, 左按鍵, 右按鍵 or 攝影機移動)"});
    // Three parts are a simple wait. A fourth makes it a key check, which must have its end line
    // somewhere below, so the search starts at the line after this one.
    if (parts.size() < 4) return;
    if (std::find(lines.begin() + static_cast<long>(index) + 1, lines.end(), "［等待按鍵結束") ==
        lines.end()) {
        out.push_back({number, "key check without its ［等待按鍵結束"});
    }
}

// Bytes that are not text show as replacement marks in the dialogue box, and a NUL cuts names and keys
// short where the text is handed on; both come from a file saved in the wrong encoding or damaged.
void checkBytes(std::string_view line, int number, std::vector<LintMessage>& out) {
    if (line.find('\0') != std::string_view::npos) out.push_back({number, "NUL byte in the line"});
    constexpr std::string_view kWrittenReplacement = "\xEF\xBF\xBD";
    for (size_t at = 0; at < line.size();) {
        size_t start = at;
        // A replacement mark really written in the file decodes to the same code point as a broken
        // byte, so the bytes just read are compared to tell them apart. In "A" followed by the
        // byte FF, the decoder fails at offset 1 and byte 2 is reported.
        if (hm::utf8::next(line, at) == hm::utf8::kReplacement &&
            line.substr(start, at - start) != kWrittenReplacement) {
            out.push_back({number, "invalid UTF-8 at byte " + std::to_string(start + 1) +
                                       " of the line (the file must be saved as UTF-8)"});
            // The first bad byte is enough; going on could flood the list for a line in another
            // encoding.
            return;
        }
    }
}

}  // namespace

std::vector<LintMessage> lintStory(std::string_view text, const LintOptions& options) {
    const std::vector<std::string> lines = splitStoryLines(text, false);
    auto table = keywordTable();
    std::vector<LintMessage> out;
    std::map<std::string, int> labels;  // whole label line -> first line number
    std::vector<std::pair<int, std::string>> jumps;
    // Line numbers of conditions not yet closed, used as a stack with the innermost last.
    std::vector<int> openIfs;

    for (size_t i = 0; i < lines.size(); ++i) {
        const std::string& line = lines[i];
        const int number = static_cast<int>(i) + 1;
        checkBytes(line, number, out);
        if (line.find('\t') != std::string::npos) {
            out.push_back({number, "tab in the line (removed for all players, kept for one player)"});
        }
        LineInfo info = classifyLine(line);
        if (info.kind != LineKind::Command) {
            // Talk that opens with a bracket may be a mistyped command, so it gets a closer look;
            // key check markers are left out because they are legitimate.
            if (line.starts_with(kBracket) && !isKeyCheckMarker(line)) {
                if (auto message = lintUnmatchedBracketLine(line)) out.push_back({number, *message});
            }
            continue;
        }
        // Runs for pattern commands too, so it must stay above the branch that ends their
        // handling.
        lintArguments(line, info, number, options, out);
        const Keyword& keyword = table[info.keyword];
        if (keyword.kind != KeywordKind::Prefix) {
            if (capturedByAccident(line, info)) {
                out.push_back(
                    {number, "the " + std::string(keyword.kind == KeywordKind::Facing ? "facing" : "flip") +
                                 " pattern captures this line (object \"" + info.go +
                                 "\"); the command it was meant to be will not run"});
            }
            // Pattern commands have no argument offset, so the prefix checks below do not apply to
            // them.
            continue;
        }
        std::string_view arg = std::string_view(line).substr(info.argOffset);
        if (keyword.text == kIf) {
            openIfs.push_back(number);
            checkCondition(splitAt(arg, kBracket), number, out);
        } else if (keyword.text == kIfEnd) {
            if (openIfs.empty()) {
                out.push_back({number, "［如果結束 without a ［如果［ before it"});
            } else {
                openIfs.pop_back();
            }
        } else if (keyword.text == kLabel) {
            // emplace() leaves an existing entry alone, so a third copy of a label is still
            // reported against the first.
            auto [it, added] = labels.emplace(line, number);
            if (!added) {
                out.push_back({number, "label \"" + std::string(arg) + "\" is already defined on line " +
                                           std::to_string(it->second) + " (jumps go to the first)"});
            }
        } else if (keyword.text == kJump) {
            // Kept for later, because the label may stand further down.
            jumps.emplace_back(number, std::string(arg));
        } else if (keyword.text == kNumber) {
            checkNumber(splitAt(arg, kBracket), number, out);
        } else if (keyword.text == "［等待［") {
            checkKeyWait(lines, i, out);
        }
    }
    for (int line : openIfs) out.push_back({line, "［如果［ without its ［如果結束"});
    for (const auto& [line, label] : jumps) {
        // Rebuilds the label line that the jump needs: "［跳轉到［A" looks for "［標記［A". The match is
        // exact, so a trailing space on one side makes the label missing.
        if (!labels.contains(std::string(kLabel) + label)) {
            out.push_back({line, "jump to label \"" + label + "\" which does not exist"});
        }
    }
    // Needed because the messages for open conditions and jumps were added after the loop. A
    // stable sort keeps messages for the same line in the order they were found.
    std::stable_sort(out.begin(), out.end(),
                     [](const LintMessage& a, const LintMessage& b) { return a.line < b.line; });
    return out;
}

}  // namespace game::story
