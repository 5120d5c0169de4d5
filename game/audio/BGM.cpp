#include "game/audio/BGM.h"

#include "engine/core/world.h"
#include "game/audio/clip_path.h"
#include "game/audio/sound.h"

namespace game {

namespace {
// The music starts as its object is made, so a source that no longer sounds has played its clip out
// (a clip that ends by itself reads time 0 again).
bool reachedEnd(const hm::audio::AudioSource& source) {
    const hm::audio::ClipRef& clip = source.clip();
    return !clip || source.time() >= clip->length() || (!source.isPlaying() && !source.isPaused());
}

AudioControl* controlOf(hm::GameObject& object) {
    auto* control = object.getComponent<AudioControl>();
    return control ? control : object.addComponent<AudioControl>();
}
}  // namespace

hm::GameObject* BGM::BGMObject() {
    hm::World* world = hm::World::currentOrNull();
    return world ? world->find(kObjectName) : nullptr;
}

AudioControl* BGM::create(const hm::audio::ClipRef& clip) {
    bool autoDestroy = sound::AutoDestroy;
    sound::AutoDestroy = false;
    hm::audio::AudioSource* source = sound::Play(clip, kObjectName, 0.0f);
    sound::AutoDestroy = autoDestroy;
    if (!source) return nullptr;
    hm::GameObject& object = source->gameObject();
    // Music outlives the scene, even where a listener in the scene carries the other one-shots.
    if (object.parent()) object.setParent(nullptr);
    object.dontDestroyOnLoad();
    source->setVolume(0);
    source->setMixerGroup("Music");
    source->setLoop(true);
    AudioControl* control = controlOf(object);
    control->NowState = AudioControl::State::Uping;
    return control;
}

AudioControl* BGM::Play(const std::string& name) {
    return request(name, false);
}

AudioControl* BGM::StrongPlay(const std::string& name) {
    return request(name, true);
}

AudioControl* BGM::request(const std::string& name, bool atOnce) {
    if (name.empty()) return nullptr;
    hm::audio::ClipRef clip = loadClip(name);
    if (!clip) return nullptr;
    hm::GameObject* object = BGMObject();
    if (!object) return create(clip);
    AudioControl* control = controlOf(*object);
    auto* source = object->getComponent<hm::audio::AudioSource>();
    if (source) source->setLoop(true);
    if (!atOnce) {
        control->NewSound = clip;
        control->NowState = AudioControl::State::Downing;
        return control;
    }
    // A swap still waiting at the bottom of a ramp would replace this music later: drop it.
    control->NewSound = nullptr;
    control->NowState = AudioControl::State::Uping;
    if (source) {
        source->setClip(clip);
        source->play();
    }
    return control;
}

void BGM::FadeOut() {
    hm::GameObject* object = BGMObject();
    if (!object) return;
    AudioControl* control = controlOf(*object);
    control->NewSound = nullptr;
    control->NowState = AudioControl::State::Downing;
}

bool BGM::IsAlready() {
    hm::GameObject* object = BGMObject();
    auto* source = object ? object->getComponent<hm::audio::AudioSource>() : nullptr;
    return source && reachedEnd(*source);
}

AudioControl::State BGM::nowState() {
    hm::GameObject* object = BGMObject();
    auto* control = object ? object->getComponent<AudioControl>() : nullptr;
    return control ? control->NowState : AudioControl::State::StayDown;
}

}  // namespace game
