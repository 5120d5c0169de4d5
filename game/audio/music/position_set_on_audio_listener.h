#pragma once
#include <cstdint>

#include "engine/audio/audio_source.h"
#include "engine/core/handle.h"
#include "engine/core/type_registry.h"

namespace game {

// Keeps its object at the audio listener. The listener is the first one found at the first frame and
// after every scene load; one that has gone with its scene is looked for again.
class PositionSetOnAudioListener : public hm::Behaviour {
    HM_TYPE(PositionSetOnAudioListener)

    static hm::audio::AudioListener* AL() { return al_.get(); }
    // Logs "PositionSetOnAudioListener.AL:更換" when it is another listener.
    static void SetAudioListener(hm::audio::AudioListener* listener);

    void onEnable() override;
    void onDisable() override;
    void start() override;
    void update() override;

  private:
    static void findListener();
    static inline hm::Handle<hm::audio::AudioListener> al_;
    uint64_t sceneLoadedListener_ = 0;
};

}  // namespace game
