/*
 * Decodes sound files through libsndfile into AudioClip and connects that to the asset cache, the
 * loading threads and the clip fields of scenes. Short clips are decoded whole, while long ones
 * keep their encoded bytes and a decoded head. The loader used by Assets::load() logs failures;
 * the one used for preparing stays quiet, because a failed prepare leaves the path to be loaded,
 * and reported, later.
 */
#include "engine/audio/audio_clip.h"

#include <algorithm>
#include <filesystem>

#include "engine/audio/memory_file.h"
#include "engine/core/log.h"

namespace hm::audio {
namespace {

// `bytes` is what gets decoded; `owned`, when given, must hold that same vector, so that a
// streamed clip can keep it without copying. A null `owned` makes a streamed clip copy the bytes.
std::shared_ptr<AudioClip> decode(const std::string& path, std::shared_ptr<std::vector<uint8_t>> owned,
                                  const std::vector<uint8_t>& bytes, std::string* error) {
    auto fail = [&](std::string why) -> std::shared_ptr<AudioClip> {
        if (error)
            *error = std::move(why);
        else
            log::error(why);
        return nullptr;
    };
    MemoryFile file(bytes);
    if (!file.file()) return fail("Audio clip \"" + path + "\" cannot be decoded: " + file.error());
    const SF_INFO& info = file.info();
    if (info.channels != 1 && info.channels != 2) {
        return fail("Audio clip \"" + path + "\" has " + std::to_string(info.channels) +
                    " channels; only mono and stereo are played");
    }
    if (info.samplerate <= 0 || info.frames < 0) return fail("Audio clip \"" + path + "\" has no length");
    auto clip = std::make_shared<AudioClip>();
    clip->path = path;
    clip->name = std::filesystem::path(path).stem().string();
    clip->channels = info.channels;
    clip->sampleRate = info.samplerate;
    sf_count_t wanted = info.frames;
    // At 48000 Hz the limit is 8 * 48000 = 384000 frames. A clip of exactly that length is decoded
    // whole; one frame more makes it stream, with a head of 48000 frames.
    if (static_cast<double>(info.frames) > AudioClip::kStreamAfterSeconds * info.samplerate) {
        // `file` was opened on these bytes and is still to be read. Moving the pointer leaves the
        // vector where it is, and the clip now keeps it alive.
        clip->encoded = owned ? std::move(owned) : std::make_shared<std::vector<uint8_t>>(bytes);
        clip->streamFrames = info.frames;
        wanted = static_cast<sf_count_t>(AudioClip::kStreamHeadSeconds * info.samplerate);
    }
    // Samples are counted per channel: 48000 stereo frames need 96000 values.
    clip->samples.resize(static_cast<size_t>(wanted) * static_cast<size_t>(info.channels));
    sf_count_t read = sf_readf_short(file.file(), clip->samples.data(), wanted);
    // Fewer frames may decode than the file announces; the rest is cut off so that no silence is
    // added, and a negative count is taken as zero.
    clip->samples.resize(static_cast<size_t>(std::max<sf_count_t>(read, 0)) * static_cast<size_t>(info.channels));
    return clip;
}

}  // namespace

std::shared_ptr<AudioClip> decodeClip(const std::string& path, const std::vector<uint8_t>& bytes,
                                      std::string* error) {
    return decode(path, nullptr, bytes, error);
}

std::shared_ptr<AudioClip> decodeClip(const std::string& path, std::vector<uint8_t>&& bytes, std::string* error) {
    auto owned = std::make_shared<std::vector<uint8_t>>(std::move(bytes));
    // Taken before the call, since the order in which arguments are evaluated is not fixed and
    // `owned` could already be moved from when it is dereferenced.
    const std::vector<uint8_t>& view = *owned;
    return decode(path, std::move(owned), view, error);
}

namespace {

// A loading thread decodes clips quietly: a failure is reported by the main thread's own load.
void prepareClip(Assets& assets, std::string_view path) {
    assets.prepare<AudioClip>(path, [](Assets& a, const std::string& p) -> std::shared_ptr<AudioClip> {
        // readBytes() logs a missing file and exists() does not, so asking first keeps the thread
        // quiet.
        if (!a.exists(p)) return nullptr;
        auto bytes = a.readBytes(p);
        std::string error;
        // Passing `error` turns the log line off; the text itself is dropped.
        return bytes ? decodeClip(p, std::move(*bytes), &error) : nullptr;
    });
}

// registerPreparer() returns true, so the chain reaches all three extensions.
[[maybe_unused]] const bool kPreparers = Assets::registerPreparer("ogg", prepareClip) &&
                                         Assets::registerPreparer("wav", prepareClip) &&
                                         Assets::registerPreparer("flac", prepareClip);

}  // namespace

}  // namespace hm::audio

namespace hm {

std::shared_ptr<audio::AudioClip> AssetLoader<audio::AudioClip>::load(Assets& assets,
                                                                      const std::string& path) {
    auto bytes = assets.readBytes(path);
    if (!bytes) return nullptr;  // readBytes logged the miss
    return audio::decodeClip(path, std::move(*bytes));
}

bool FieldCodec<audio::ClipRef>::read(const Json& j, audio::ClipRef& out, const RefResolver&,
                                      std::string& error) {
    if (j.is_null()) return out = nullptr, true;
    // Only a value of the wrong JSON type is an error. An empty string clears the field as null
    // does, and a clip that fails to load still returns true.
    if (!j.is_string()) return error = "expected the resource path of an audio clip", false;
    std::string path = j.get<std::string>();
    out = path.empty() ? nullptr : Assets::main().load<audio::AudioClip>(path);
    return true;
}

}  // namespace hm
