/*
 * Takes the game seconds elapsed since start() off a source's volume, again in each late step and
 * on top of whatever volume others wrote that frame, until nothing is left.
 */
#include "game/audio/effects/source_fade.h"

#include <algorithm>

#include "engine/core/world.h"

namespace game {

HM_REGISTER(SourceFade, "SourceFade")

float SourceFade::start(hm::audio::AudioSource& target) {
    SourceFade* fade = nullptr;
    for (SourceFade* existing : target.gameObject().getComponents<SourceFade>()) {
        if (existing->alive() && existing->source.get() == &target) fade = existing;
    }
    if (!fade) fade = target.gameObject().addComponent<SourceFade>();
    fade->source = &target;
    fade->faded_ = 0;
    fade->applied_ = -1;
    fade->base_ = target.volume();
    return fade->base_;
}

void SourceFade::lateUpdate() {
    hm::audio::AudioSource* target = source.get();
    if (!target) {
        world().destroy(this);
        return;
    }
    // From 0.8, a step at 0.25 s writes 0.55; if nobody touches it, base_ stays 0.8 and 0.5 s
    // gives 0.3. If someone writes 0.6 in between, 0.5 s gives 0.1.
    if (target->volume() != applied_) base_ = target->volume();
    faded_ += world().time().deltaTime();
    float volume = std::max(0.0f, base_ - faded_);
    target->setVolume(volume);
    // Read back rather than copied from `volume`, so the next comparison uses what the source
    // really holds.
    applied_ = target->volume();
    if (volume <= 0) {
        target->stop();
        world().destroy(this);
    }
}

}  // namespace game
