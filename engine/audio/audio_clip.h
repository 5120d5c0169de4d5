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
//
// A long clip (music, ambience: over kStreamAfterSeconds) streams instead: it keeps its encoded bytes,
// `samples` holds only its first kStreamHeadSeconds (decoded when it loads, so a play from the start
// begins at once), and the rest is decoded in chunks on the audio thread while it plays.
struct AudioClip {
    static constexpr double kStreamAfterSeconds = 8.0;
    static constexpr double kStreamHeadSeconds = 1.0;

    // The file name without folder and extension ("door-creak" for "sounds/door-creak.ogg").
    std::string name;
    std::string path;
    int channels = 1;
    int sampleRate = 48000;
    std::vector<int16_t> samples;
    // Streamed clips only: the file's bytes and its length in sample frames.
    std::shared_ptr<const std::vector<uint8_t>> encoded;
    int64_t streamFrames = 0;

    bool streamed() const { return encoded != nullptr; }
    int64_t headFrames() const { return channels > 0 ? static_cast<int64_t>(samples.size()) / channels : 0; }
    int64_t frames() const { return streamed() ? streamFrames : headFrames(); }
    // Exact length in seconds.
    double length() const { return sampleRate > 0 ? static_cast<double>(frames()) / sampleRate : 0.0; }
};

using ClipRef = std::shared_ptr<const AudioClip>;

// Decodes WAV, Ogg Vorbis and the other formats libsndfile reads, mono or stereo; a long clip only as
// far as its head (it streams). Anything else gives none and a log line, or with `error` given, the
// reason there and no log line (for loading threads).
std::shared_ptr<AudioClip> decodeClip(const std::string& path, const std::vector<uint8_t>& bytes,
                                      std::string* error = nullptr);
std::shared_ptr<AudioClip> decodeClip(const std::string& path, std::vector<uint8_t>&& bytes,
                                      std::string* error = nullptr);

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
