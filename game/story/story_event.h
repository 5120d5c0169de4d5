#pragma once
#include <string>
#include <vector>

namespace game {

// What a runner shows and does, for the headless story tool and for tests. The game itself does not
// need an observer.
struct StoryEvent {
    enum class Kind { Talk, Choice, Log, End };
    Kind kind = Kind::Talk;
    int line = 0;      // 1-based line of the script, for talk and choice
    std::string raw;   // the line as written (talk) or the question (choice)
    std::string text;  // what the player sees (talk), the story-log line (log)
    std::vector<std::string> options;
};

}  // namespace game
