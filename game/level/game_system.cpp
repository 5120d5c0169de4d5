#include "game/level/game_system.h"

#include "engine/core/log.h"
#include "engine/core/messages.h"
#include "engine/platform/command_line.h"
#include "game/foundation/base/GameTimer.h"
#include "game/level/scene_lookup.h"
#include "game/persistence/data_center.h"
#include "game/persistence/saving/f.h"
#include "game/persistence/settings/GlobalSetting.h"

namespace game {

HM_REGISTER(GameSystem, "GameSystem")

void GameSystem::reflect(hm::TypeBuilder<GameSystem>& t) {
    t.field("ep", &GameSystem::ep);
    t.field("type", &GameSystem::type_);
    t.field("playing", &GameSystem::playing);
    t.field("log_", &GameSystem::log_);
    t.field("needNomalizedTime", &GameSystem::needNomalizedTime);
    t.field("animator", &GameSystem::animator);
    t.field("pauseMenu", &GameSystem::pauseMenu);
    t.field("escMenu", &GameSystem::escMenu);
    t.field("a", &GameSystem::a);
    t.field("choosePad", &GameSystem::choosePad);
    t.method("snapToBlack", &GameSystem::snapToBlack);
    t.method("snapToClear", &GameSystem::snapToClear);
    t.method("gameOver", &GameSystem::gameOver);
}

MessageCenter& GameSystem::messageCenter() {
    if (!messageCenter_) {
        messageCenter_ = std::make_unique<MessageCenter>();
        messageCenter_->subscribeObjectMethod(static_cast<int32_t>(MessageType::setCameraSpeed),
                                              MessageCenter::ObjectMethod([this](const std::any& speed) {
                                                  if (const float* s = std::any_cast<float>(&speed))
                                                      cameraSpeed = *s;
                                              }));
    }
    return *messageCenter_;
}

void GameSystem::awake() {
    SceneSingleton<GameSystem>::awake();
    if (insideActive.get() != this) return;
    auto setting = GlobalSetting::main();
    if (setting && setting->isDebug) log_ = true;
    if ((!setting || setting->type != GlobalSetting::android) &&
        hm::platform::CommandLine::current().has("-log")) {
        log_ = true;
    }
    // Errors always reach the console; the rest only while logging is on.
    hm::log::setConsoleLevel(log_ ? hm::log::Level::Debug : hm::log::Level::Error);
    // Fades run on real time: a story may stop the game clock and still fade.
    if (hm::anim::Animator* fader = animator.get()) fader->updateMode = hm::anim::UpdateMode::UnscaledTime;
    if (ep == 0) hm::log::error("GameSystem的EP不可設定為0");
    if (!DataCenter::GlobalDataFloatTable.contains("ep")) {
        DataCenter::GlobalDataFloatTable.set("ep", f::LoadFloat("ep"));
    }
}

void GameSystem::start() {
    GameManagerLookup::createNameToSceneObject();
    if (type_ == Type::intoGame) {
        controlA(false);
        if (hm::GameObject* menu = escMenu.get()) menu->setActive(false);
    }
    hm::broadcastMessage(gameObject(), "qivStart");
}

void GameSystem::update() {
    if (GameTimer* timer = GameTimer::active()) {
        bool run = playing && !focusPaused;
        if (timer->Playing() != run) timer->setPlaying(run);
    }
    if (doSimulateButtonDown) {
        auto pressed = std::move(doSimulateButtonDown);
        doSimulateButtonDown = nullptr;
        pressed();
    }
}

void GameSystem::onDisable() {
    // A fade cut short by a scene change still answers its caller.
    finishFade();
}

bool GameSystem::pauseMenuOpen() const {
    const hm::GameObject* menu = pauseMenu.get();
    return menu && menu->activeInHierarchy();
}

void GameSystem::onApplicationPause(bool paused) {
    if (!pauseMenuOpen()) focusPaused = paused;
}

void GameSystem::onApplicationFocus(bool focused) {
    if (!pauseMenuOpen()) focusPaused = !focused;
}

void GameSystem::fadeToBlack(std::function<void()> onOver, float speed) {
    fade("to-black", 1.0f, std::move(onOver), speed);
}

void GameSystem::fadeToClear(std::function<void()> onOver, float speed) {
    fade("to-clear", needNomalizedTime, std::move(onOver), speed);
}

void GameSystem::finishFade() {
    if (fadeRoutine_) stopRoutine(fadeRoutine_);
    fadeRoutine_ = 0;
    auto over = std::move(fadeOver_);
    fadeOver_ = nullptr;
    if (over) over();
}

void GameSystem::fade(const char* state, float needed, std::function<void()> onOver, float speed) {
    finishFade();
    hm::anim::Animator* fader = animator.get();
    if (!fader) {
        hm::log::warning("<color=red>GameSystem沒有淡入淡出的動畫</color>");
        if (onOver) onOver();
        return;
    }
    fader->speed = speed;
    fader->play(state, 0, 0.0f);
    fadeOver_ = std::move(onOver);
    if (gameObject().activeInHierarchy()) {
        fadeRoutine_ = startRoutine(fadeWatch(needed));
    } else {
        finishFade();
    }
}

hm::Routine GameSystem::fadeWatch(float needed) {
    while (true) {
        hm::anim::Animator* fader = animator.get();
        if (!fader || fader->normalizedTime() >= needed) break;
        co_await hm::nextFrame();
    }
    fadeRoutine_ = 0;
    finishFade();
}

void GameSystem::snapToBlack() {
    if (hm::anim::Animator* fader = animator.get()) fader->play("to-black", 0, 1.0f);
}

void GameSystem::snapToClear() {
    if (hm::anim::Animator* fader = animator.get()) fader->play("to-clear", 0, 1.0f);
}

void GameSystem::controlA(bool show) {
    if (hm::GameObject* button = a.get()) button->setActive(show);
}

void GameSystem::gameOver() {
    hm::log::info("Game Over!");
}

}  // namespace game
