/*
 * Builds a child object with an AudioSource and an ASound from a clip name, and plays it later
 * through the handle kept in aSound.
 */
#include "game/interactables/positional_sound.h"

#include "engine/audio/audio_source.h"
#include "engine/core/world.h"
#include "game/audio/clip_path.h"

namespace game {

bool PositionalSound::make(hm::GameObject& owner) {
    // A second call builds nothing more and still reports success.
    if (aSound) return true;
    if (name.empty()) return false;
    hm::audio::ClipRef clip = loadClip(name);
    if (!clip) return false;
    hm::GameObject& object = owner.world().createObject(owner.name() + "-" + name, &owner);
    auto* source = object.addComponent<hm::audio::AudioSource>();
    source->setPlayOnAwake(false);
    source->setClip(clip);
    auto* sound = object.addComponent<ASound>();
    sound->mainTransform = hm::Handle<hm::GameObject>(&owner);
    sound->setUp();
    aSound = hm::Handle<ASound>(sound);
    return true;
}

void PositionalSound::play() const {
    // Stays silent if make() has not been called or found no clip.
    if (ASound* sound = aSound.get()) sound->play();
}

}  // namespace game
