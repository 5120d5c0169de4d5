#pragma once
#include <string>

#include "engine/audio/audio_clip.h"
#include "engine/audio/audio_source.h"
#include "engine/core/handle.h"
#include "engine/core/scene.h"

namespace game {

// The one-shot sound player: each play makes a scene object with its own audio source. Names are clip
// resource paths (see clip_path.h). endTime defaults to the clip length, startTime to 0. Every form
// answers the new source, or none when there is no clip.
struct sound {
    // The volume a new one-shot starts at.
    static inline float Volume_MultiplyType = 1;
    // Read at each play: with it the object stops and removes itself after endTime - startTime
    // seconds of game time; without it the source plays on until someone else ends it.
    static inline bool AutoDestroy = true;

    static hm::audio::AudioSource* Play(const std::string& name, const std::string& objectName);
    static hm::audio::AudioSource* Play(const std::string& name, const std::string& objectName,
                                        float startTime);
    static hm::audio::AudioSource* Play(const std::string& name, float startTime);
    static hm::audio::AudioSource* Play(const std::string& name, float endTime, float startTime);
    static hm::audio::AudioSource* Play(const hm::audio::ClipRef& clip);
    static hm::audio::AudioSource* Play(const hm::audio::ClipRef& clip, const std::string& objectName,
                                        float startTime);
    static hm::audio::AudioSource* Play(const hm::audio::ClipRef& clip, const std::string& objectName,
                                        float endTime, float startTime);

    // "sound_" + name: the object name of the forms that take none.
    static std::string GetNormalName(const std::string& name);

    // The listener whose object carries one-shot sounds; looked for again once the cached one is gone.
    // None is warned about once per world, until a listener turns up.
    static hm::audio::AudioListener* FindListener();

  private:
    static inline hm::Handle<hm::audio::AudioListener> listener_;
    // The persistent scene of the world last warned about: a handle, so another world warns afresh.
    static inline hm::Handle<hm::Scene> warnedIn_;
};

}  // namespace game
