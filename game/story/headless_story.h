#pragma once
#include <functional>
#include <optional>
#include <string>
#include <unordered_set>
#include <utility>
#include <vector>

#include "game/story/story_event.h"

namespace hm {
class World;
}

namespace game {

class AVGSystem;

// A story script played on a real runner in a headless scene at a fixed frame delta. This is what
// `story run` does; tests use it directly.
struct HeadlessStoryOptions {
    std::string scriptName = "story";
    std::string text{};
    std::vector<int> choices{};  // picked one after another as choices open
    std::vector<std::pair<std::string, bool>> bools{};
    std::vector<std::pair<std::string, float>> floats{};
    std::vector<std::string> objects{};                  // empty scene objects of these names
    std::vector<std::pair<std::string, int>> presses{};  // key name, frame it goes down on
    int maxFrames = 10000;
    bool confirm = true;  // confirm every talk line as soon as the runner accepts it
    bool storyLog = false;
    double frameDelta = 1.0 / 60.0;
    // A scene to play the script in: a name from the build list, or a scene file (a path ending in
    // ".json"). Its objects load as in the game, and its own big runner plays the script; a scene
    // without one gets the runner a bare run makes. Empty: a bare scene.
    std::string scene{};
    // Starts the script for the scene's level character of this index (as a talk it began) instead of
    // for all players; -1: for all players. A scene without that player fails the run like a scene that
    // cannot be loaded.
    int player = -1;
    // Objects reported after the end (see WatchedObject).
    std::vector<std::string> watch{};
    // Adds the engine systems to the world before anything is made; without it only input is added.
    std::function<void(hm::World&)> installSystems{};
    // Runs once the scene is set up and before the script starts.
    std::function<void(hm::World&, AVGSystem&)> setup{};
    // Runs before every frame, after the automatic confirm and choice.
    std::function<void(hm::World&, AVGSystem&, int frame)> beforeFrame{};
};

struct HeadlessStoryEvent {
    int frame = 0;
    enum class Kind { Talk, Choice, Log, Error, End } kind = Kind::Talk;
    int line = 0;
    std::string raw, text;
    std::vector<std::string> options;
    std::string face;  // talk lines: "left:SPRITE" or "right:SPRITE" while a face shows, else empty
};

// What a watched object looked like after the run.
struct WatchedObject {
    std::string name;
    bool found = false;
    bool active = false;               // active in the hierarchy
    float position[3] = {0, 0, 0};     // world position
    float scale[3] = {1, 1, 1};        // local scale (facing mirrors its x)
    std::optional<std::string> state;  // the animator's current state on layer 0, if it has one
};

struct HeadlessStoryResult {
    std::vector<HeadlessStoryEvent> events;
    std::vector<WatchedObject> watched;
    bool ended = false;
    bool sceneFailed = false;  // the scene asked for could not be loaded (or lacks the player); nothing ran
    int frames = 0;

    std::vector<std::string> talkTexts() const;
    std::vector<std::string> errors() const;
};

// Empties the global tables first, so every run starts from a new game.
HeadlessStoryResult runStoryHeadless(const HeadlessStoryOptions& options);

// The names of every object of a scene once it has loaded as in the game (see HeadlessStoryOptions::
// scene); none when it cannot be loaded.
std::optional<std::unordered_set<std::string>> sceneObjectNames(
    const std::string& scene, const std::function<void(hm::World&)>& installSystems);

// One JSON object per event, and the final tables, as `story run` prints them.
std::string toJsonLine(const HeadlessStoryEvent& event);
std::string toJsonLine(const WatchedObject& object);
std::string tablesJsonLine();

}  // namespace game
