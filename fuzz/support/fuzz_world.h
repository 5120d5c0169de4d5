#pragma once
#include "engine/core/world.h"

namespace hm::fuzz {

// The world an input is played in: every engine system the game installs, headless (the recording
// render device and the loopback audio device), on a manual clock, deterministic as the game's headless
// runs are, with the game's build list.
// Opening the audio device takes longer than most inputs, so one world serves many inputs: before
// each, every scene of the one before is unloaded and the objects that survive scene changes are
// destroyed, and a fresh world replaces it every few hundred inputs.
World& worldForNextInput();

// Frames at the game's headless delta of 1/60 s, and as many more (a few at most) as it takes for every
// background scene load to have been read.
void step(int frames = 1);

}  // namespace hm::fuzz
