#pragma once
#include <cstdint>
#include <vector>

#include <glm/vec2.hpp>

#include "engine/audio/audio_source.h"
#include "engine/core/handle.h"
#include "engine/core/type_registry.h"
#include "game/foundation/base/SceneSingleton.h"

namespace game {

class ASound;

// The level's positional sounds: their hearing distance, the list of every ASound (for the pause of all
// sounds with the game) and, once a frame, where the hearer is and which room it is in.
class Sound : public SceneSingleton<Sound> {
    HM_TYPE(Sound)
    static void reflect(hm::TypeBuilder<Sound>& t);

    float maxDistance = 5;  // world units at which a sound falls silent
    std::vector<hm::Handle<ASound>> allSoundz;

    // Pauses every registered sound; unPauseAll resumes only the ones that were playing then, so idle
    // and stopped sounds stay as they were.
    void pauseAll();
    void unPauseAll();

    void add(ASound& aSound);
    void remove(const ASound& aSound);

    struct Hearing {
        bool heard = false;  // false: nobody hears (no hearer, no listener)
        glm::vec2 position{0.0f};
        hm::GameObject* room = nullptr;
    };
    // This frame's hearer, looked up at the first ask of each frame.
    const Hearing& hearing();

    // The level's Sound, made in `near`'s scene when there is none yet.
    static Sound& ensure(hm::GameObject& near);

  private:
    hm::GameObject* findHearer();

    std::vector<hm::Handle<ASound>> pausedByAll_;
    uint64_t hearingFrame_ = UINT64_MAX;
    Hearing hearing_;
    hm::Handle<hm::audio::AudioListener> listener_;
};

}  // namespace game
