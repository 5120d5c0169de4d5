/*
 * Sorts script lines into commands, empty lines and talk by testing each line against the keywords
 * until one matches. The test order is worked out once, on first use, and holds indexes into
 * keywordTable(), so a result's `keyword` refers to the table and not to the test order. Lines are
 * classified independently, with no state carried from one to the next.
 */
#include "game/story/script/classify.h"

#include <algorithm>

#include "game/story/script/keywords.h"
#include "game/story/script/pattern_commands.h"

namespace game::story {

namespace {
// The table's order with every longer keyword moved just before the keyword that is its prefix, so
// that "［獲得物品［玩家1［" wins over "［獲得物品［" and "［還原狀態機Clip" over "［還原".
std::vector<int> buildTestOrder() {
    auto table = keywordTable();
    std::vector<int> order;
    std::vector<bool> placed(table.size(), false);
    for (size_t i = 0; i < table.size(); ++i) {
        // Already moved ahead of a shorter keyword; adding it again would test it twice.
        if (placed[i]) continue;
        if (table[i].kind == KeywordKind::Prefix) {
            std::vector<int> longer;
            for (size_t j = 0; j < table.size(); ++j) {
                if (j == i || placed[j] || table[j].kind != KeywordKind::Prefix) continue;
                // The strict size test leaves out keywords with equal text, which keep their own
                // place in the table's order.
                if (table[j].text.size() > table[i].text.size() && table[j].text.starts_with(table[i].text)) {
                    longer.push_back(static_cast<int>(j));
                }
            }
            // Longest first settles nested prefixes: A, AB and ABC are tested as ABC, AB, A. Equal
            // lengths keep the table's order.
            std::stable_sort(longer.begin(), longer.end(),
                             [&](int a, int b) { return table[a].text.size() > table[b].text.size(); });
            for (int j : longer) {
                order.push_back(j);
                placed[j] = true;
            }
        }
        order.push_back(static_cast<int>(i));
        placed[i] = true;
    }
    return order;
}

const std::vector<int>& testOrder() {
    static const std::vector<int> order = buildTestOrder();
    return order;
}
}  // namespace

LineInfo classifyLine(std::string_view line) {
    auto table = keywordTable();
    LineInfo info;
    for (int index : testOrder()) {
        const Keyword& k = table[index];
        switch (k.kind) {
            case KeywordKind::Prefix:
                // `continue` goes on to the next keyword, while `break` leaves the switch with a
                // match.
                if (!line.starts_with(k.text)) continue;
                // The offset counts bytes, not characters: "［標記［" is four characters of three
                // UTF-8 bytes, so its argument starts at 12.
                info.argOffset = k.text.size();
                break;
            case KeywordKind::Facing: {
                auto m = matchFacing(line);
                if (!m) continue;
                info.go = std::move(m->go);
                info.lr = std::move(m->lr);
                break;
            }
            case KeywordKind::Flip: {
                auto m = matchFlip(line);
                if (!m) continue;
                info.go = std::move(m->go);
                break;
            }
        }
        info.kind = LineKind::Command;
        info.keyword = index;
        return info;
    }
    // Reached when no keyword matched. Empty means zero bytes, so a line holding just a space is
    // Talk.
    info.kind = line.empty() ? LineKind::Empty : LineKind::Talk;
    return info;
}

std::vector<LineInfo> classifyLines(const std::vector<std::string>& lines) {
    std::vector<LineInfo> out;
    out.reserve(lines.size());
    for (const std::string& line : lines) out.push_back(classifyLine(line));
    return out;
}

}  // namespace game::story
