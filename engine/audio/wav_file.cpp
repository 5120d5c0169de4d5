/*
 * Turns clips into WAV bytes and files, and reads sound files back into clips. encodeWav() builds
 * the whole file in memory, a 44-byte header followed by the samples, and saveWav() hands that to
 * the atomic writer. Loading reads all bytes before decodeClip() sees them.
 */
#include "engine/audio/wav_file.h"

#include <cstdint>
#include <vector>

#include "engine/assets/whole_file.h"
#include "engine/core/log.h"
#include "engine/platform/atomic_file.h"

namespace hm::audio {
namespace {

// Lowest byte first, as WAV requires on any host: 44100 is 0xAC44 and becomes 44 AC 00 00.
void put32(std::string& out, uint32_t v) {
    for (int i = 0; i < 4; ++i) out.push_back(static_cast<char>((v >> (8 * i)) & 0xff));
}

void put16(std::string& out, uint16_t v) {
    out.push_back(static_cast<char>(v & 0xff));
    out.push_back(static_cast<char>(v >> 8));
}

}  // namespace

std::string encodeWav(const AudioClip& clip) {
    auto channels = static_cast<uint16_t>(clip.channels);
    auto rate = static_cast<uint32_t>(clip.sampleRate);
    auto dataBytes = static_cast<uint32_t>(clip.samples.size() * sizeof(int16_t));
    std::string out;
    out.reserve(44 + dataBytes);
    out += "RIFF";
    // The RIFF size leaves out its own 8 bytes of tag and size, hence 36 and not 44.
    put32(out, 36 + dataBytes);
    out += "WAVEfmt ";
    put32(out, 16);
    put16(out, 1);  // PCM
    put16(out, channels);
    put32(out, rate);
    // Bytes per second, then bytes per frame: 48000 Hz stereo gives 192000 and 4.
    put32(out, rate * channels * 2);
    put16(out, static_cast<uint16_t>(channels * 2));
    put16(out, 16);
    out += "data";
    put32(out, dataBytes);
    // The cast keeps the bit pattern of negative samples: -2 becomes 0xFFFE, written FE FF.
    for (int16_t s : clip.samples) put16(out, static_cast<uint16_t>(s));
    return out;
}

bool saveWav(const AudioClip& clip, const std::filesystem::path& file) {
    std::string error;
    if (platform::writeFileAtomically(file, encodeWav(clip), &error)) return true;
    log::error("Sound file " + file.string() + " cannot be written: " + error);
    return false;
}

std::shared_ptr<AudioClip> loadClipFile(const std::filesystem::path& file) {
    WholeFile read = readWholeFile(file);
    if (!read.bytes) {
        log::error("Sound file " + file.string() + " cannot be read: " + read.why);
        return nullptr;
    }
    return decodeClip(file.string(), *read.bytes);
}

}  // namespace hm::audio
