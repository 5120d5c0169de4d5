#pragma once
#include <cstdint>

#include "engine/audio/audio_source.h"
#include "engine/core/handle.h"
#include "engine/core/type_registry.h"
#include "game/foundation/base/CustumTimer.h"
#include "game/foundation/triggers/range.h"

namespace game {

// A sound effect of a level on its own object's audio source, imitating a positional sound: every frame
// its volume follows the planar distance from the hearer (the player character) to its owner, falling
// linearly to silence at the level's hearing distance, and it is silent while its owner's room is not
// the hearer's room (see AudioHooks). Once set up, its object hangs under the level's Sound object.
class ASound : public hm::Behaviour {
    HM_TYPE(ASound)
    static void reflect(hm::TypeBuilder<ASound>& t);

    bool startOnActivate = true;
    bool considerTimeScale = true;             // the end timer runs on game time, else on real time
    bool whereverPlay = false;                 // audible everywhere at full volume
    bool autoDestroy = false;                  // destroy the object when the end timer completes
    hm::Handle<hm::GameObject> mainTransform;  // the owner; the sound's own object when empty
    float volume = 1;
    float volume2 = 1;
    Range range;  // a segment: start after range.Start seconds, stop after range.End (0: Start + clip)
    CustumTimer endTimer;
    bool toPlaySmall = false;
    float changeVolume = 0.2f;  // playToSmall's fade, volume units per second
    bool dependentSound = true;
    float rangeScale = 1;
    bool alwaysUpdateSmallScene = false;
    bool templateUse = false;

    void play();
    void stop();
    void pause();
    void unPause();
    void playLoop();
    void playToSmall();
    void setStartRange(float seconds) { range.Start = seconds; }
    void setEndRange(float seconds) { range.End = seconds; }
    void playInside();
    void stopInside();
    bool isPlaying() const { return insideIsPlaying_; }
    bool availableToPlaySound();
    void setUp();

    hm::audio::AudioSource* audioSource() const { return audioSource_.get(); }
    hm::GameObject* owner() const;
    // The owner's room as last looked up, or none.
    hm::GameObject* smallScene() const { return smallScene_.get(); }
    bool looping() const { return looping_; }

    void update() override;
    void onDestroy() override;

  private:
    void refreshRoom(hm::GameObject& owner);
    void cancelRange();
    hm::Routine loopRoutine();
    hm::Routine toSmallRoutine();

    hm::Handle<hm::audio::AudioSource> audioSource_;
    bool insideIsPlaying_ = false;
    bool looping_ = false;
    bool isSetup_ = false;
    bool fadeEverStarted_ = false;
    hm::RoutineId loopRoutine_ = 0;
    hm::RoutineId toSmallRoutine_ = 0;
    uint64_t rangeStart_ = 0;
    uint64_t rangeStop_ = 0;
    hm::Handle<hm::GameObject> parent_;
    bool parentKnown_ = false;
    hm::Handle<hm::GameObject> smallScene_;
    bool previousActiveInHierarchy_ = true;
};

}  // namespace game
