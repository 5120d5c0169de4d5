/*
 * Keeps one object alive across scene changes, which holds the settings, a pool of reusable
 * objects and the frame-rate figures, and changes scenes behind a curtain. GoScene stores the goal
 * in Loading::goScene and asks the curtain to close. Once closed, the curtain's play routine
 * enters the next scene, and its update opens it again when the goal is the current scene. The
 * curtain's state runs from inScene through turnToMiddle, middle and middleToOver back to inScene.
 */
#include "game/scenes/cross_scene_system.h"

#include <algorithm>
#include <cmath>

#include "engine/core/log.h"
#include "engine/core/world.h"
#include "engine/platform/command_line.h"
#include "engine/scene/scene_manager.h"
#include "game/audio/BGM.h"
#include "game/audio/sound.h"
#include "game/foundation/base/t.h"
#include "game/persistence/saving/DataConvert.h"
#include "game/persistence/saving/f.h"
#include "game/persistence/settings/GlobalSetting.h"
#include "game/scenes/loading.h"
#include "game/scenes/scene.h"

namespace game {

HM_REGISTER(CrossSceneSystem, "CrossSceneSystem")
HM_REGISTER(CrossSceneSystemUI, "CrossSceneSystemUI")

namespace {
// Works on a scaled whole number, so rounding carries over: 59.96 with one place becomes 600 and
// prints "60.0". The fraction is padded on the left, so 1.05 with two places keeps its zero.
// Integer division loses the sign of -0.5, which is why "-" is put back when the whole part is
// "0".
std::string decimals(float value, int places) {
    double scale = std::pow(10.0, places);
    long long scaled = std::llround(static_cast<double>(value) * scale);
    std::string whole = std::to_string(scaled / static_cast<long long>(scale));
    std::string part = std::to_string(std::llabs(scaled % static_cast<long long>(scale)));
    part.insert(0, static_cast<size_t>(places) - part.size(), '0');
    return (scaled < 0 && whole == "0" ? "-" : "") + whole + "." + part;
}
}  // namespace

void CrossSceneSystem::reflect(hm::TypeBuilder<CrossSceneSystem>& t) {
    t.field("aCrossSceneSystemUI", &CrossSceneSystem::aCrossSceneSystemUI);
    t.field("FPSSample", &CrossSceneSystem::FPSSample);
    t.field("LoadingObject", &CrossSceneSystem::LoadingObject);
    t.field("LookFPSTimeSpace", &CrossSceneSystem::LookFPSTimeSpace);
    t.method("GoScene", &CrossSceneSystem::GoScene);
    t.method("AddScene", &CrossSceneSystem::AddScene);
    t.method("PlayBGM", &CrossSceneSystem::playBGMNamed);
    t.method("PlaySound", &CrossSceneSystem::playSoundNamed);
}

// Tries the stored handle, then the world, then a copy of the template. A failure is not
// remembered, so the next call searches again.
CrossSceneSystem* CrossSceneSystem::The() {
    if (CrossSceneSystem* stored = mThe.get()) return stored;
    hm::World* world = hm::World::currentOrNull();
    CrossSceneSystem* found = world ? world->findObjectOfType<CrossSceneSystem>() : nullptr;
    if (!found) {
        hm::SceneManager* manager = hm::SceneManager::main();
        hm::GameObject* copy = manager ? manager->instantiateTemplate(kTemplate) : nullptr;
        found = copy ? copy->getComponent<CrossSceneSystem>() : nullptr;
    }
    if (!found) {
        hm::log::error("CrossSceneSystem Missing.");
        return nullptr;
    }
    // The object may be found before its awake has run, and callers need its settings at once. The
    // guard in setUp makes the later call do nothing.
    found->setUp();
    mThe = hm::Handle<CrossSceneSystem>(found);
    return found;
}

void CrossSceneSystem::setUp() {
    // Once per instance: a second set-up would count the start twice and drop the pool.
    if (setUp_) return;
    setUp_ = true;
    GOPool.clear();
    auto stored = f::isExist("mainSetting") ? DataConvert::StringToData<Setting>(f::LoadString("mainSetting"))
                                            : std::nullopt;
    // Defaults apply both when nothing was saved and when the saved text cannot be converted. The
    // raised PlayCount reaches storage only through onApplicationQuit.
    mainSetting = stored.value_or(Setting{});
    mainSetting.PlayCount += 1;
}

void CrossSceneSystem::awake() {
    setUp();
    // The first instance stays the shared one; a later one does not displace it.
    if (!mThe) mThe = hm::Handle<CrossSceneSystem>(this);
}

void CrossSceneSystem::start() {
    gameObject().dontDestroyOnLoad();
}

void CrossSceneSystem::onEnable() {
    startRoutine(watchFrameRate());
}

void CrossSceneSystem::update() {
    // A delta of zero, as with a stopped clock, gives no rate, so a fixed word is shown instead.
    FPS = t::delta() > 0 ? AvgFPS : "超快!";
}

void CrossSceneSystem::onApplicationQuit() {
    f::SaveString("mainSetting", DataConvert::DataToString(mainSetting));
}

// Fills FPSSample as a ring, overwriting the oldest entry. With two slots holding 60 and 30, the
// average is "45.0", the lowest "30.0" and the longest frame "0.03" seconds. Slots not yet
// overwritten count with their starting values, so the lowest can be 0 and is tested before the
// division.
void CrossSceneSystem::sample(float delta) {
    if (FPSSample.empty() || delta <= 0) return;
    FPSSample[static_cast<size_t>(Index)] = 1.0f / delta;
    Index = (Index + 1) % static_cast<int>(FPSSample.size());
    float sum = 0;
    float lowest = FPSSample.front();
    for (float s : FPSSample) {
        sum += s;
        lowest = std::min(lowest, s);
    }
    AvgFPS = decimals(sum / static_cast<float>(FPSSample.size()), 1);
    LowFPS = decimals(lowest, 1);
    TopTimeDelta = lowest > 0 ? decimals(1.0f / lowest, 2) : "0.00";
}

hm::Routine CrossSceneSystem::watchFrameRate() {
    while (true) {
        // Each sample measures the single frame in which the routine wakes, not the whole interval
        // between two wakes.
        sample(t::delta());
        co_await hm::seconds(LookFPSTimeSpace);
    }
}

hm::GameObject* CrossSceneSystem::GetSceneObject() {
    hm::GameObject* object = nullptr;
    while (!GOPool.empty() && !object) {
        object = GOPool.back().get();
        GOPool.pop_back();
        // A scene change destroys pooled objects that were not carried over: start the pool afresh.
        if (!object) GOPool.clear();
    }
    if (!object) object = &scene::Create();
    object->setActive(true);
    // A pooled object still carries what its last user attached. Those components are destroyed
    // here, so callers add their own each time.
    for (const auto& component : object->components()) {
        if (component->alive()) world().destroy(component.get());
    }
    return object;
}

// Hand an object in only once: duplicates are not looked for, and two entries would give the same
// object to two callers.
void CrossSceneSystem::RemoveSceneObject(hm::GameObject* go) {
    if (!go || !go->alive()) return;
    go->setActive(false);
    if (GOPool.size() < kPoolMax) GOPool.push_back(go->handle());
}

void CrossSceneSystem::GoScene(const std::string& goSceneName) {
    // BGM::Play ignores an empty name, so the music is ramped down here instead.
    BGM::FadeOut();
    GOPool.clear();
    // Must be set before the curtain starts, since its play and update both read the goal from
    // there.
    Loading::goScene = goSceneName;
    if (CrossSceneSystemUI* curtain = aCrossSceneSystemUI.get()) {
        curtain->ToTurn();
    } else {
        hm::log::warning("CrossSceneSystem沒有幕，直接進入" + goSceneName);
        // Without a curtain the loading scene is still tried first; the goal is entered directly
        // only if that fails.
        if (!scene::Go("loading")) scene::Go(goSceneName);
    }
}

void CrossSceneSystem::AddScene(const std::string& addSceneName) {
    hm::SceneManager* manager = hm::SceneManager::main();
    if (!manager || !manager->loadAsync(addSceneName)) hm::log::warning("[" + addSceneName + "]不存在");
}

void CrossSceneSystem::PlayBGM(const std::string& bgmName, float volume) {
    // The volume is a share of the player's setting: 0.5 at a BGMVolume of 0.8 gives a TargetMax
    // of 0.4.
    if (AudioControl* control = BGM::Play(bgmName)) control->TargetMax = mainSetting.BGMVolume * volume;
}

void CrossSceneSystem::PlaySound(const std::string& se, float volume) {
    // The sound starts silent and gets its volume right after, so it is not heard at a level that
    // ignores the player's setting.
    if (hm::audio::AudioSource* source = sound::Play(se, 0.0f))
        source->setVolume(mainSetting.SEVolume * volume);
}

void CrossSceneSystemUI::reflect(hm::TypeBuilder<CrossSceneSystemUI>& t) {
    t.field("aCrossSceneSystem", &CrossSceneSystemUI::aCrossSceneSystem);
    t.field("aState", &CrossSceneSystemUI::aState);
    t.field("TransScene", &CrossSceneSystemUI::TransScene);
    t.field("ToTurnAnimationName", &CrossSceneSystemUI::ToTurnAnimationName);
    t.field("ToTurnAnimationNameBack", &CrossSceneSystemUI::ToTurnAnimationNameBack);
    t.field("FPSShower", &CrossSceneSystemUI::FPSShower);
    t.field("newScene", &CrossSceneSystemUI::newScene);
    t.method("ToTurn", &CrossSceneSystemUI::ToTurn);
    t.method("TurnOver", &CrossSceneSystemUI::TurnOver);
}

// Closes the curtain from inScene and shows the loading indicator when already closed. During
// either animation a call does nothing, so repeated calls cannot start a second one.
void CrossSceneSystemUI::ToTurn() {
    if (aState == State::inScene) {
        aState = State::turnToMiddle;
        startRoutine(play(ToTurnAnimationNameBack, State::middle));
    } else if (aState == State::middle) {
        CrossSceneSystem* system = aCrossSceneSystem.get();
        if (hm::GameObject* indicator = system ? system->LoadingObject.get() : nullptr)
            indicator->setActive(true);
    }
}

void CrossSceneSystemUI::TurnOver() {
    // Only a fully closed curtain can open. Leaving middle at once also stops update from calling
    // this again on the next frame.
    if (aState != State::middle) return;
    CrossSceneSystem* system = aCrossSceneSystem.get();
    if (hm::GameObject* indicator = system ? system->LoadingObject.get() : nullptr)
        indicator->setActive(false);
    aState = State::middleToOver;
    startRoutine(play(ToTurnAnimationName, State::inScene));
}

// Real seconds: the curtain must finish while the game clock is stopped.
hm::Routine CrossSceneSystemUI::play(std::string animation, State then) {
    float length = 0;
    if (hm::anim::Animator* animator = TransScene.get()) {
        animator->play(animation, 0, 0.0f);
        // Read after play, so it is the length of the state just started. Without an animator it
        // stays 0 and the curtain changes state without waiting.
        length = animator->currentStateLength();
    }
    if (length > 0) co_await hm::realSeconds(length);
    // Has to come before ToTurn, which shows the indicator only in state middle.
    aState = then;
    if (then == State::middle) {
        ToTurn();  // closed: show the indicator
        // newScene is tried first; if it cannot be entered, the goal itself is.
        if (!scene::Go(newScene)) scene::Go(Loading::goScene);
    }
}

void CrossSceneSystemUI::start() {
    bool shown = hm::platform::CommandLine::current().has("-fps") || GlobalSetting::main()->isDebug;
    if (hm::ui::UIText* text = FPSShower.get()) text->gameObject().setActive(shown);
}

void CrossSceneSystemUI::update() {
    CrossSceneSystem* system = aCrossSceneSystem.get();
    hm::ui::UIText* text = FPSShower.get();
    if (system && text && text->gameObject().activeInHierarchy()) text->text = "FPS " + system->FPS;
    // While the loading scene is current its name differs from the goal, so the curtain stays
    // closed until the goal has taken over.
    if (aState == State::middle && scene::Name() == Loading::goScene) TurnOver();
}

}  // namespace game
