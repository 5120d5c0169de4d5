/*
 * Runs a text script one line at a time, each line being a command word with comma-separated
 * arguments. An update first loads a newly set script, then takes at most one step, which executes
 * the current line and acts on its outcome. Working keeps the line for the next update and adds to
 * its elapsed time, while Finished and Skipped both move on. After the last line the flow loops,
 * destroys its object or simply stays done.
 */
#include "game/story/flow/flow.h"

#include <charconv>
#include <optional>

#include "engine/audio/audio_source.h"
#include "engine/core/log.h"
#include "engine/core/world.h"
#include "game/audio/BGM.h"
#include "game/audio/clip_path.h"
#include "game/audio/sound.h"
#include "game/foundation/base/t.h"
#include "game/scenes/cross_scene_system.h"
#include "game/story/script/story_text.h"
#include "game/story/script_message.h"

namespace game {

HM_REGISTER(flow, "flow")

void flow::reflect(hm::TypeBuilder<flow>& t) {
    t.field("WaitToDo", &flow::WaitToDo)
        .field("WaitToDoScritpt", &flow::WaitToDoScritpt)
        .field("UISetScript", &flow::UISetScript)
        .field("Playing", &flow::Playing)
        .field("Loop", &flow::Loop)
        .field("overAndDestroySelf", &flow::overAndDestroySelf)
        .field("DebugInfomation", &flow::DebugInfomation)
        .field("aSceneObjectContainer", &flow::aSceneObjectContainer)
        .field("Behaviourz", &flow::Behaviourz)
        .field("messageTarget", &flow::messageTarget);
    t.method("NextWork", &flow::NextWork).method("setPlaying", &flow::setPlaying);
}

namespace {
// The mixer groups a "play-sound" line names by number.
constexpr const char* kMixerGroups[] = {"Master", "Music", "SFX", "Voice"};

// The whole text must be a number: from_chars stops at the first character it can't use, so "1.5s"
// and " 2" give nothing, and so does an empty argument.
std::optional<float> decimal(const std::string& text) {
    float value = 0;
    auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), value);
    if (text.empty() || error != std::errc() || end != text.data() + text.size()) return std::nullopt;
    return value;
}

// The same whole-text rule makes "2.0" fail here, because parsing stops at the point.
std::optional<int> integer(const std::string& text) {
    int value = 0;
    auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), value);
    if (text.empty() || error != std::errc() || end != text.data() + text.size()) return std::nullopt;
    return value;
}

std::string fixed(float value, int digits) {
    // Large enough for the callers: the largest float has 39 digits before the point, and at most
    // two decimals are asked for.
    char buffer[48];
    auto [end, error] =
        std::to_chars(buffer, buffer + sizeof buffer, value, std::chars_format::fixed, digits);
    return error == std::errc() ? std::string(buffer, end) : std::string("?");
}

// A bare clip name is looked for in the folder of its kind; a name with a folder is a resource path.
std::string clipName(const std::string& name, const char* folder) {
    // With the folder "audio/sfx/", "click" becomes "audio/sfx/click", while "voice/click" stays
    // as it is.
    return name.find('/') == std::string::npos ? folder + name : name;
}
}  // namespace

// Returns null when there is no current world. The script is only stored here and gets split on
// the flow's next update, so the caller can still set fields on the returned flow before its first
// line runs.
flow* flow::StartFlow(const std::string& script, hm::GameObject* messageTarget) {
    hm::World* world = hm::World::currentOrNull();
    if (!world) return nullptr;
    hm::GameObject& object = world->createObject("flow");
    auto* f = object.addComponent<flow>();
    f->DebugInfomation = false;
    f->UISetScript = true;
    f->WaitToDoScritpt = script;
    if (messageTarget) f->messageTarget = messageTarget->handle();
    return f;
}

std::string flow::NowWorkEvent() const {
    // Both tests come before the indexing, so a finished flow or a negative DoingIndex gives an
    // empty string instead of reading outside WaitToDo.
    return IsAllWorkDone() || DoingIndex < 0 ? std::string() : WaitToDo[static_cast<size_t>(DoingIndex)];
}

void flow::loadScript(std::string_view script) {
    std::string text(script);
    // Without this, a script with Windows line ends would keep a '\r' on its last argument or
    // command word, and neither words nor numbers would match.
    std::erase(text, '\r');
    WaitToDo = story::splitAt(text, "\n");
    // The empty last line has no command word and never finishes, so such a flow stops there.
    if (!text.empty() && text.back() == '\n') {
        hm::log::warning("流程腳本以換行結尾，最後一行是空的，流程會停在那裡:" + gameObject().path());
    }
    // Forgets the last warned line, so an unknown word at the same index in the new script is
    // reported again.
    warnedUnknownAt_ = -1;
}

