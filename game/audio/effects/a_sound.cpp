/*
 * Plays a clip on behalf of an owner object and sets the source's volume every frame from the
 * owner's room and its distance to the hearer. play() starts the clip, or a segment of it through
 * two delayed calls, while playLoop() and playToSmall() run routines that call play(), and
 * starting either one ends the other's routine. update() finishes the one-time setup, applies the
 * gain, starts the sound when its owner becomes active, and runs the end timer behind autoDestroy.
 */
#include "game/audio/effects/a_sound.h"

#include <glm/geometric.hpp>

#include "engine/core/world.h"
#include "game/audio/audio_hooks.h"
#include "game/audio/effects/positional_gain.h"
#include "game/audio/effects/sound.h"
#include "game/persistence/data_center.h"

namespace game {

HM_REGISTER(ASound, "ASound")

void ASound::reflect(hm::TypeBuilder<ASound>& t) {
    t.field("startOnActivate", &ASound::startOnActivate)
        .field("considerTimeScale", &ASound::considerTimeScale)
        .field("whereverPlay", &ASound::whereverPlay)
        .field("autoDestroy", &ASound::autoDestroy)
        .field("mainTransform", &ASound::mainTransform)
        .field("volume", &ASound::volume)
        .field("volume2", &ASound::volume2)
        .field("range", &ASound::range)
        .field("toPlaySmall", &ASound::toPlaySmall)
        .field("changeVolume", &ASound::changeVolume)
        .field("dependentSound", &ASound::dependentSound)
        .field("rangeScale", &ASound::rangeScale)
        .field("alwaysUpdateSmallScene", &ASound::alwaysUpdateSmallScene)
        .field("templateUse", &ASound::templateUse);
    t.method("play", &ASound::play)
        .method("stop", &ASound::stop)
        .method("pause", &ASound::pause)
        .method("unPause", &ASound::unPause)
        .method("playLoop", &ASound::playLoop)
        .method("playToSmall", &ASound::playToSmall)
        .method("setStartRange", &ASound::setStartRange)
        .method("setEndRange", &ASound::setEndRange)
        .method("playInside", &ASound::playInside)
        .method("stopInside", &ASound::stopInside);
}

hm::GameObject* ASound::owner() const {
    return mainTransform.get();
}

void ASound::setUp() {
    if (isSetup_) return;
    // Set before the work, because playToSmall() below leads back here through play().
    isSetup_ = true;
    audioSource_ = getComponent<hm::audio::AudioSource>();
    hm::audio::AudioSource* source = audioSource_.get();
    endTimer.now = 0;
    endTimer.need = source && source->clip() ? static_cast<float>(source->clip()->length()) : 0.0f;
    if (!mainTransform) mainTransform = &gameObject();
    Sound& level = Sound::ensure(gameObject());
    if (gameObject().parent() != &level.gameObject()) gameObject().setParent(&level.gameObject(), false);
    level.add(*this);
    if (!templateUse) insideIsPlaying_ = source && source->playOnAwake();
    if (toPlaySmall) playToSmall();
}

void ASound::refreshRoom(hm::GameObject& ownerObject) {
    hm::GameObject* parent = ownerObject.parent();
    // parentKnown_ tells "not looked yet" from an owner without a parent; both have a null
    // parent_. Only the direct parent is compared, so a move higher up the tree is noticed only
    // with alwaysUpdateSmallScene.
    bool changed = !parentKnown_ || parent_.get() != parent;
    if (!alwaysUpdateSmallScene && !changed) return;
    parentKnown_ = true;
    parent_ = parent;
    const AudioHooks& hooks = AudioHooks::installed();
    smallScene_ = hooks.roomOf ? hooks.roomOf(ownerObject) : nullptr;
}

bool ASound::availableToPlaySound() {
    hm::GameObject* ownerObject = owner();
    if (!ownerObject || !ownerObject->activeInHierarchy()) return false;
    // An owner that has just changed room is heard from the new one, even before this sound's update.
    refreshRoom(*ownerObject);
    hm::GameObject* room = smallScene_.get();
    // An owner in no room is heard everywhere; otherwise the hearer must be in the same room, and
    // without an active Sound the answer is no.
    if (!room || whereverPlay) return true;
    Sound* level = Sound::active();
    return level && level->hearing().room == room;
}

void ASound::cancelRange() {
    if (rangeStart_) cancelInvoke(rangeStart_);
    if (rangeStop_) cancelInvoke(rangeStop_);
    rangeStart_ = rangeStop_ = 0;
}

void ASound::play() {
    if (!availableToPlaySound()) return;
    setUp();
    hm::audio::AudioSource* source = audioSource_.get();
    if (!source || !source->clip()) return;
    // Sets the level now instead of at the next update(); a positional sound starts at the gain
    // last set.
    if (whereverPlay) source->setVolume(volume2 * volume);
    // A segment of an earlier play must not start or cut this one.
    cancelRange();
    source->setTime(range.Start);
    // Start is both the position in the clip and the delay before it sounds: with Start 1 and End
    // 3, playInside comes after 1 and stopInside after 3, so 2 are heard. An End of 0 means Start
    // plus the clip's length.
    if (range.Start > 0 || range.End > 0) {
        float end = range.End == 0 ? range.Start + static_cast<float>(source->clip()->length()) : range.End;
        source->stop();
        source->setTime(range.Start);
        rangeStart_ = invoke("playInside", range.Start);
        rangeStop_ = invoke("stopInside", end);
    } else {
        source->play();
    }
    if (!templateUse) insideIsPlaying_ = true;
    endTimer.refresh();
}

void ASound::playInside() {
    rangeStart_ = 0;
    if (hm::audio::AudioSource* source = audioSource_.get()) source->play();
}

void ASound::stopInside() {
    rangeStop_ = 0;
    if (hm::audio::AudioSource* source = audioSource_.get()) source->stop();
}

// Unless playToSmall() has ever run, the source is not cut off: it only loses its loop flag and
// plays out its current pass.
void ASound::stop() {
    looping_ = false;
    // A segment not started yet stays unstarted; one that is playing still ends at its end.
    if (rangeStart_) cancelInvoke(rangeStart_);
    rangeStart_ = 0;
    hm::audio::AudioSource* source = audioSource_.get();
    if (fadeEverStarted_) {
        if (toSmallRoutine_) stopRoutine(toSmallRoutine_);
        toSmallRoutine_ = 0;
        if (source) source->stop();
    }
    if (source) source->setLoop(false);
    if (!templateUse) insideIsPlaying_ = false;
}

void ASound::pause() {
    if (hm::audio::AudioSource* source = audioSource_.get()) source->pause();
    if (!templateUse) insideIsPlaying_ = false;
}

void ASound::unPause() {
    if (hm::audio::AudioSource* source = audioSource_.get()) source->unpause();
    if (!templateUse) insideIsPlaying_ = true;
}

void ASound::playLoop() {
    if (looping_) return;
    // After stop(), the old loop may still be in its wait and would carry on once looping_ is true
    // again, giving two loops.
    stopAllRoutines();
    loopRoutine_ = startRoutine(loopRoutine());
}

hm::Routine ASound::loopRoutine() {
    looping_ = true;
    while (looping_) {
        play();
        endTimer.refresh();
        hm::audio::AudioSource* source = audioSource_.get();
        float length = source && source->clip() ? static_cast<float>(source->clip()->length()) : 0.0f;
        // Read again on each pass. A negative space overlaps the passes: a 2 s clip with -0.5
        // plays again after 1.5 s.
        float space = DataCenter::getOrAdd0FromFloatTable("ASound-space");
        // A loop of nothing would spin within one frame.
        co_await hm::seconds(std::max(space + length, 0.0f));
        if (space + length <= 0) co_await hm::nextFrame();
    }
}

void ASound::playToSmall() {
    stopAllRoutines();
    // The stopped loop routine cannot clear this itself, and a later playLoop() would return at
    // once.
    looping_ = false;
    fadeEverStarted_ = true;
    toSmallRoutine_ = startRoutine(toSmallRoutine());
}

hm::Routine ASound::toSmallRoutine() {
    float remembered = volume2;
    play();
    // Falls by changeVolume per second of game time: from 1 at 0.5, about two seconds. The
    // starting volume2 is put back afterwards for the next play.
    while (volume2 >= 0) {
        volume2 -= world().time().deltaTime() * changeVolume;
        endTimer.refresh();
        co_await hm::nextFrame();
    }
    volume2 = remembered;
    // Cleared first so that stop() does not try to stop the routine it is called from.
    toSmallRoutine_ = 0;
    stop();
}

void ASound::update() {
    setUp();
    transform().setLocalPosition({0, 0, 0});
    hm::GameObject* ownerObject = owner();
    // Without its owner, a sound that is not destroyed here keeps the last volume it was given.
    if (!ownerObject || !ownerObject->alive()) {
        if (dependentSound && !templateUse) world().destroy(&gameObject());
        return;
    }
    refreshRoom(*ownerObject);
    hm::audio::AudioSource* source = audioSource_.get();
    float gain = 0;
    if (availableToPlaySound()) {
        if (whereverPlay) {
            gain = volume2 * volume;
        } else {
            Sound* level = Sound::active();
            const Sound::Hearing* hearing = level ? &level->hearing() : nullptr;
            float hearingDistance = level ? level->maxDistance * rangeScale : 0.0f;
            glm::vec3 at = ownerObject->transform().position();
            // Depth is ignored, and with no hearer the distance counts as 0.
            float distance =
                hearing && hearing->heard ? glm::distance(hearing->position, glm::vec2(at.x, at.y)) : 0.0f;
            gain = positionalGain(distance, hearingDistance, volume, volume2);
        }
    }
    if (source) source->setVolume(gain);
    bool activeNow = ownerObject->activeInHierarchy();
    // Needs both the change to active and a gain above 0 in the same frame. An owner that becomes
    // active out of earshot does not start its sound when the hearer comes closer later.
    if (startOnActivate && !previousActiveInHierarchy_ && activeNow && gain > 0) play();
    const hm::Time& time = world().time();
    // With considerTimeScale the timer stands still while paused or stopped; without it, the timer
    // runs on in real time whether or not the sound is playing.
    if (insideIsPlaying_) {
        endTimer.update(considerTimeScale ? time.deltaTime() : time.unscaledDeltaTime());
    } else if (!considerTimeScale) {
        endTimer.update(time.unscaledDeltaTime());
    }
    if (endTimer.completed() && autoDestroy && !templateUse) world().destroy(&gameObject());
    previousActiveInHierarchy_ = activeNow;
}

void ASound::onDestroy() {
    if (Sound* level = Sound::active()) level->remove(*this);
}

}  // namespace game
