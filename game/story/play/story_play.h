#pragma once
#include <glm/vec2.hpp>
#include <string>

namespace game {

struct StoryPlayOptions {
    std::string scriptName = "story";
    std::string text;
    glm::ivec2 size{1280, 720};
    // Off screen, at a fixed 1/60 s per frame, for pictures without a display.
    bool offscreen = false;
    int frames = -1;         // stop after this many frames; -1 runs until the window closes
    std::string screenshot;  // written after the last frame
    std::string dialogueTemplate = "templates/dialogue/big-dialogue.json";
    std::string backdrop = "sprites/backgrounds/dark-room.png";
};

// Opens the game window over a dark room and runs a story script in the real dialogue box, confirmed
// and chosen with the keyboard. 0 when it ran (and the screenshot, if asked, was written).
int playStory(const StoryPlayOptions& options);

}  // namespace game
