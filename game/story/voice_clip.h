#pragma once
#include <filesystem>
#include <string>
#include <string_view>

#include "engine/audio/audio_clip.h"

namespace game {

// The developer voice modes keep one clip per talk line under the data folder:
// recordAudio/<maker>/<chapter>/<script>/<key>.wav. Every part is made a plain file name first, so a
// maker name or key from the command line or a script cannot leave that folder.
std::string sanitizeVoicePart(std::string_view part);
std::filesystem::path voiceClipRelativePath(std::string_view maker, int chapter, std::string_view script,
                                            std::string_view key);

// The clip without the quiet at both ends (samples below `threshold` of full scale).
void trimSilence(hm::audio::AudioClip& clip, float threshold = 0.05f);

}  // namespace game
