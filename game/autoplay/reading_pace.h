#pragma once

namespace game {
class AVGSystem;
}

namespace game::autoplay {

// How fast the bot reads, in characters a second; 0 reads at once (tests), 8 is a human pace.
void setReadingSpeed(float charactersPerSecond);
float readingSpeed();

// The runner whose line is fully shown and waits for a confirm / whose choice waits; none otherwise.
AVGSystem* shownLine();
AVGSystem* openChoice();
// No story runner runs a script and no dialogue box is open.
bool storyIdle();

// The shown line (or the choice's texts) has been on screen long enough to be read at the reading
// speed, counted in game frames from the first frame it was asked about.
bool lineRead();
bool choiceRead();
// A line or choice is shown and only its reading time still holds the bot back.
bool onlyReading();

}  // namespace game::autoplay
