#include "game/story/explore/story_explorer.h"

#include <algorithm>
#include <map>
#include <nlohmann/json.hpp>
#include <optional>
#include <set>

#include "engine/core/world.h"
#include "engine/input/buttons.h"
#include "engine/input/input.h"
#include "game/foundation/input/action_bindings.h"
#include "game/persistence/data_center.h"
#include "game/story/avg_system.h"
#include "game/story/dialogue_input.h"
#include "game/story/explore/line_reach.h"
#include "game/story/headless_story.h"
#include "game/story/script/story_text.h"

namespace game {

namespace {

constexpr std::string_view kChoiceKey = "系統-選擇";
constexpr std::string_view kWaitKey = "［等待［";
constexpr const char* kKeyAnswers[] = {"right key", "wrong key", "no key"};

// The decisions of one path: those replayed from the path it branched from, then new ones. Each new
// fork plays its first way and leaves the others to later paths while paths are left; when none are
// left the path is cut there.
class Decisions {
  public:
    Decisions(std::vector<int> prefix, std::vector<std::vector<int>>& pending, int& pathsLeft)
        : taken_(std::move(prefix)), pending_(pending), pathsLeft_(pathsLeft) {}

    std::optional<int> decide(int ways) {
        if (next_ < taken_.size()) return taken_[next_++];
        if (ways > 1) {
            if (pathsLeft_ < ways - 1) return std::nullopt;
            // Last way first onto the stack, so the second way is played next: paths in reading order.
            for (int way = ways - 1; way >= 1; --way) {
                std::vector<int> branch = taken_;
                branch.push_back(way);
                pending_.push_back(std::move(branch));
            }
            pathsLeft_ -= ways - 1;
        }
        taken_.push_back(0);
        ++next_;
        return 0;
    }

  private:
    std::vector<int> taken_;
    size_t next_ = 0;
    std::vector<std::vector<int>>& pending_;
    int& pathsLeft_;
};

// What the script itself has decided on one path: switches it turned on or off, numbers it set from
// values it knows, and the pick of a choice it offered. Anything else comes from earlier play or the
// scene, so a condition on it takes both ways.
class ScriptKnowledge {
  public:
    void noteChoice() { choiceMade_ = true; }
    void noteSwitch(const std::string& key) { switches_.insert(key); }
    void noteNumber(const std::string& key) { numbers_.insert(key); }

    void noteLine(const std::string& line) {
        for (std::string_view command : {"［開啟［", "［關閉［"}) {
            if (line.starts_with(command)) switches_.insert(line.substr(command.size()));
        }
        constexpr std::string_view kNumber = "［數值［";
        if (!line.starts_with(kNumber)) return;
        auto parts = story::splitAt(std::string_view(line).substr(kNumber.size()), story::kBracket);
        if (parts.size() < 3) return;
        // Setting from a known value makes a number known; adding to one the script never set does not.
        bool known = knows(parts[2]) && (parts[1] == "設定" || numbers_.contains(parts[0]));
        if (known) {
            numbers_.insert(parts[0]);
        } else {
            numbers_.erase(parts[0]);
        }
    }

    bool decides(const std::vector<std::string>& parts) const {
        const std::string& kind = parts[0];
        if (kind == "開關") return parts.size() < 2 || switches_.contains(parts[1]);
        if (kind == "數值") return parts.size() < 4 || (knows(parts[1]) && knows(parts[3]));
        if (kind == "選擇") return choiceMade_;
        return false;
    }

  private:
    bool knows(const std::string& operand) const {
        if (story::parseStoryNumber(operand)) return true;
        if (operand == kChoiceKey) return choiceMade_;
        return numbers_.contains(operand);
    }

