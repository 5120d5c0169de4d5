#pragma once
#include <functional>
#include <string>
#include <utility>
#include <vector>

namespace hm {
class World;
}

namespace game {

class AVGSystem;

// Plays a story script headless along every way it can go: at each choice every option, at each key
// check every way the player can answer, and at each condition whose value the script has not set
// itself both outcomes, with the assumption recorded. What `story explore` does (docs/story-tool.md).
struct ExploreOptions {
    std::string scriptName = "story";
    std::string text;
    // Paths to play at most; a path that reaches a fork when no paths are left stops there ("cut").
    int maxPaths = 256;
    // Frames a path may take (ten minutes of game time); a path still running then is "stuck".
    int maxFrames = 36000;
    // The scene each path plays in, as `story run --scene` takes it; empty: a bare scene.
    std::string scene{};
    // Adds the engine systems to each path's world (see HeadlessStoryOptions).
    std::function<void(hm::World&)> installSystems{};
    // Runs once each path's scene is set up, before its script starts.
    std::function<void(hm::World&, AVGSystem&)> setup{};
};

struct ExplorePath {
    enum class End { Ended, Stuck, Cut };
    std::vector<int> choices;                               // the option picked at each choice, from 1
    std::vector<std::pair<std::string, bool>> assumptions;  // condition, assumed outcome, in order
    std::vector<std::string> keyChecks;                     // the answer at each key check
    End end = End::Ended;
    std::vector<std::string> errors;
};

struct ExploreResult {
    bool sceneFailed = false;  // the scene asked for could not be loaded; nothing ran
    std::vector<ExplorePath> paths;
    std::vector<int> reached;    // 1-based script lines some path reached
    std::vector<int> unreached;  // the others, less those marked as unreached on purpose
    bool everyPathEnded() const;
};

ExploreResult exploreStory(const ExploreOptions& options);

// {"paths":[{"choices":[..],"assumptions":{..},"end":"ended"|"stuck"|"cut","errors":[..]}],
//  "reached":[..],"unreached":[..]} on one line; key check answers appear as "keyChecks" when there are any.
std::string toJson(const ExploreResult& result);

}  // namespace game
