/*
 * Keeps the register of a level's sounds, pauses and resumes them together, and answers where the
 * hearer is. hearing() does its lookup once per frame and shares the result with later callers in
 * that frame. pauseAll() records in pausedByAll_ what unPauseAll() will resume, so the two belong
 * together as a pair.
 */
#include "game/audio/effects/sound.h"

#include <algorithm>

#include "engine/core/world.h"
#include "game/audio/audio_hooks.h"
#include "game/audio/effects/a_sound.h"

namespace game {

HM_REGISTER(Sound, "Sound")

void Sound::reflect(hm::TypeBuilder<Sound>& t) {
    t.field("maxDistance", &Sound::maxDistance);
    t.method("pauseAll", &Sound::pauseAll).method("unPauseAll", &Sound::unPauseAll);
}

void Sound::add(ASound& aSound) {
    hm::Handle<ASound> handle(&aSound);
    if (std::find(allSoundz.begin(), allSoundz.end(), handle) == allSoundz.end()) allSoundz.push_back(handle);
}

void Sound::remove(const ASound& aSound) {
    // Handles whose sound no longer exists are dropped in the same pass.
    std::erase_if(allSoundz, [&](const hm::Handle<ASound>& h) { return !h || h.get() == &aSound; });
}

void Sound::pauseAll() {
    pausedByAll_.clear();
    for (const hm::Handle<ASound>& handle : allSoundz) {
        ASound* aSound = handle.get();
        if (!aSound) continue;
        // isPlaying() must be read before pause(), which may change the answer.
        if (aSound->isPlaying()) pausedByAll_.push_back(handle);
        aSound->pause();
    }
}

void Sound::unPauseAll() {
    for (const hm::Handle<ASound>& handle : pausedByAll_) {
        if (ASound* aSound = handle.get()) aSound->unPause();
    }
    pausedByAll_.clear();
}

hm::GameObject* Sound::findHearer() {
    const AudioHooks& hooks = AudioHooks::installed();
    // An installed hearer hook is final: when it returns null, nobody hears, and the listener is
    // not used as a fallback.
    if (hooks.hearer) return hooks.hearer();
    hm::audio::AudioListener* listener = listener_.get();
    if (!listener) {
        listener = world().findObjectOfType<hm::audio::AudioListener>();
        listener_ = listener;
    }
    return listener ? &listener->gameObject() : nullptr;
}

const Sound::Hearing& Sound::hearing() {
    uint64_t frame = world().time().frameCount();
    // hearingFrame_ starts at UINT64_MAX, so the first call does not match and does a real lookup.
    if (frame == hearingFrame_) return hearing_;
    hearingFrame_ = frame;
    // The reset keeps last frame's position and room from surviving when the hearer is gone.
    hearing_ = Hearing{};
    if (hm::GameObject* hearer = findHearer()) {
        hearing_.heard = true;
        glm::vec3 p = hearer->transform().position();
        hearing_.position = {p.x, p.y};
    }
    const AudioHooks& hooks = AudioHooks::installed();
    if (hooks.hearerRoom) hearing_.room = hooks.hearerRoom();
    return hearing_;
}

Sound& Sound::ensure(hm::GameObject& near) {
    if (Sound* existing = active()) return *existing;
    hm::World& world = near.world();
    hm::GameObject& object = world.createObject("Sound");
    // The new object may land in another scene than near, so it is moved to the scene of near's
    // topmost parent before the component is added.
    if (near.scene() && near.scene() != object.scene()) {
        hm::GameObject* root = &near;
        while (root->parent()) root = root->parent();
        if (root->scene()) world.moveToScene(object, *root->scene());
    }
    return *object.addComponent<Sound>();
}

}  // namespace game
