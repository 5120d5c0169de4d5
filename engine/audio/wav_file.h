#pragma once
#include <filesystem>
#include <memory>
#include <string>

#include "engine/audio/audio_clip.h"

namespace hm::audio {

// 16-bit PCM WAV bytes of a clip.
std::string encodeWav(const AudioClip& clip);
// Writes the clip as a WAV file, atomically; false with a log line on failure.
bool saveWav(const AudioClip& clip, const std::filesystem::path& file);
// A sound file outside the packaged content (recorded voice clips); none with a log line when it is
// missing or cannot be decoded.
std::shared_ptr<AudioClip> loadClipFile(const std::filesystem::path& file);

}  // namespace hm::audio
