/*
 * Scans the story scripts of the loaded scenes for play-sound lines and extends the preload list
 * with the clips they need. Each script is read line by line, the path is cut out and loaded, and
 * it is added unless the list or an audio source already has that clip.
 */
#include "game/audio/story/sound_preload.h"

#include <algorithm>
#include <sstream>
#include <string>
#include <string_view>
#include <vector>

#include "engine/audio/audio_source.h"
#include "engine/core/log.h"
#include "engine/core/world.h"
#include "game/audio/clip_path.h"
#include "game/scenes/data.h"
#include "game/scenes/story/story_starters.h"

namespace game {

namespace {
constexpr std::string_view kPlaySound = "［執行流程語言［play-sound,";

// The sound path of a play-sound line: after the first comma, up to the next one.
std::string soundPathOf(std::string_view line) {
    // The line must start with the prefix, which the caller checks; cutting a shorter view would
    // be undefined.
    line.remove_prefix(kPlaySound.size());
    // With no further comma, find gives npos and the whole rest is the path.
    std::string path(line.substr(0, line.find(',')));
    std::erase(path, '\r');
    return path;
}
}  // namespace

int crawlAllAVGPlaySound(GamePreload& preload) {
    hm::World& world = preload.world();
    std::vector<hm::audio::AudioSource*> players = world.findObjectsOfType<hm::audio::AudioSource>(true);
    std::vector<IAVG*> holders = world.findObjectsOfType<IAVG>(true);
    hm::log::info("發現" + std::to_string(holders.size()) + "個AVG");
    int added = 0;
    for (IAVG* holder : holders) {
        auto script = holder->getTalk();
        if (!script) continue;
        std::istringstream lines(script->text);
        std::string line;
        while (std::getline(lines, line)) {
            if (!line.starts_with(kPlaySound)) continue;
            std::string path = soundPathOf(line);
            hm::audio::ClipRef clip = loadClip(path);
            if (!clip) {
                hm::log::warning(path + "找不到");
                continue;
            }
            // The list may hold either the path as written or the clip's own path, so both
            // spellings count as a match.
            auto sameClip = [&](const std::string& listed) { return listed == path || listed == clip->path; };
            bool listed = std::any_of(preload.resourcez.begin(), preload.resourcez.end(), sameClip);
            bool played = std::any_of(players.begin(), players.end(),
                                      [&](hm::audio::AudioSource* p) { return p->clip() == clip; });
            if (listed || played) continue;
            // Appending at once lets a later line with the same path find it listed, so repeats
            // are added and counted once.
            preload.resourcez.push_back(path);
            hm::log::info(path + "已加入");
            ++added;
        }
    }
    return added;
}

}  // namespace game
