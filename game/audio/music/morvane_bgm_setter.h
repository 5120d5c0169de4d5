#pragma once
#include "engine/audio/audio_clip.h"
#include "engine/core/type_registry.h"

namespace game {

// A level's music switch: at its first frame it snaps (at its priority) or cross-fades to its clip on
// the level's BGM_Manager; when it is destroyed while its scene stays loaded, it undoes that (the
// snap stops the music unless something of higher priority plays; the fade goes over to
// disableNextClip, or fades out).
class MorvaneBGMSetter : public hm::Behaviour {
    HM_TYPE(MorvaneBGMSetter)
    static void reflect(hm::TypeBuilder<MorvaneBGMSetter>& t);

    enum class Type { snap = 0, fade = 1 };

    hm::audio::ClipRef clip;
    hm::audio::ClipRef disableNextClip;
    int priority = 0;
    Type type_ = Type::snap;  // "type" in scene files (type() is the component type)
    float fadeInTime = 1;
    float fadeOutTime = 1;

    bool isFade() const { return type_ == Type::fade; }

    void start() override;
    void onDestroy() override;
};

}  // namespace game
