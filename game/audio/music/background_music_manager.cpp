/*
 * Keeps one looping source on the last record of a priority-sorted list. Enabling a
 * SetBackgroundMusic builds the box if needed and files a record under that behaviour's instance
 * id; disabling it removes the record by the same id. Both changes end in HandleMusic, which
 * starts a clip only when the top one differs from the source's, while update writes the top clip
 * and volume again every frame.
 */
#include "game/audio/music/background_music_manager.h"

#include <algorithm>

#include "engine/core/log.h"
#include "engine/core/world.h"
#include "game/audio/audio_hooks.h"
#include "game/audio/music/position_set_on_audio_listener.h"
#include "game/persistence/settings/SystemSettingz.h"

namespace game {

HM_REGISTER(BackgroundMusicManager, "BackgroundMusicManager")
HM_REGISTER(SetBackgroundMusic, "SetBackgroundMusic")

void BackgroundMusicManager::awake() {
    Instance = this;
}

void BackgroundMusicManager::onDestroy() {
    // A newer manager may have taken Instance in its own awake; only the current holder clears it.
    if (Instance.get() == this) Instance.reset();
}

std::string BackgroundMusicManager::BGMName() const {
    hm::audio::AudioSource* source = AS.get();
    return source && source->clip() ? source->clip()->name : "none";
}

void BackgroundMusicManager::AddNewBackgroundMusic(const BackgroundMusic& record) {
    // Keyed by setter: two setters of the same clip keep a record each.
    std::erase_if(BackgroundMusicList, [&](const BackgroundMusic& m) { return m.setter == record.setter; });
    // Searches from the back for the last record not above the new priority; base() then points
    // just past it. Among priorities 0, 1, 2 a new 1 lands between 1 and 2; if every record is
    // higher, it goes to the front.
    auto after = std::find_if(BackgroundMusicList.rbegin(), BackgroundMusicList.rend(),
                              [&](const BackgroundMusic& m) { return m.Priority <= record.Priority; });
    BackgroundMusicList.insert(after.base(), record);
    HandleMusic();
}

void BackgroundMusicManager::RemoveBackgroundMusic(const BackgroundMusic& record) {
    std::erase_if(BackgroundMusicList, [&](const BackgroundMusic& m) { return m.setter == record.setter; });
    HandleMusic();
}

void BackgroundMusicManager::HandleMusic() {
    hm::audio::AudioSource* source = AS.get();
    if (!source || BackgroundMusicList.empty()) return;
    const BackgroundMusic& top = BackgroundMusicList.back();
    // The same clip under another record is not restarted; that record's volume arrives with the
    // next update.
    if (source->clip() && source->clip() == top.aAudioClip) return;
    source->setClip(top.aAudioClip);
    source->setVolume(top.volume);
    hm::log::info("更換背景音樂:" + BGMName());
    const AudioHooks& hooks = AudioHooks::installed();
    // With no turningNewScene hook installed, each start counts as outside a scene turn.
    if (!hooks.turningNewScene || !hooks.turningNewScene()) LastPlay = top.aAudioClip;
    if (top.aAudioClip) source->play();
}

void BackgroundMusicManager::update() {
    // One master volume for every screen: the player's setting.
    SystemSettingz::UseVolume();
    gameObject().setName("background-music:" + BGMName());
    hm::audio::AudioSource* source = AS.get();
    if (source && !BackgroundMusicList.empty()) {
        source->setClip(BackgroundMusicList.back().aAudioClip);
        // Undoes any volume written elsewhere since the last frame, which is why SourceFade
        // subtracts its fade afterwards, in the late step.
        source->setVolume(BackgroundMusicList.back().volume);
    }
}

void SetBackgroundMusic::reflect(hm::TypeBuilder<SetBackgroundMusic>& t) {
    t.field("BackgroundMusic", &SetBackgroundMusic::BackgroundMusic)
        .field("Priority", &SetBackgroundMusic::Priority)
        .field("volume", &SetBackgroundMusic::volume);
}

BackgroundMusicManager* SetBackgroundMusic::CreateBackgroundMusicManager() {
    hm::World& world = hm::World::current();
    hm::GameObject& box = world.createObject("background-music:none");
    box.dontDestroyOnLoad();
    auto* source = box.addComponent<hm::audio::AudioSource>();
    source->setPlayOnAwake(false);
    source->setLoop(true);
    source->setMixerGroup("Music");
    box.addComponent<PositionSetOnAudioListener>();
    auto* manager = box.addComponent<BackgroundMusicManager>();
    // HandleMusic does nothing without AS, so it is bound before the caller adds the first record.
    manager->AS = source;
    MusicBoxInstance = &box;
    return manager;
}

void SetBackgroundMusic::onEnable() {
    BackgroundMusicManager* manager = BackgroundMusicManager::Instance.get();
    if (!MusicBoxInstance || !manager) manager = CreateBackgroundMusicManager();
    // Filled anew on each enable: the list holds a copy, so changing these fields while enabled
    // has no effect until the behaviour is enabled again.
    Music.aAudioClip = BackgroundMusic;
    Music.Priority = Priority;
    Music.volume = volume;
    Music.setter = instanceId();
    manager->AddNewBackgroundMusic(Music);
}

void SetBackgroundMusic::onDisable() {
    if (BackgroundMusicManager* manager = BackgroundMusicManager::Instance.get())
        manager->RemoveBackgroundMusic(Music);
}

}  // namespace game
