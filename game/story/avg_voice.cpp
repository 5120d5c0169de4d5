// The developer voice modes: record one clip per talk line (mode 1), or play the recorded ones (mode 2).
#include <cstdlib>

#include "engine/audio/wav_file.h"
#include "engine/core/log.h"
#include "engine/platform/command_line.h"
#include "engine/platform/data_folder.h"
#include "game/story/avg_system.h"
#include "game/story/voice_clip.h"

namespace game {

void AVGSystem::startVoiceModes() {
    const auto& commandLine = hm::platform::CommandLine::current();
    if (auto maker = commandLine.record()) {
        mode = 1;
        audioMaker = *maker;
    } else if (auto player = commandLine.playRecord()) {
        mode = 2;
        audioMaker = *player;
    }
    if (audioMaker.empty()) {
        const char* user = std::getenv("USER");
        audioMaker = user ? user : "someone";
    }
    if (mode == 2 && !talkSouce.get()) {
        auto* source = gameObject().getComponent<hm::audio::AudioSource>();
        if (!source) source = gameObject().addComponent<hm::audio::AudioSource>();
        source->setMixerGroup("Voice");
        talkSouce = hm::Handle<hm::audio::AudioSource>(source);
    }
}

std::filesystem::path AVGSystem::getSaveAudioRelativePath() const {
    // A plain talk line has no key: its line number tells the clips apart.
    std::string key = previousTalkKey.empty() ? "line-" + std::to_string(Index + 1) : previousTalkKey;
    return voiceClipRelativePath(audioMaker, sceneChapter(), Story ? Story->name : "", key);
}

void AVGSystem::voiceForTalkLine(const std::string& key) {
    previousTalkKey = key;
    if (mode == 1) {
        if (!microphone_) microphone_ = std::make_shared<hm::audio::Microphone>();
        microphone_->start(30);
        voicePath_ = getSaveAudioRelativePath();
    } else if (mode == 2) {
        endTalk();
        std::filesystem::path file = hm::platform::dataFolder() / getSaveAudioRelativePath();
        std::error_code error;  // a talk key can make a name too long to look up: no voice then
        if (std::filesystem::exists(file, error)) LoadClipAndPlay(file);
    }
}

void AVGSystem::endRecordOneAudioClip() {
    if (!microphone_ || !microphone_->recording()) return;
    auto clip = microphone_->stop(voicePath_.stem().string());
    if (!clip) return;
    trimSilence(*clip);
    std::filesystem::path file = hm::platform::dataFolder() / voicePath_;
    // A clip once recorded is kept; delete the file to record the line again.
    std::error_code error;
    if (std::filesystem::exists(file, error)) return;
    std::filesystem::create_directories(file.parent_path(), error);
    if (error || !hm::audio::saveWav(*clip, file)) hm::log::error("save error");
}

void AVGSystem::endTalk() {
    hm::audio::AudioSource* source = talkSouce.get();
    if (source && source->clip()) source->stop();
}

void AVGSystem::LoadClipAndPlay(const std::filesystem::path& file) {
    hm::audio::AudioSource* source = talkSouce.get();
    auto clip = hm::audio::loadClipFile(file);
    if (!source || !clip) return;
    source->setClip(std::move(clip));
    source->play();
}

}  // namespace game
