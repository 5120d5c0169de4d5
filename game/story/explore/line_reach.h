#pragma once
#include <set>
#include <string>
#include <vector>

namespace game::story {

// A comment "＃不會到達" (or "［註解＃不會到達", a reason may follow) tells the explorer that a line is
// left unreached on purpose. It covers the line after it, and when that line opens a "［如果［" block,
// the whole block through its "［如果結束":
//     ＃不會到達：只有舊版的存檔才有這個開關
//     ［如果［開關［舊版-拿到鑰匙
//     ...
//     ［如果結束

// Lines the runner passes without running them, counted as reached with what leads to them: the
// "［如果結束" of a block whose condition ran (a skipped block ends there), a "［標記［" that a jump
// which ran goes to, a key check's section marker when its section ran, and its "［等待按鍵結束" once a
// key check before it ran. `ran` and the answer hold 1-based line numbers.
std::set<int> reachedLines(const std::vector<std::string>& lines, const std::set<int>& ran);

// The 1-based line numbers covered by unreached marks, the marks included.
std::set<int> markedUnreached(const std::vector<std::string>& lines);

}  // namespace game::story
