#pragma once
#include <functional>
#include <string>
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

struct HeadlessStoryResult {
    std::vector<HeadlessStoryEvent> events;
    bool ended = false;
    int frames = 0;

    std::vector<std::string> talkTexts() const;
    std::vector<std::string> errors() const;
};

// Empties the global tables first, so every run starts from a new game.
HeadlessStoryResult runStoryHeadless(const HeadlessStoryOptions& options);

// One JSON object per event, and the final tables, as `story run` prints them.
std::string toJsonLine(const HeadlessStoryEvent& event);
std::string tablesJsonLine();

}  // namespace game
