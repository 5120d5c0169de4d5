#pragma once
#include <string>

#include "engine/audio/audio_clip.h"

namespace game {

// A clip by resource path under assets/. The path may leave out the extension
// ("audio/sfx/door-creak"): ".ogg" and then ".wav" are tried. A missing clip is none and a log line.
hm::audio::ClipRef loadClip(const std::string& path);

}  // namespace game
