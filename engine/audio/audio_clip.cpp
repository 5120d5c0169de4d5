#include "engine/audio/audio_clip.h"

#include <sndfile.h>

#include <cstring>
#include <filesystem>

#include "engine/core/log.h"

namespace hm::audio {
namespace {

// libsndfile reads through these callbacks from the bytes the resource layer gave us.
struct Memory {
    const std::vector<uint8_t>* bytes;
    sf_count_t at = 0;
};

sf_count_t memLength(void* user) {
    return static_cast<sf_count_t>(static_cast<Memory*>(user)->bytes->size());
}

sf_count_t memSeek(sf_count_t offset, int whence, void* user) {
    auto* m = static_cast<Memory*>(user);
    sf_count_t size = static_cast<sf_count_t>(m->bytes->size());
    sf_count_t base = whence == SEEK_CUR ? m->at : whence == SEEK_END ? size : 0;
    sf_count_t target = base + offset;
    if (target < 0 || target > size) return -1;
    m->at = target;
    return m->at;
}

sf_count_t memRead(void* out, sf_count_t count, void* user) {
    auto* m = static_cast<Memory*>(user);
    sf_count_t left = static_cast<sf_count_t>(m->bytes->size()) - m->at;
    sf_count_t n = count < left ? count : left;
    if (n <= 0) return 0;
    std::memcpy(out, m->bytes->data() + m->at, static_cast<size_t>(n));
    m->at += n;
    return n;
}

sf_count_t memWrite(const void*, sf_count_t, void*) {
    return 0;
}
sf_count_t memTell(void* user) {
    return static_cast<Memory*>(user)->at;
}

}  // namespace

std::shared_ptr<AudioClip> decodeClip(const std::string& path, const std::vector<uint8_t>& bytes) {
    Memory memory{&bytes};
    SF_VIRTUAL_IO io{memLength, memSeek, memRead, memWrite, memTell};
    SF_INFO info{};
    SNDFILE* file = sf_open_virtual(&io, SFM_READ, &info, &memory);
    if (!file) {
        log::error("Audio clip \"" + path + "\" cannot be decoded: " + sf_strerror(nullptr));
        return nullptr;
    }
    auto clip = std::make_shared<AudioClip>();
    clip->path = path;
    clip->name = std::filesystem::path(path).stem().string();
    clip->channels = info.channels;
    clip->sampleRate = info.samplerate;
    bool ok = (info.channels == 1 || info.channels == 2) && info.samplerate > 0 && info.frames >= 0;
    if (ok) {
        clip->samples.resize(static_cast<size_t>(info.frames) * static_cast<size_t>(info.channels));
        sf_count_t read = sf_readf_short(file, clip->samples.data(), info.frames);
        clip->samples.resize(static_cast<size_t>(read) * static_cast<size_t>(info.channels));
    }
    sf_close(file);
    if (!ok) {
        log::error("Audio clip \"" + path + "\" has " + std::to_string(info.channels) +
                   " channels; only mono and stereo are played");
        return nullptr;
    }
    return clip;
}

}  // namespace hm::audio

namespace hm {

std::shared_ptr<audio::AudioClip> AssetLoader<audio::AudioClip>::load(Assets& assets,
                                                                      const std::string& path) {
    auto bytes = assets.readBytes(path);
    if (!bytes) return nullptr;  // readBytes logged the miss
    return audio::decodeClip(path, *bytes);
}

bool FieldCodec<audio::ClipRef>::read(const Json& j, audio::ClipRef& out, const RefResolver&,
                                      std::string& error) {
    if (j.is_null()) return out = nullptr, true;
    if (!j.is_string()) return error = "expected the resource path of an audio clip", false;
    std::string path = j.get<std::string>();
    out = path.empty() ? nullptr : Assets::main().load<audio::AudioClip>(path);
    return true;
}

}  // namespace hm
