#pragma once
#include <string>
#include <vector>

#include "engine/audio/audio_source.h"
#include "game/audio/audio_hooks.h"
#include "game/audio/music/bgm_manager.h"
#include "tests/game/audio/audio_world.h"

namespace game::test {

// A level's audio on the loopback device: a BGM_Manager with two sources and the entries "hum-left"
// and "hum-right" (1.5 s stereo loops heard on one channel each at peak 0.5, priority 0) and "tone".
class LevelAudio : public AudioWorld {
  protected:
    LevelAudio() {
        AudioHooks::reset();
        makeManager({entry("audio/hum-left.wav"), entry("audio/hum-right.wav"), entry("audio/tone.wav")});
    }

    // The list is read when the manager awakes, so it is set up inside a construction.
    void makeManager(std::vector<aBGM> list) {
        // The first manager of a scene wins: an earlier one goes first.
        if (manager) world.destroy(&manager->gameObject());
        hm::World::Construction building(world);
        hm::GameObject& object = world.createObject("Music");
        main = makeSource(object, "main");
        second = makeSource(object, "second");
        manager = object.addComponent<BGM_Manager>();
        manager->audioSource = main;
        manager->audioSource2 = second;
        manager->BGM_List = std::move(list);
    }
    ~LevelAudio() override { AudioHooks::reset(); }

    aBGM entry(const char* path, int priority = 0, float volume = 1, std::string mixer = "Music") {
        aBGM e;
        e.audioClip = clip(path);
        e.priority = priority;
        e.volume = volume;
        e.mixer = std::move(mixer);
        return e;
    }

    hm::audio::AudioSource* makeSource(hm::GameObject& parent, const char* name) {
        hm::GameObject& child = world.createObject(name, &parent);
        auto* source = child.addComponent<hm::audio::AudioSource>();
        source->setPlayOnAwake(false);
        source->setLoop(true);
        return source;
    }

    // The gain of a one-sided hum heard on `channel` over the last 1/120 s before `t` of the capture.
    float gain(double t, int channel) const { return peak(t - 1.0 / 120, t, channel) / 0.5f; }
    float leftNow() const { return gain(now(), 0); }
    float rightNow() const { return gain(now(), 1); }

    hm::audio::AudioSource* main = nullptr;
    hm::audio::AudioSource* second = nullptr;
    BGM_Manager* manager = nullptr;
};

}  // namespace game::test
