/*
 * Plays one-shot sounds, each on a new object with its own source. The shorter Play overloads fill
 * in the clip, object name and end time, then all lead to the one taking a clip, a name and both
 * times. That one hangs the object under the audio listener if there is one and, with AutoDestroy
 * on, schedules its removal.
 */
#include "game/audio/sound.h"

#include <algorithm>

#include "engine/core/log.h"
#include "engine/core/world.h"
#include "game/audio/clip_path.h"

namespace game {

namespace {
// Accepts a null clip, so the overloads can pass a failed load on to the last Play, which logs it.
float lengthOf(const hm::audio::ClipRef& clip) {
    return clip ? static_cast<float>(clip->length()) : 0.0f;
}
}  // namespace

hm::audio::AudioSource* sound::Play(const std::string& name, const std::string& objectName) {
    return Play(name, objectName, 0.0f);
}

hm::audio::AudioSource* sound::Play(const std::string& name, const std::string& objectName, float startTime) {
    hm::audio::ClipRef clip = loadClip(name);
    return Play(clip, objectName, lengthOf(clip), startTime);
}

hm::audio::AudioSource* sound::Play(const std::string& name, float startTime) {
    return Play(name, GetNormalName(name), startTime);
}

hm::audio::AudioSource* sound::Play(const std::string& name, float endTime, float startTime) {
    return Play(loadClip(name), GetNormalName(name), endTime, startTime);
}

hm::audio::AudioSource* sound::Play(const hm::audio::ClipRef& clip) {
    return Play(clip, GetNormalName(clip ? clip->name : ""), lengthOf(clip), 0.0f);
}

hm::audio::AudioSource* sound::Play(const hm::audio::ClipRef& clip, const std::string& objectName,
                                    float startTime) {
    return Play(clip, objectName, lengthOf(clip), startTime);
}

hm::audio::AudioSource* sound::Play(const hm::audio::ClipRef& clip, const std::string& objectName,
                                    float endTime, float startTime) {
    hm::World* world = hm::World::currentOrNull();
    // Tested before the world, so a missing clip is logged even when no world exists.
    if (!clip) {
        hm::log::warning("sound.Play: 沒有音訊，" + objectName + " 不播放");
        return nullptr;
    }
    if (!world) return nullptr;
    hm::audio::AudioListener* listener = FindListener();
    hm::GameObject& object = world->createObject(objectName, listener ? &listener->gameObject() : nullptr);
    if (!listener) {
        // Nothing to share a life with: the sound is carried across scene changes and ends by itself,
        // so a door heard as the scene changes is not cut off.
        object.dontDestroyOnLoad();
    }
    // Relative to the listener when it is the parent, which places the sound exactly at the
    // listener.
    object.transform().setLocalPosition({0, 0, 0});
    auto* source = object.addComponent<hm::audio::AudioSource>();
    source->setPlayOnAwake(false);
    source->setMixerGroup("SFX");
    source->setClip(clip);
    source->setVolume(Volume_MultiplyType);
    source->setTime(startTime);
    source->play();
    // Times are positions in the clip, so the object lives for their difference: a 3 s clip
    // started at 1 is removed after 2 s. A start beyond the end gives 0 rather than a negative
    // delay. With AutoDestroy off, the object is not scheduled for removal here.
    if (AutoDestroy) world->destroy(&object, std::max(0.0f, endTime - startTime));
    return source;
}

std::string sound::GetNormalName(const std::string& name) {
    return "sound_" + name;
}

hm::audio::AudioListener* sound::FindListener() {
    // The world is searched only when the cached listener has gone.
    if (hm::audio::AudioListener* cached = listener_.get()) return cached;
    hm::World* world = hm::World::currentOrNull();
    hm::audio::AudioListener* found = world ? world->findObjectOfType<hm::audio::AudioListener>() : nullptr;
    listener_ = found;
    if (found) {
        warnedIn_.reset();
    } else if (world && !warnedIn_) {
        // Marks the warning as given, so a run of sounds without a listener does not log it each
        // time; finding a listener resets the mark.
        warnedIn_ = &world->persistentScene();
        hm::log::warning("sound: 場景中沒有AudioListener，音效放在最上層");
    }
    return found;
}

}  // namespace game