void flow::update() {
    if (UISetScript) {
        UISetScript = false;
        loadScript(WaitToDoScritpt);
        DoingIndex = 0;
    }
    // While Playing is false no step runs, so WorkedTime stands still and a wait resumes where it
    // left off.
    if (!IsAllWorkDone() && Playing && DoingIndex >= 0) step();
}

void flow::debug(const std::string& text) const {
    if (DebugInfomation) hm::log::info(text);
}

hm::GameObject& flow::target() {
    // Messages go to messageTarget while its handle still resolves, and otherwise to the flow's
    // own object.
    if (hm::GameObject* other = messageTarget.get()) return *other;
    return gameObject();
}

void flow::step() {
    const std::string line = NowWorkEvent();
    std::vector<std::string> parts = story::splitAt(line, ",");
    if (InitialEvent) debug("事件:[" + line + "] 開始執行,遊戲時間[" + fixed(t::total(), 2) + "]");
    Outcome outcome = execute(parts);
    // ToNextWork ends a line that would go on working. Within a step it is the only way past a
    // blank line, an unknown word or a "go" line. The command has already been executed once more
    // by this point.
    if (outcome == Outcome::Working && ToNextWork) outcome = Outcome::Finished;
    if (outcome == Outcome::Working) {
        // Time is added after the command has run, so a line's first step after an advance sees 0.
        // InitialEvent is cleared here too, which lets a command tell its first step from later
        // ones.
        WorkedTime += t::delta();
        InitialEvent = false;
        return;
    }
    if (outcome == Outcome::Finished) {
        debug("事件:[" + line + "] 已經結束,遊戲時間[" + fixed(t::total(), 1) + "],事件耗時[" +
              fixed(WorkedTime, 2) + "]");
    }
    // A message the command sent may have destroyed this flow's object.
    if (!alive()) return;
    WorkedTime = 0;
    DoingIndex += 1;
    InitialEvent = true;
    if (!IsAllWorkDone()) {
        ToNextWork = false;
        return;
    }
    // The request is dropped on each advance, whether or not it was needed, so it can't also cut
    // the following line short.
    ToNextWork = false;
    // Loop is tested before overAndDestroySelf, so a looping flow isn't destroyed here. With three
    // lines DoingIndex goes 0, 1, 2, reaches 3 and returns to 0; the first line runs again on the
    // next update.
    if (Loop) {
        DoingIndex = 0;
        debug("Next Loop Do Again");
        return;
    }
    debug("Over");
    if (overAndDestroySelf) world().destroy(&gameObject());
}

// Logs the reason with the current line and returns Skipped, so a known command with bad arguments
// is passed over, whereas an unknown word holds the flow. Call it before DoingIndex advances,
// since it reads the line from there.
flow::Outcome flow::skip(const std::string& why) {
    hm::log::error("流程語言:" + why + "，略過此行:[" + NowWorkEvent() + "] (" + gameObject().path() + ")");
    return Outcome::Skipped;
}

flow::Outcome flow::execute(const std::vector<std::string>& parts) {
    // Relies on splitAt giving at least one part, even for an empty line.
    const std::string& word = parts[0];
    auto argument = [&](size_t i) -> const std::string* { return i < parts.size() ? &parts[i] : nullptr; };
    if (word.empty()) return Outcome::Working;
    if (word == "idle") return Outcome::Finished;
    if (word == "wait") {
        const std::string* text = argument(1);
        auto seconds = text ? decimal(*text) : std::nullopt;
        if (!seconds) return skip("wait 的秒數不是數字");
        // With "wait,0.5" and updates of 0.2 seconds, the steps see 0, 0.2, 0.4 and 0.6, so the
        // fourth one finishes. "wait,0" finishes on its first step.
        return WorkedTime >= *seconds ? Outcome::Finished : Outcome::Working;
    }
    if (word == "open" || word == "close") return setObject(parts, word == "open");
    if (word == "enable" || word == "disable") return setBehaviour(parts, word == "enable");
    if (word == "call-self" || word == "call-up" || word == "call-down") {
        const std::string* method = argument(1);
        if (!method || method->empty()) return skip(word + " 沒有方法名稱");
        MessageReach reach = word == "call-self" ? MessageReach::Self
                             : word == "call-up" ? MessageReach::Upwards
                                                 : MessageReach::Down;
        sendScriptMessage(target(), *method, reach, false);
        return Outcome::Finished;
    }
    if (word == "play-BGM") {
        const std::string* name = argument(1);
        if (!name || name->empty()) return skip("play-BGM 沒有音樂名稱");
        BGM::Play(clipName(*name, "audio/music/"));
        return Outcome::Finished;
    }
    if (word == "play-sound") return playSound(parts);
    if (word == "go") {
        const std::string* scene = argument(1);
        CrossSceneSystem* system = CrossSceneSystem::The();
        if (!scene || scene->empty()) return skip("go 沒有場景名稱");
        if (!system) return skip("沒有CrossSceneSystem，無法換場景");
        // The line stays Working and is executed on every update until the flow goes away, so
        // InitialEvent keeps the scene change from being requested again each time.
        if (InitialEvent) system->GoScene(*scene);
        return Outcome::Working;  // the scene change ends the flow
    }
    // The line is retried on each update, so remembering its index limits the warning to one
    // instead of one per frame.
    if (warnedUnknownAt_ != DoingIndex) {
        warnedUnknownAt_ = DoingIndex;
        hm::log::warning("流程語言 no script:[" + NowWorkEvent() + "]，流程停在這一行 (" +
                         gameObject().path() + ")");
    }
    return Outcome::Working;
}

