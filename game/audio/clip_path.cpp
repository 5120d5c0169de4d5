#include "game/audio/clip_path.h"

#include "engine/assets/assets.h"
#include "engine/core/log.h"

namespace game {

hm::audio::ClipRef loadClip(const std::string& path) {
    hm::Assets& assets = hm::Assets::main();
    for (const char* extension : {"", ".ogg", ".wav"}) {
        std::string candidate = path + extension;
        // Only ask for files that exist, so an extension-less name does not log a miss per try.
        if (!path.empty() && assets.exists(candidate)) return assets.load<hm::audio::AudioClip>(candidate);
    }
    hm::log::warning("找不到音訊[" + path + "]");
    return nullptr;
}

}  // namespace game
