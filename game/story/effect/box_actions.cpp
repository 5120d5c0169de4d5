/*
 * Runs one text action, given as a verb and an argument split at the first comma. Sound verbs look
 * up a file, load it and play it on a child object of the display; the remaining verb sends a
 * message to the display itself. Failures end in a warning, so the text carries on.
 */
#include "game/story/effect/box_actions.h"

#include <optional>
#include <string>

#include "engine/assets/assets.h"
#include "engine/audio/audio_source.h"
#include "engine/core/log.h"
#include "engine/core/messages.h"
#include "engine/core/world.h"

namespace game {

namespace {
// When both files exist, the .ogg wins.
std::optional<std::string> clipPath(std::string_view folder, std::string_view name) {
    for (const char* extension : {".ogg", ".wav"}) {
        std::string path = std::string(folder) + std::string(name) + extension;
        if (hm::Assets::main().exists(path)) return path;
    }
    return std::nullopt;
}

// One source per kind on a child of the display, made on first use.
hm::audio::AudioSource& sourceOn(hm::GameObject& self, const std::string& name, bool music) {
    for (hm::GameObject* child : self.children()) {
        if (child->name() != name) continue;
        if (auto* source = child->getComponent<hm::audio::AudioSource>()) return *source;
    }
    // Group and looping are set only at creation; later clips reuse the source as it stands.
    hm::GameObject& child = self.world().createObject(name, &self);
    auto* source = child.addComponent<hm::audio::AudioSource>();
    source->setMixerGroup(music ? "Music" : "SFX");
    source->setLoop(music);
    return *source;
}

// Sounds share one source and music another, so a new clip replaces the last of its own kind but
// leaves the other kind playing.
void playClip(hm::GameObject& self, std::string_view folder, std::string_view name, bool music) {
    auto path = clipPath(folder, name);
    auto clip = path ? hm::Assets::main().load<hm::audio::AudioClip>(*path) : nullptr;
    if (!clip) {
        hm::log::warning("文字動作找不到聲音:" + std::string(folder) + std::string(name));
        return;
    }
    hm::audio::AudioSource& source = sourceOn(self, music ? "effect-text-music" : "effect-text-sound", music);
    source.setClip(clip);
    // The reused source may stand partway through its previous clip.
    source.setTime(0);
    source.play();
}
}  // namespace

void runBoxAction(std::string_view flowScript, hm::GameObject& self) {
    size_t comma = flowScript.find(',');
    std::string_view verb = flowScript.substr(0, comma);
    // "play-sound,a,b" gives the argument "a,b"; without a comma the whole text is the verb and
    // the argument is empty.
    std::string_view argument =
        comma == std::string_view::npos ? std::string_view() : flowScript.substr(comma + 1);
    if (verb == "play-sound") {
        playClip(self, "audio/sfx/", argument, false);
    } else if (verb == "play-BGM") {
        playClip(self, "audio/music/", argument, true);
    } else if (verb == "call-self") {
        if (!hm::sendMessage(self, argument)) hm::log::warning("文字動作沒有接收者:" + std::string(argument));
    } else {
        hm::log::warning("文字動作沒有接收者，略過:" + std::string(flowScript));
    }
}

}  // namespace game
