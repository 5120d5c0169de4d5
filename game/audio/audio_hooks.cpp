/*
 * Holds the one shared set of hooks, which reset() swaps for empty ones.
 */
#include "game/audio/audio_hooks.h"

namespace game {

AudioHooks& AudioHooks::installed() {
    static AudioHooks hooks;
    return hooks;
}

void AudioHooks::reset() {
    installed() = AudioHooks{};
}

}  // namespace game
