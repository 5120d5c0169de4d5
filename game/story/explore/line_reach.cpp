/*
 * Works out which script lines count as reached and which are excused from it. Both public
 * functions pair block openers with their ends through the same helper, then turn 0-based indexes
 * into the 1-based numbers they return. Reached lines start as a copy of the lines that ran, and
 * each addition is judged against `ran` alone, so an added line never brings in another.
 */
#include "game/story/explore/line_reach.h"

#include <map>

namespace game::story {

namespace {

constexpr std::string_view kIf = "［如果";
constexpr std::string_view kIfEnd = "［如果結束";
constexpr std::string_view kLabel = "［標記［";
constexpr std::string_view kJump = "［跳轉到［";
constexpr std::string_view kWait = "［等待［";
constexpr std::string_view kKeyCheckEnd = "［等待按鍵結束";
constexpr std::string_view kUnreachedWords = "不會到達";

// Each block opener's matching end, by 0-based index, paired as the runner's skip pairs them.
std::map<size_t, size_t> blockEnds(const std::vector<std::string>& lines) {
    std::map<size_t, size_t> ends;
    std::vector<size_t> open;
    for (size_t i = 0; i < lines.size(); ++i) {
        // The end text also begins with kIf, so it must be tested first or each end would open a
        // new block. Ends pop the innermost opener; a stray end is ignored and an unclosed opener
        // gets no entry.
        if (lines[i].starts_with(kIfEnd)) {
            if (!open.empty()) {
                ends[open.back()] = i;
                open.pop_back();
            }
        } else if (lines[i].starts_with(kIf)) {
            open.push_back(i);
        }
    }
    return ends;
}

bool isMark(const std::string& line) {
    for (std::string_view comment : {"＃", "［註解＃"}) {
        if (!line.starts_with(comment)) continue;
        std::string_view rest = std::string_view(line).substr(comment.size());
        while (rest.starts_with(" ")) rest.remove_prefix(1);
        if (rest.starts_with(kUnreachedWords)) return true;
    }
    return false;
}

}  // namespace

std::set<int> reachedLines(const std::vector<std::string>& lines, const std::set<int>& ran) {
    std::set<int> reached = ran;
    for (const auto& [opener, end] : blockEnds(lines)) {
        if (ran.contains(static_cast<int>(opener) + 1)) reached.insert(static_cast<int>(end) + 1);
    }
    // Collected before the main pass because a jump may go forward. try_emplace keeps the first of
    // duplicate labels.
    std::map<std::string, int> firstLabel;
    for (size_t i = 0; i < lines.size(); ++i) {
        if (lines[i].starts_with(kLabel)) firstLabel.try_emplace(lines[i], static_cast<int>(i) + 1);
    }
    bool keyCheckRan = false;
    for (size_t i = 0; i < lines.size(); ++i) {
        const std::string& text = lines[i];
        const bool lineRan = ran.contains(static_cast<int>(i) + 1);
        if (lineRan && text.starts_with(kJump)) {
            // Swapping the jump prefix for the label prefix gives the key, so the rest of both
            // lines must match exactly.
            auto label = firstLabel.find(std::string(kLabel) + text.substr(kJump.size()));
            if (label != firstLabel.end()) reached.insert(label->second);
        }
        // A key check jumps past its section markers into the sections, and past its end line out.
        keyCheckRan = keyCheckRan || (lineRan && text.starts_with(kWait));
        bool marker = text == "［當［正確：" || text == "［當［錯誤：" || text == "［當［成功：" ||
                      text == "［當［失敗：";
        // Index i is line i + 1, so i + 2 is the line just after the marker.
        if (marker && ran.contains(static_cast<int>(i) + 2)) reached.insert(static_cast<int>(i) + 1);
        if (text == kKeyCheckEnd && keyCheckRan) reached.insert(static_cast<int>(i) + 1);
    }
    return reached;
}

std::set<int> markedUnreached(const std::vector<std::string>& lines) {
    std::set<int> marked;
    auto ends = blockEnds(lines);
    for (size_t i = 0; i < lines.size(); ++i) {
        if (!isMark(lines[i])) continue;
        marked.insert(static_cast<int>(i) + 1);
        if (i + 1 >= lines.size()) continue;
        size_t last = i + 1;
        if (auto end = ends.find(i + 1); end != ends.end()) last = end->second;
        for (size_t k = i + 1; k <= last; ++k) marked.insert(static_cast<int>(k) + 1);
    }
    return marked;
}

}  // namespace game::story