    std::set<std::string> switches_, numbers_;
    bool choiceMade_ = false;
};

// Whether a condition the explorer decides is still worth evaluating for the error the game would log:
// a number condition evaluated on numbers from earlier play would only say they are missing, and
// "玩家1觸發" that nobody started the script.
bool reportsItsOwnErrors(const std::vector<std::string>& parts) {
    const std::string& kind = parts[0];
    if (kind == "玩家1觸發" || kind == "玩家2觸發") return false;
    if (kind == "數值") {
        bool known = parts.size() >= 4 && (parts[2] == "等於" || parts[2] == "大於" || parts[2] == "小於" ||
                                           parts[2] == "大於等於" || parts[2] == "小於等於");
        return !known;
    }
    return true;
}

// The condition as authors wrote it, without the last part that says which way it reads: the same
// fact tested twice gets the same assumption.
std::string conditionText(const std::vector<std::string>& parts) {
    size_t count = parts.size();
    if (count > 1) {
        for (std::string_view way : {"開啟：", "關閉：", "成立：", "不成立："}) {
            if (parts.back() == way) --count;
        }
    }
    std::string text;
    for (size_t i = 0; i < count; ++i) {
        if (i > 0) text += story::kBracket;
        text += parts[i];
    }
    return text;
}

// A key check line: "［等待［KEY［SECONDS" (timed) or "［等待［KEY［直接判定：" (untimed). A plain wait for
// one key has no sections.
struct KeyWait {
    std::string entry;
    bool check = false;
    bool timed = false;
};

std::optional<KeyWait> keyWaitOf(const std::string& line) {
    if (!line.starts_with(kWaitKey)) return std::nullopt;
    auto parts = story::splitAt(line, story::kBracket);
    if (parts.size() < 3) return std::nullopt;
    KeyWait wait{DialogueKeys::entryFor(parts[2]), parts.size() >= 4,
                 parts.size() >= 4 && parts[3] != "直接判定："};
    if (wait.entry.empty()) return std::nullopt;
    return wait;
}

// The bindings a key check reads: either player's keys for the action its entry names.
std::vector<std::string> keysOf(const std::string& entry) {
    std::vector<std::string> keys;
    auto action = actionByName(entry);
    for (int player = 0; action && player < kBindingPlayers; ++player) {
        for (const Binding& binding : ActionBindings::current().get(player, Screen::Play, *action)) {
            if (binding.kind == Binding::Kind::Button) keys.push_back(binding.name);
        }
    }
    return keys;
}

// The first key bound to the entry's action, or none.
std::string keyFor(const std::string& entry) {
    auto keys = keysOf(entry);
    return keys.empty() ? std::string() : keys.front();
}

// A key that the entry's action is not bound to.
std::string otherKeyThan(const std::string& entry) {
    auto keys = keysOf(entry);
    for (const char* key : {"x", "z", "q", "0"}) {
        if (std::find(keys.begin(), keys.end(), key) == keys.end()) return key;
    }
    return "f12";
}

class PathRun {
  public:
    PathRun(const ExploreOptions& options, Decisions& decisions, std::set<int>& ran)
        : options_(options), decisions_(decisions), ran_(ran) {}

    ExplorePath play() {
        HeadlessStoryOptions run;
        run.scriptName = options_.scriptName;
        run.text = options_.text;
        run.maxFrames = options_.maxFrames;
        run.scene = options_.scene;
        run.installSystems = options_.installSystems;
        run.setup = [this](hm::World& world, AVGSystem& runner) {
            // The delay guards players against confirming twice; paths need not wait for it.
            runner.spaceTimer.need = 0;
            runner.lineObserver = [this, &runner](int index) { onLine(runner, index); };
            runner.conditionHook = [this, &runner](const std::vector<std::string>& parts,
                                                   const std::function<bool()>& evaluate) {
                return onCondition(runner, parts, evaluate);
            };
            if (options_.setup) options_.setup(world, runner);
        };
        run.beforeFrame = [this](hm::World& world, AVGSystem& runner, int) { beforeFrame(world, runner); };
        HeadlessStoryResult result = runStoryHeadless(run);
        sceneFailed_ = result.sceneFailed;
        path_.errors = result.errors();
        path_.end = cut_           ? ExplorePath::End::Cut
                    : result.ended ? ExplorePath::End::Ended
                                   : ExplorePath::End::Stuck;
        return std::move(path_);
    }

    bool sceneFailed() const { return sceneFailed_; }

  private:
    void cut(AVGSystem& runner) {
        cut_ = true;
        runner.End();
    }

    void onLine(AVGSystem& runner, int index) {
        if (cut_) return;
        ran_.insert(index + 1);
        const std::string& line = runner.linez[static_cast<size_t>(index)];
        knowledge_.noteLine(line);
        if (auto wait = keyWaitOf(line)) keyWait_ = wait;
    }

    bool onCondition(AVGSystem& runner, const std::vector<std::string>& parts,
                     const std::function<bool()>& evaluate) {
        if (cut_) return false;
        if (knowledge_.decides(parts)) return evaluate();
        // A condition the game would refuse reports its error here too (and takes neither way).
        if (reportsItsOwnErrors(parts)) evaluate();
        std::string text = conditionText(parts);
        if (auto known = assumed_.find(text); known != assumed_.end()) return known->second;
        auto way = decisions_.decide(2);
        if (!way) {
            cut(runner);
            return false;
        }
        bool holds = *way == 0;
        assumed_[text] = holds;
        path_.assumptions.emplace_back(text, holds);
        assumeFacts(parts, holds);
        return holds;
    }

