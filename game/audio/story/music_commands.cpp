// The story's music and sound commands, on the level's BGM_Manager; they add themselves to the
// runner's command table when this library loads.
#include <algorithm>
#include <cmath>
#include <stdexcept>
#include <string>
#include <vector>

#include "engine/audio/audio_source.h"
#include "engine/core/game_object.h"
#include "game/audio/audio_hooks.h"
#include "game/audio/effects/source_fade.h"
#include "game/audio/music/bgm_manager.h"
#include "game/audio/music/room_music.h"
#include "game/level/scene_lookup.h"
#include "game/persistence/saving/value_text.h"
#include "game/story/avg_system.h"
#include "game/story/script/story_text.h"
#include "game/story/story_commands.h"

namespace game::story {

namespace {

// The argument's parts; a keyword matched without its last "［" leaves one in front.
std::vector<std::string> partsOf(const CommandContext& c) {
    // Example: with the arg "［曲［2" the leading bracket goes first and the split then gives "曲" and
    // "2", so index 0 is the first real argument whichever way the keyword was registered.
    std::string_view arg = c.arg;
    if (arg.starts_with(kBracket)) arg.remove_prefix(kBracket.size());
    std::vector<std::string> parts = splitAt(arg, kBracket);
    // Script text with CRLF line ends leaves a carriage return on the last part; left there, it
    // would spoil a name lookup, a number or the comparison with "並等待".
    for (std::string& part : parts) std::erase(part, '\r');
    return parts;
}

// Returns a reference into the given vector, so that vector must outlive its use. Commands that
// keep the reference hold their parts in a local; the others copy or convert the text within the
// same expression, while the temporary vector still lives.
const std::string& part(const std::vector<std::string>& parts, size_t index, std::string_view usage) {
    // The throw comes before the command touches the music or advances the script; the message
    // carries the usage text so that the script's writer sees the expected form.
    if (parts.size() <= index) throw std::invalid_argument("參數不足，格式應為 " + std::string(usage));
    return parts[index];
}

// Times and volumes are plain decimal numbers.
float number(const std::string& text) {
    std::optional<float> value = parseFloat(text);
    // Infinity and NaN are refused along with text that does not parse, because the result goes
    // straight into fade rates and volumes.
    if (!value || !std::isfinite(*value)) throw std::invalid_argument("不是數字: " + text);
    return *value;
}

// Without a manager this logs and gives null. The callers then skip their music step but still
// advance the index, so a scene without music does not hold up its story.
BGM_Manager* music(AVGSystem& avg) {
    BGM_Manager* manager = BGM_Manager::active();
    if (!manager) avg.log("<color=red>場景中沒有BGM_Manager</color>");
    return manager;
}

void cmdSetMusic(AVGSystem& avg, const CommandContext& c) {
    std::string name = part(partsOf(c), 0, "［設定背景音樂［名稱");
    if (BGM_Manager* manager = music(avg)) manager->snapPlay(name, 2);
    avg.AddIndexAndHandleOKOrEnd();
}

void cmdFadeOutMusic(AVGSystem& avg, const CommandContext& c) {
    float seconds = number(part(partsOf(c), 0, "［漸漸關掉背景音樂［秒"));
    // The manager takes a rate here, not a duration: 4 seconds become 0.25. The cross-fade
    // command, in contrast, hands its seconds over unchanged.
    if (BGM_Manager* manager = music(avg)) manager->volumeDownNowBGM(nullptr, 1 / seconds);
    avg.AddIndexAndHandleOKOrEnd();
}

void cmdFadeInMusic(AVGSystem& avg, const CommandContext& c) {
    auto parts = partsOf(c);
    // Both arguments are read before the manager is looked up, so a malformed line throws even in
    // a scene that has no manager.
    const std::string& name = part(parts, 0, "［漸漸打開背景音樂［名稱［秒");
    float seconds = number(part(parts, 1, "［漸漸打開背景音樂［名稱［秒"));
    if (BGM_Manager* manager = music(avg)) manager->volumeUpNowBGM(nullptr, name, 1 / seconds);
    avg.AddIndexAndHandleOKOrEnd();
}

void cmdFadeOutThenMusic(AVGSystem& avg, const CommandContext& c) {
    auto parts = partsOf(c);
    const std::string& name = part(parts, 0, "［漸漸關掉後再設定背景音樂［名稱［秒");
    float seconds = number(part(parts, 1, "［漸漸關掉後再設定背景音樂［名稱［秒"));
    if (BGM_Manager* manager = music(avg)) manager->volumeDownAndChangeBGM(name, 2, 1 / seconds);
    avg.AddIndexAndHandleOKOrEnd();
}

void cmdCrossFadeMusic(AVGSystem& avg, const CommandContext& c) {
    auto parts = partsOf(c);
    const std::string& name = part(parts, 0, "［同時漸變切換背景音樂［名稱［秒");
    float seconds = number(part(parts, 1, "［同時漸變切換背景音樂［名稱［秒"));
    if (BGM_Manager* manager = music(avg)) manager->fadeBGM_change(name, seconds);
    avg.AddIndexAndHandleOKOrEnd();
}

void cmdLoopMusic(AVGSystem& avg, const CommandContext&) {
    if (BGM_Manager* manager = music(avg)) manager->setLoop(true);
    avg.AddIndexAndHandleOKOrEnd();
}

void cmdNoLoopMusic(AVGSystem& avg, const CommandContext&) {
    if (BGM_Manager* manager = music(avg)) manager->setLoop(false);
    avg.AddIndexAndHandleOKOrEnd();
}

void cmdMusicVolume(AVGSystem& avg, const CommandContext& c) {
    float volume = number(part(partsOf(c), 0, "［設定背景音量與背景最大音量［音量"));
    if (BGM_Manager* manager = music(avg)) manager->setVolumeAndMaxVlome(volume);
    avg.AddIndexAndHandleOKOrEnd();
}

// Waits for the music's fade under way. With none under way (it ended already, or none was started)
// there is nothing to wait for, and the script goes on at once.
void cmdWaitMusicFade(AVGSystem& avg, const CommandContext&) {
    avg.log("開始等待");
    BGM_Manager* manager = music(avg);
    // The missing manager must be tested first, and it counts as no fade: a callback would have
    // nothing to be set on.
    if (!manager || !manager->isFading()) {
        avg.log("結束等待");
        avg.AddIndexAndHandleOKOrEnd();
        return;
    }
    // From here on the index is not advanced by this function but inside the callback, so the
    // script stays on this command until the fade reports its end.
    avg.hideInputzAndDisableOk();
    manager->onVolumeChangingOverOnce = avg.resumer([&avg] {
        avg.log("結束等待");
        avg.OkToNextAndOpenAllChildAndAddIndexAndHandleOKOrEnd();
    });
}

void cmdRoomMusic(AVGSystem& avg, const CommandContext& c) {
    auto parts = partsOf(c);
    const std::string& roomName = part(parts, 0, "［設小場景BGM［場景名［音樂名");
    const std::string& name = part(parts, 1, "［設小場景BGM［場景名［音樂名");
    hm::GameObject* object = GameManagerLookup::QIVFind(roomName);
    const AudioHooks& hooks = AudioHooks::installed();
    // The hook is optional and needs an existing object; a missing object, a missing hook and an
    // object without room music all end in the same first log below.
    RoomMusic* room = object && hooks.roomMusicOf ? hooks.roomMusicOf(*object) : nullptr;
    BGM_Manager* manager = BGM_Manager::active();
    if (!room) {
        avg.log("設小場景BGM 失敗，因為 場景名 不存在");
    } else if (manager && manager->getNameToBGM().contains(name)) {
        // The music held directly is dropped as the name is replaced, so the room does not keep
        // the earlier one beside the new name. Nothing is played from here.
        room->bgm.reset();
        room->bgmName = name;
    } else {
        avg.log("設小場景BGM 失敗，因為 bgm 不存在");
    }
    avg.AddIndexAndHandleOKOrEnd();
}

// Every active source under the object fades out at one volume unit per second; with "並等待" the
// script waits as many seconds as the loudest of them starts at.
void cmdFadeOutSounds(AVGSystem& avg, const CommandContext& c) {
    auto parts = partsOf(c);
    const std::string& name = part(parts, 0, "［關掉聲音［物件［並等待");
    // The second word is required even when no wait is wanted: leaving it out throws, while any
    // text other than "並等待" means going on at once.
    const std::string& word = part(parts, 1, "［關掉聲音［物件［並等待");
    hm::GameObject* object = GameManagerLookup::QIVFind(name);
    if (!object) {
        avg.log("遊戲物件不存在");
        avg.AddIndexAndHandleOKOrEnd();
        return;
    }
    // Stays 0 when no source is active, which makes the wait zero seconds long. With sources
    // starting at 0.3 and 0.8 it ends at 0.8.
    float loudest = 0;
    for (hm::audio::AudioSource* source : object->getComponentsInChildren<hm::audio::AudioSource>()) {
        if (source->isActiveAndEnabled()) loudest = std::max(loudest, SourceFade::start(*source));
    }
    if (word == "並等待") {
        avg.hideInputzAndDisableOk();
        avg.waitGameSeconds(loudest);
    } else {
        avg.AddIndexAndHandleOKOrEnd();
    }
}

// The initializer runs for its side effect during static initialization; the value itself is not
// read, hence the attribute.
[[maybe_unused]] const bool registered = [] {
    struct Entry {
        std::string_view keyword;
        CommandHandler handler;
    };
    // The trailing bracket of the first keyword keeps it from being a prefix of the two Loop
    // keywords. The keywords are views of string literals, so they stay valid after this local
    // array is gone.
    const Entry commands[] = {
        {"［設定背景音樂［", cmdSetMusic},
        {"［漸漸關掉背景音樂", cmdFadeOutMusic},
        {"［等待背景音樂漸變", cmdWaitMusicFade},
        {"［漸漸打開背景音樂", cmdFadeInMusic},
        {"［漸漸關掉後再設定背景音樂［", cmdFadeOutThenMusic},
        {"［設定背景音樂要Loop", cmdLoopMusic},
        {"［設定背景音樂不Loop", cmdNoLoopMusic},
        {"［設定背景音量與背景最大音量［", cmdMusicVolume},
        {"［同時漸變切換背景音樂［", cmdCrossFadeMusic},
        {"［設小場景BGM［", cmdRoomMusic},
        {"［關掉聲音［", cmdFadeOutSounds},
    };
    bool all = true;
    // The &= does not short-circuit, so one refused keyword does not keep the later ones from
    // being registered.
    for (const Entry& entry : commands) all &= registerCommand(entry.keyword, entry.handler);
    return all;
}();

}  // namespace

}  // namespace game::story
