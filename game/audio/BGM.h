#pragma once
#include <string>

#include "engine/core/game_object.h"
#include "game/audio/audio_control.h"

namespace game {

// The cross-scene music: one looping one-shot object named "BGM", carried across scene changes, whose
// AudioControl ramps it up, down, and over to the next clip.
struct BGM {
    static constexpr const char* kObjectName = "BGM";

    // Ramps over to the music at resource path `name`: down and then up with the new clip when music is
    // playing, up from silence when none is. An empty name does nothing; a missing clip is logged and
    // leaves the music as it is. Answers the control, or none.
    static AudioControl* Play(const std::string& name);
    // Puts the music in at once (no ramp down first) and ramps it up.
    static AudioControl* StrongPlay(const std::string& name);
    // Ramps the music down to silence with nothing to follow.
    static void FadeOut();

    // The active "BGM" object, or none.
    static hm::GameObject* BGMObject();
    // The music has played its clip to the end (never while it loops); false without music.
    static bool IsAlready();
    // The ramp state; StayDown without music.
    static AudioControl::State nowState();

  private:
    static AudioControl* create(const hm::audio::ClipRef& clip);
    // Play (ramp down, then swap) or, atOnce, StrongPlay (swap now, ramp up).
    static AudioControl* request(const std::string& name, bool atOnce);
};

}  // namespace game
