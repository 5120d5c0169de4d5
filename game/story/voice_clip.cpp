/*
 * Turns the maker, chapter, script and key of a spoken line into a relative file path, and cuts
 * the quiet frames off both ends of a clip in place.
 */
#include "game/story/voice_clip.h"

#include <cstdlib>

namespace game {

std::string sanitizeVoicePart(std::string_view part) {
    std::string out;
    for (char c : part) {
        // Without the cast, bytes of UTF-8 text could be negative where char is signed and would
        // count as control characters.
        auto u = static_cast<unsigned char>(c);
        bool unsafe = u < 0x20 || c == '/' || c == '\\' || c == ':' || c == '*' || c == '?' || c == '"' ||
                      c == '<' || c == '>' || c == '|';
        out += unsafe ? '_' : c;
    }
    // A part of dots alone could name a directory, so ".." becomes "_.."; an empty part becomes
    // "_".
    if (out.empty() || out.find_first_not_of('.') == std::string::npos) out = "_" + out;
    return out;
}

std::filesystem::path voiceClipRelativePath(std::string_view maker, int chapter, std::string_view script,
                                            std::string_view key) {
    return std::filesystem::path("recordAudio") / sanitizeVoicePart(maker) / std::to_string(chapter) /
           sanitizeVoicePart(script) / (sanitizeVoicePart(key) + ".wav");
}

void trimSilence(hm::audio::AudioClip& clip, float threshold) {
    const int channels = std::max(1, clip.channels);
    const int limit = static_cast<int>(threshold * 32767.0f);
    auto loud = [&](int64_t frame) {
        for (int c = 0; c < channels; ++c) {
            if (std::abs(static_cast<int>(clip.samples[static_cast<size_t>(frame * channels + c)])) >= limit)
                return true;
        }
        return false;
    };
    // Frames first to last - 1 are kept; a clip with no loud frame ends up empty.
    int64_t first = 0, last = clip.frames();
    while (first < last && !loud(first)) ++first;
    while (last > first && !loud(last - 1)) --last;
    // The tail goes first, because erasing the front would shift the samples that last counts
    // from.
    clip.samples.erase(clip.samples.begin() + static_cast<long>(last * channels), clip.samples.end());
    clip.samples.erase(clip.samples.begin(), clip.samples.begin() + static_cast<long>(first * channels));
}

}  // namespace game