flow::Outcome flow::setObject(const std::vector<std::string>& parts, bool active) {
    SceneObjectContainer* container = aSceneObjectContainer.get();
    if (!container) return skip("沒有SceneObjectContainer");
    auto index = parts.size() > 1 ? integer(parts[1]) : std::nullopt;
    if (!index) return skip("錯誤的數值資料");
    // The sign is checked before the index is converted to size_t, where a negative number would
    // turn into a huge one.
    if (*index < 0 || *index >= static_cast<int>(container->SceneObjectz.size()))
        return skip("索引超出SceneObjectz的範圍");
    hm::GameObject* object = container->SceneObjectz[static_cast<size_t>(*index)].get();
    if (!object) return skip("SceneObjectz[" + parts[1] + "]不存在");
    object->setActive(active);
    return Outcome::Finished;
}

flow::Outcome flow::setBehaviour(const std::vector<std::string>& parts, bool enabled) {
    auto index = parts.size() > 1 ? integer(parts[1]) : std::nullopt;
    if (!index) return skip("錯誤的數值資料");
    if (*index < 0 || *index >= static_cast<int>(Behaviourz.size())) return skip("索引超出Behaviourz的範圍");
    // A slot within range can still be empty or refer to something already gone, so the handle is
    // checked separately from the index.
    hm::Behaviour* behaviour = Behaviourz[static_cast<size_t>(*index)].get();
    if (!behaviour) return skip("Behaviourz[" + parts[1] + "]不存在");
    behaviour->setEnabled(enabled);
    return Outcome::Finished;
}

flow::Outcome flow::playSound(const std::vector<std::string>& parts) {
    // Arguments are positional: name, start, volume, mixer group, end. Giving an end time means
    // giving all the others, since an empty one is not a number and skips the line.
    const size_t n = parts.size();
    if (n < 2) {
        hm::log::error("play-sound 參數不足");
        return Outcome::Finished;
    }
    // Every number is read before anything plays, so a bad line plays nothing.
    float start = 0, end = 0;
    // Volume and mixer stay unset when the line leaves them out, and the source then keeps what
    // sound::Play gave it.
    std::optional<float> volume;
    const char* mixer = nullptr;
    if (n >= 3) {
        auto value = decimal(parts[2]);
        if (!value) return skip("play-sound 的開始時間不是數字");
        start = *value;
    }
    if (n >= 4) {
        volume = decimal(parts[3]);
        if (!volume) return skip("play-sound 的音量不是數字");
    }
    if (n >= 5) {
        auto group = integer(parts[4]);
        if (!group || *group < 0 || *group >= static_cast<int>(std::size(kMixerGroups)))
            return skip("play-sound 的混音群組不是0到3的整數");
        mixer = kMixerGroups[*group];
    }
    if (n >= 6) {
        auto value = decimal(parts[5]);
        if (!value) return skip("play-sound 的結束時間不是數字");
        end = *value;
    }
    const std::string name = clipName(parts[1], "audio/sfx/");
    hm::audio::AudioSource* source = nullptr;
    if (n >= 6) {
        source = sound::Play(loadClip(name), parts[1], end, start);
        // Stopped at the end time even when one-shots are kept alive.
        if (source && !sound::AutoDestroy)
            world().destroy(&source->gameObject(), std::max(0.0f, end - start));
    } else {
        source = sound::Play(name, sound::GetNormalName(parts[1]), start);
    }
    if (!source) return Outcome::Finished;  // the missing clip was logged
    if (volume) source->setVolume(*volume);
    if (mixer) source->setMixerGroup(mixer);
    return Outcome::Finished;
}

}  // namespace game
