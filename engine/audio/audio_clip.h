#pragma once
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "engine/assets/assets.h"
#include "engine/core/type_registry.h"

namespace hm::audio {

// A decoded sound: 16-bit samples, interleaved when stereo. Plain data, so clips load and cache
// without an audio device; the audio system uploads each clip to the device on first play.
struct AudioClip {
    // The file name without folder and extension ("door-creak" for "sounds/door-creak.ogg").
    std::string name;
    std::string path;
    int channels = 1;
    int sampleRate = 48000;
    std::vector<int16_t> samples;

    int64_t frames() const { return channels > 0 ? static_cast<int64_t>(samples.size()) / channels : 0; }
    // Exact length in seconds.
    double length() const { return sampleRate > 0 ? static_cast<double>(frames()) / sampleRate : 0.0; }
};

using ClipRef = std::shared_ptr<const AudioClip>;

// Decodes WAV, Ogg Vorbis and the other formats libsndfile reads, mono or stereo. Anything else gives
// none and a log line.
std::shared_ptr<AudioClip> decodeClip(const std::string& path, const std::vector<uint8_t>& bytes);

}  // namespace hm::audio

namespace hm {

template <>
struct AssetLoader<audio::AudioClip> {
    static std::shared_ptr<audio::AudioClip> load(Assets& assets, const std::string& path);
};

// A clip field in a scene file is its resource path ("sounds/door.ogg"), or null for none. A missing
// clip is logged by the loader and leaves the field empty; the scene still loads.
template <>
struct FieldCodec<audio::ClipRef> {
    static bool read(const Json& j, audio::ClipRef& out, const RefResolver&, std::string& error);
};

}  // namespace hm