    // What an assumption says about the tables goes into them, so later lines read the same: a switch
    // takes the assumed value, a number assumed equal to a value takes it, and so does the choice.
    void assumeFacts(const std::vector<std::string>& parts, bool holds) {
        const std::string& kind = parts[0];
        if (kind == "開關" && parts.size() >= 2) {
            DataCenter::setOrAddValueForBoolTable(parts[1], holds);
            knowledge_.noteSwitch(parts[1]);
        }
        if (!holds) return;
        if (kind == "數值" && parts.size() >= 4 && parts[2] == "等於") {
            for (auto [key, value] : {std::pair(parts[1], parts[3]), std::pair(parts[3], parts[1])}) {
                auto number = story::parseStoryNumber(value);
                if (!number || story::parseStoryNumber(key) || key == kChoiceKey) continue;
                DataCenter::setOrAddValueForFloatTable(key, *number);
                knowledge_.noteNumber(key);
            }
        }
        if (kind == "選擇" && parts.size() >= 2) {
            if (auto number = story::parseStoryNumber(parts[1])) {
                DataCenter::setOrAddValueForFloatTable(kChoiceKey, *number);
                knowledge_.noteChoice();
            }
        }
    }

    void beforeFrame(hm::World& world, AVGSystem& runner) {
        auto* input = world.system<hm::input::Input>();
        if (!released_.empty() && input) {
            if (auto button = hm::input::buttonIndex(released_)) input->release(*button);
            released_.clear();
        }
        if (cut_ || !runner.inProgress()) return;
        if (keyWait_) {
            KeyWait wait = *keyWait_;
            keyWait_.reset();
            std::string key = keyFor(wait.entry);
            if (wait.check) {
                auto way = decisions_.decide(wait.timed ? 3 : 2);
                if (!way) return cut(runner);
                path_.keyChecks.emplace_back(kKeyAnswers[*way]);
                key = *way == 0 ? key : *way == 1 ? otherKeyThan(wait.entry) : "";
            }
            press(input, key);
        }
        if (runner.chooseState && DataCenter::getOrAdd0FromFloatTable(kChoiceKey) <= 0) {
            int options =
                std::clamp(static_cast<int>(runner.originChoose.size()), 1, runner.choiceBoxCount());
            auto way = decisions_.decide(options);
            if (!way) return cut(runner);
            runner.choose2(*way + 1);
            path_.choices.push_back(*way + 1);
            knowledge_.noteChoice();
        }
    }

    void press(hm::input::Input* input, const std::string& key) {
        auto button = key.empty() ? std::nullopt : hm::input::buttonIndex(key);
        if (!input || !button) return;
        input->press(*button);
        released_ = key;
    }

    const ExploreOptions& options_;
    Decisions& decisions_;
    std::set<int>& ran_;
    ExplorePath path_;
    std::map<std::string, bool> assumed_;
    ScriptKnowledge knowledge_;
    std::optional<KeyWait> keyWait_;
    std::string released_;
    bool cut_ = false;
    bool sceneFailed_ = false;
};

const char* endName(ExplorePath::End end) {
    switch (end) {
        case ExplorePath::End::Ended:
            return "ended";
        case ExplorePath::End::Stuck:
            return "stuck";
        case ExplorePath::End::Cut:
            return "cut";
    }
    return "stuck";
}

}  // namespace

bool ExploreResult::everyPathEnded() const {
    for (const auto& path : paths) {
        if (path.end != ExplorePath::End::Ended) return false;
    }
    return true;
}

ExploreResult exploreStory(const ExploreOptions& options) {
    ExploreResult result;
    std::set<int> ran;
    std::vector<std::vector<int>> pending{{}};
    int pathsLeft = std::max(options.maxPaths, 1) - 1;
    while (!pending.empty()) {
        Decisions decisions(std::move(pending.back()), pending, pathsLeft);
        pending.pop_back();
        PathRun run(options, decisions, ran);
        result.paths.push_back(run.play());
        if (run.sceneFailed()) {
            result.sceneFailed = true;
            result.paths.clear();
            return result;
        }
    }

    const std::vector<std::string> lines = story::splitStoryLines(options.text, true);
    std::set<int> reached = story::reachedLines(lines, ran);
    std::set<int> marked = story::markedUnreached(lines);
    result.reached.assign(reached.begin(), reached.end());
    for (int line = 1; line <= static_cast<int>(lines.size()); ++line) {
        if (!reached.contains(line) && !marked.contains(line)) result.unreached.push_back(line);
    }
    return result;
}

std::string toJson(const ExploreResult& result) {
    nlohmann::ordered_json j;
    j["paths"] = nlohmann::ordered_json::array();
    for (const auto& path : result.paths) {
        nlohmann::ordered_json p;
        p["choices"] = path.choices;
        p["assumptions"] = nlohmann::ordered_json::object();
        for (const auto& [condition, holds] : path.assumptions) p["assumptions"][condition] = holds;
        if (!path.keyChecks.empty()) p["keyChecks"] = path.keyChecks;
        p["end"] = endName(path.end);
        p["errors"] = path.errors;
        j["paths"].push_back(std::move(p));
    }
    j["reached"] = result.reached;
    j["unreached"] = result.unreached;
    return j.dump(-1, ' ', false, nlohmann::json::error_handler_t::replace);
}

}  // namespace game
