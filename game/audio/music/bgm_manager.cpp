/*
 * Plays named entries on a main source and uses a second one only for the incoming track of a
 * cross-fade. Requests end in set(), which starts the clip and records the entry and its priority;
 * snapPlay guards that with the priority test, while fades run as routines that move the volumes
 * frame by frame. The ids in fade_ and crossFade_ say which routines to stop, and a routine zeroes
 * its id before calling back. nowBGM_ points into nameToBGM_, so the map must not be cleared while
 * music is set.
 */
#include "game/audio/music/bgm_manager.h"

#include <algorithm>
#include <cmath>

#include "engine/core/log.h"
#include "engine/core/world.h"
#include "game/foundation/util/member_codec.h"
#include "game/persistence/saving/value_text.h"

namespace game {

HM_REGISTER(BGM_Manager, "BGM_Manager")

namespace {

// Seconds as the log prints them: 1 / speed.
std::string secondsText(float speed) {
    return floatText(1.0f / speed);
}

// The volume matters too: a finished fadeDown leaves its source playing at 0.
bool audible(const hm::audio::AudioSource* source) {
    return source && source->isPlaying() && source->volume() > 0;
}

void callOnce(std::function<void()>& callback) {
    // Cleared before the call: the callback may install the next one.
    std::function<void()> call = std::move(callback);
    // Moving from a std::function leaves it in an unspecified state, so it is emptied explicitly.
    callback = nullptr;
    if (call) call();
}

// The share of a fade that one frame covers; a fade of no length completes in one step.
float stepShare(float dt, float seconds) {
    // A 0.02 s frame covers 0.01 of a 2 s fade.
    return seconds > 0 ? dt / seconds : 1.0f;
}

}  // namespace

void BGM_Manager::reflect(hm::TypeBuilder<BGM_Manager>& t) {
    t.field("BGM_List", &BGM_Manager::BGM_List)
        .field("audioSource", &BGM_Manager::audioSource)
        .field("audioSource2", &BGM_Manager::audioSource2)
        .field("maxVolume", &BGM_Manager::maxVolume);
}

void BGM_Manager::awake() {
    SceneSingleton<BGM_Manager>::awake();
    // The base awake can leave this component dead; the rest of the setup is for a live one.
    if (!alive()) return;
    audioListener = world().findObjectOfType<hm::audio::AudioListener>();
    nameToBGM_.clear();
    for (const aBGM& entry : BGM_List) {
        if (!entry.audioClip) {
            hm::log::warning("BGM_Manager: 一個背景音樂沒有音訊");
            continue;
        }
        nameToBGM_[entry.name()] = entry;
    }
    maxVolume = topVolume();
}

void BGM_Manager::onDestroy() {
    nowBGM_ = nullptr;
}

void BGM_Manager::lateUpdate() {
    // The listener goes with its scene; the next one is found once it is gone.
    hm::audio::AudioListener* listener = audioListener.get();
    if (!listener) {
        listener = world().findObjectOfType<hm::audio::AudioListener>();
        audioListener = listener;
    }
    // Runs in the late step, so movement of the listener during the frame's updates is already
    // included.
    if (listener) transform().setPosition(listener->transform().position());
}

float BGM_Manager::topVolume() const {
    // NaN fails every ordering comparison, so clamp could not bring it into range, and a
    // cross-fade's test for having reached the top would never hold.
    return std::isnan(maxVolume) ? 0.0f : std::clamp(maxVolume, 0.0f, 1.0f);
}

void BGM_Manager::snapPlay(const std::string& name, int priority) {
    hm::log::info("瞬間切換背景音樂:" + name);
    if (nowBGM_) {
        // The same music is left alone only while it is heard: after a fade-out it starts again.
        bool same = nowBGM_->name() == name && audible(audioSource.get());
        // Equal priority replaces the music: against nowPriority_ 2, a request at 1 is refused and
        // one at 2 goes through. The empty name is held to the same test. Once nowBGM_ is null,
        // any priority passes.
        if (same || priority < nowPriority_) return;
    }
    if (name.empty()) {
        nowBGM_ = nullptr;
        // Running fades are ended as well, or their next step would go on changing the volumes of
        // stopped sources.
        stopFades();
        if (hm::audio::AudioSource* main = audioSource.get()) main->stop();
        if (hm::audio::AudioSource* second = audioSource2.get()) second->stop();
        return;
    }
    // set() has just stored the entry's own priority. Asking with 2 for an entry of 1 raises it to
    // 2; asking with 0 leaves it at 1.
    if (set(audioSource.get(), name)) nowPriority_ = std::max(priority, nowBGM_->priority);
}

bool BGM_Manager::set(hm::audio::AudioSource* source, const std::string& name) {
    auto it = nameToBGM_.find(name);
    // Both failures return before the source or nowBGM_ is touched, so the current music carries
    // on.
    if (it == nameToBGM_.end()) {
        hm::log::error(name + " 不存在");
        return false;
    }
    if (!source) {
        hm::log::error("BGM_Manager: 沒有設定播放 " + name + " 的音源");
        return false;
    }
    const aBGM& entry = it->second;
    source->setMixerGroup(entry.mixer);
    source->setClip(entry.audioClip);
    source->setVolume(entry.volume);
    source->play();
    nowBGM_ = &entry;
    nowPriority_ = entry.priority;
    return true;
}

void BGM_Manager::setLoop(bool loop) {
    if (hm::audio::AudioSource* main = audioSource.get()) main->setLoop(loop);
}

void BGM_Manager::setVolumeAndMaxVlome(float volume) {
    maxVolume = volume;
    // topVolume() reads maxVolume, hence the raw value is stored first: 1.7 ends up as 1 in the
    // field and on the main source.
    maxVolume = topVolume();
    if (hm::audio::AudioSource* main = audioSource.get()) main->setVolume(maxVolume);
}

bool BGM_Manager::isFading() const {
    const hm::RoutineScheduler& routines = world().routines();
    // An id can outlast its routine, so the scheduler is asked as well.
    return (fade_ && routines.running(fade_)) || crossFadeRunning();
}

void BGM_Manager::finishFade() {
    callOnce(onVolumeChangingOverOnce);
}

void BGM_Manager::stopFades() {
    settleCrossFade();
    if (fade_) stopRoutine(fade_);
    fade_ = 0;
}

void BGM_Manager::track(hm::RoutineId& slot, hm::RoutineId started) {
    // A fade that ended in its first step has cleared its slot, and its callbacks may have filled it
    // with the next fade: only one still running is kept.
    if (started && world().routines().running(started)) slot = started;
}

bool BGM_Manager::crossFadeRunning() const {
    return crossFade_ && world().routines().running(crossFade_);
}

void BGM_Manager::keepLouderOnMain() {
    hm::audio::AudioSource* main = audioSource.get();
    hm::audio::AudioSource* second = audioSource2.get();
    // The handles trade roles while both sources keep sounding. With main at 0.3 and second at
    // 0.5, the second becomes main, taking over the loop setting first because setLoop reaches
    // only the main source. Equal volumes stay as they are.
    if (main && second && second->volume() > main->volume()) {
        second->setLoop(main->loop());
        std::swap(audioSource, audioSource2);
    }
}

void BGM_Manager::settleCrossFade() {
    // Must come before the routine is stopped: afterwards crossFadeRunning() is false and the
    // quieter track would play on.
    if (crossFadeRunning()) {
        keepLouderOnMain();
        if (hm::audio::AudioSource* second = audioSource2.get()) {
            second->stop();
            second->setVolume(0);
        }
    }
    if (crossFade_) stopRoutine(crossFade_);
    crossFade_ = 0;
}

void BGM_Manager::volumeDownNowBGM(std::function<void()> onOver, float speed) {
    hm::log::info("無音化 漸變:" + secondsText(speed) + "秒");
    stopFades();
    track(fade_, startRoutine(fadeDown(std::move(onOver), speed)));
}

hm::Routine BGM_Manager::fadeDown(std::function<void()> onOver, float speed) {
    hm::audio::AudioSource* main = audioSource.get();
    float start = main ? main->volume() : 0.0f;
    // The handle is resolved again after each wait, since the source can be destroyed between
    // frames. A source already at 0 skips the loop and completes at once.
    while ((main = audioSource.get()) && main->volume() > 0) {
        float seconds = 1.0f / speed;
        // The drop is a share of the starting volume, which makes the fade linear. From 0.8 at
        // speed 0.5 the fade takes 2 s, so a 0.1 s frame takes off 0.04 and about 20 frames reach
        // silence.
        main->setVolume(main->volume() - start * stepShare(world().time().deltaTime(), seconds));
        co_await hm::nextFrame();
    }
    if ((main = audioSource.get())) main->setVolume(0);
    // Cleared before the callbacks, which may start the next fade: stopFades() then finds no id
    // for this routine, and the id they store is not wiped afterwards.
    fade_ = 0;
    finishFade();
    if (onOver) onOver();
}

void BGM_Manager::volumeUpNowBGM(std::function<void()> onOver, const std::string& name, float speed) {
    hm::log::info("漸變播放BGM:" + name + " 漸變:" + secondsText(speed) + "秒");
    onVolumeChangingOverOnce = nullptr;
    // Fades stop first, so that settling a cross-fade cannot put its track over the new music.
    stopFades();
    snapPlay(name, 2);
    track(fade_, startRoutine(fadeUp(std::move(onOver), speed)));
}

hm::Routine BGM_Manager::fadeUp(std::function<void()> onOver, float speed) {
    onVolumeChangingOverOnce = nullptr;
    hm::audio::AudioSource* main = audioSource.get();
    // Overrides the entry volume that snapPlay sets; the fade rises to topVolume() instead.
    if (main) main->setVolume(0);
    // The goal is read each frame, so a change of maxVolume counts midway. A goal of 0 completes
    // at once.
    while ((main = audioSource.get()) && main->volume() < topVolume()) {
        float seconds = 1.0f / speed;
        main->setVolume(main->volume() + topVolume() * stepShare(world().time().deltaTime(), seconds));
        co_await hm::nextFrame();
    }
    if ((main = audioSource.get())) main->setVolume(topVolume());
    fade_ = 0;
    finishFade();
    if (onOver) onOver();
}

void BGM_Manager::volumeDownAndChangeBGM(const std::string& name, int priority, float speed) {
    hm::log::info("無音化接者漸變播放BGM:" + name + " 漸變:" + secondsText(speed) + "秒");
    // The callback holds a handle instead of `this`, so it does nothing once the manager is gone.
    // The priority is weighed when the fade ends, against the entry current then.
    hm::Handle<BGM_Manager> self(this);
    volumeDownNowBGM(
        [self, name, priority] {
            if (BGM_Manager* manager = self.get()) manager->snapPlay(name, priority);
        },
        speed);
}

void BGM_Manager::fadeBGM_change(const std::string& newName, float duration) {
    hm::log::info("漸變播放BGM:" + newName + " 漸變:" + floatText(duration) + "秒");
    onVolumeChangingOverOnce = nullptr;
    // A cross-fade under way: the louder track carries on as the one fading out.
    if (crossFadeRunning()) keepLouderOnMain();
    // Stopped without settleCrossFade(), which would silence the second source that the new
    // cross-fade may continue from.
    if (crossFade_) stopRoutine(crossFade_);
    track(crossFade_, startRoutine(crossFade(newName, duration)));
}

hm::Routine BGM_Manager::crossFade(std::string newName, float duration) {
    hm::audio::AudioSource* second = audioSource2.get();
    auto it = nameToBGM_.find(newName);
    // The incoming track may already be the one fading on the second source: it goes on from there.
    bool continuing =
        second && it != nameToBGM_.end() && second->clip() == it->second.audioClip && second->isPlaying();
    // Suppose the outgoing track is at 0.4 and the incoming at 0.6 when the outgoing one is asked
    // for again. keepLouderOnMain() has moved the louder to main, and the requested track, still
    // playing on the second source, rises from 0.4 instead of restarting.
    float secondStart = continuing ? second->volume() : 0.0f;
    // set() also refuses a null source, so `second` is valid from here on.
    if (!continuing && !set(second, newName)) {
        crossFade_ = 0;
        co_return;
    }
    if (continuing) {
        // set() was skipped for a continuing track, so its bookkeeping is done here.
        nowBGM_ = &it->second;
        nowPriority_ = nowBGM_->priority;
    }
    hm::audio::AudioSource* main = audioSource.get();
    float start = main ? main->volume() : 0.0f;
    second->setVolume(secondStart);
    while (true) {
        main = audioSource.get();
        second = audioSource2.get();
        if (!main || !second) break;
        if (main->volume() <= 0 && second->volume() >= topVolume()) {
            // The arrived track moves to the main source, where snapPlay and the single fades
            // expect it. set() starts the clip there, so the position is read beforehand and
            // restored after it, and only then is the second source silenced.
            double position = second->time();
            set(main, newName);
            main->setTime(position);
            second->setVolume(0);
            second->stop();
            crossFade_ = 0;
            finishFade();
            co_return;
        }
        float share = stepShare(world().time().deltaTime(), duration);
        // Over 2 s, a 0.1 s frame has a share of 0.05: main falling from 0.6 loses 0.03, while the
        // second gains 0.05 if the top is 1. A continued track gets there early and waits at the
        // cap.
        main->setVolume(std::max(0.0f, main->volume() - start * share));
        second->setVolume(std::min(topVolume(), second->volume() + topVolume() * share));
        co_await hm::nextFrame();
    }
    crossFade_ = 0;
}

}  // namespace game

namespace hm {

bool FieldCodec<game::aBGM>::read(const Json& j, game::aBGM& out, const RefResolver& refs,
                                  std::string& error) {
    using game::aBGM;
    using game::member;
    return game::readMembers(j, out, refs, error, member("audioClip", &aBGM::audioClip),
                             member("volume", &aBGM::volume), member("priority", &aBGM::priority),
                             member("mixer", &aBGM::mixer));
}

}  // namespace hm
