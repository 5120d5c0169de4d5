/*
 * Runs a scene's clock, fades and touch hints. Each frame, update folds the playing flag, the
 * focus flag and the held-pause counts into one answer and writes it to GameTimer; holdPause also
 * stops the timer at once, while releasePause leaves the restart to the next update. A fade plays
 * an animator state and starts a routine that watches its progress, and finishFade hands the
 * stored callback back whether the fade completes, is replaced or is cut short by disabling.
 * Outside pieces answer questions through hooks, which may be empty.
 */
#include "game/level/game_system.h"
#include "game/audio/effects/fixed_sound_list.h"
#include "game/persistence/settings/SystemSettingz.h"

#include "engine/core/log.h"
#include "engine/core/messages.h"
#include "engine/platform/command_line.h"
#include "engine/ui/text_field.h"
#include "engine/window/window.h"
#include "game/foundation/base/GameTimer.h"
#include "game/foundation/input/action_input.h"
#include "game/level/game_flow.h"
#include "game/level/scene_lookup.h"
#include "game/persistence/data_center.h"
#include "game/persistence/saving/f.h"
#include "game/persistence/settings/GlobalSetting.h"
#include "game/story/language/language_system.h"

namespace game {

HM_REGISTER(GameSystem, "GameSystem")

void GameSystem::reflect(hm::TypeBuilder<GameSystem>& t) {
    // The strings are the names used in scene files, so they must stay as they are even when a
    // member is renamed, as "type" does for type_. Runtime state such as focusPaused and the pause
    // counts is not registered.
    t.field("ep", &GameSystem::ep);
    t.field("type", &GameSystem::type_);
    t.field("playing", &GameSystem::playing);
    t.field("log_", &GameSystem::log_);
    t.field("needNomalizedTime", &GameSystem::needNomalizedTime);
    t.field("animator", &GameSystem::animator);
    t.field("cameraAgent", &GameSystem::cameraAgent);
    t.field("pauseMenu", &GameSystem::pauseMenu);
    t.field("escMenu", &GameSystem::escMenu);
    t.field("a", &GameSystem::a);
    t.field("choosePad", &GameSystem::choosePad);
    t.field("leftChoose", &GameSystem::leftChoose);
    t.field("rightChoose", &GameSystem::rightChoose);
    t.field("buttonLeft", &GameSystem::buttonLeft);
    t.field("buttonRight", &GameSystem::buttonRight);
    t.field("leftMoveButton", &GameSystem::leftMoveButton);
    t.field("rightMoveButton", &GameSystem::rightMoveButton);
    t.field("joystickAnimator", &GameSystem::joystickAnimator);
    t.field("aButtonAnimator", &GameSystem::aButtonAnimator);
    t.method("setMoveButtonVisible", &GameSystem::setMoveButtonVisible);
    t.method("setAShine", &GameSystem::setAShine);
    t.method("controlA", &GameSystem::controlA);
    t.method("snapToBlack", &GameSystem::snapToBlack);
    t.method("snapToClear", &GameSystem::snapToClear);
    t.method("gameOver", &GameSystem::gameOver);
}

// The static is built on the first call, so other pieces can fill hooks before any game system
// exists.
GameSystem::Hooks& GameSystem::hooks() {
    static Hooks hooks;
    return hooks;
}

namespace {
// An empty hook counts as no story, so the move hint can still end when nothing has filled it.
bool storyRunning() {
    auto& running = GameSystem::hooks().storyRunning;
    return running && running();
}

// A filled hook decides alone; the input actions are read only when it is empty.
bool playerMovesSideways() {
    if (auto& moves = GameSystem::hooks().playerMovesSideways) return moves();
    return ActionInput::heldAny(Screen::Play, InputAction::LeftMove) ||
           ActionInput::heldAny(Screen::Play, InputAction::RightMove);
}

void setCursorVisible(bool visible) {
    if (hm::Window* window = hm::Window::current()) window->setCursorVisible(visible);
}
}  // namespace

// The channel is made on first use and its own subscription is added before anyone receives it.
// The handler captures this, so the channel must not outlive the game system that owns it.
MessageCenter& GameSystem::messageCenter() {
    if (!messageCenter_) {
        messageCenter_ = std::make_unique<MessageCenter>();
        messageCenter_->subscribeObjectMethod(static_cast<int32_t>(MessageType::setCameraSpeed),
                                              MessageCenter::ObjectMethod([this](const std::any& speed) {
                                                  // The cast yields null unless the message holds
                                                  // exactly a float: 2.0f sets the speed, while an int
                                                  // 2 or a double 2.0 leaves it unchanged.
                                                  if (const float* s = std::any_cast<float>(&speed))
                                                      cameraSpeed = *s;
                                              }));
    }
    return *messageCenter_;
}

void GameSystem::awake() {
    SceneSingleton<GameSystem>::awake();
    // The base class has just settled which instance is active; another one stops here, before it
    // touches the log level, the chapter value or the volume.
    if (insideActive.get() != this) return;
    auto setting = GlobalSetting::main();
    bool verbose = setting && setting->isDebug;
    if ((!setting || setting->type != GlobalSetting::android) &&
        hm::platform::CommandLine::current().has("-log")) {
        verbose = true;
    }
    // A developer's request can switch logging on but never off. With log_ false and verbose true
    // the level is Debug, with log_ true and verbose false it is Info, and with both false only
    // errors are printed.
    log_ = log_ || verbose;
    // Errors always reach the console; info and warnings while logging is on; debug lines (every saved
    // key, the settings as XML) only when a developer asked for them.
    hm::log::setConsoleLevel(!log_ ? hm::log::Level::Error : verbose ? hm::log::Level::Debug : hm::log::Level::Info);
    // Fades run on real time: a story may stop the game clock and still fade.
    if (hm::anim::Animator* fader = animator.get()) fader->updateMode = hm::anim::UpdateMode::UnscaledTime;
    // This only reports; awake carries on with chapter 0.
    if (ep == 0) hm::log::error("GameSystem的EP不可設定為0");
    mainCamera = hm::Handle<hm::render::Camera>(hm::render::Camera::main());
    // A value already in the table wins over the stored one, so entering another scene does not
    // overwrite what the running game has set.
    if (!DataCenter::GlobalDataFloatTable.contains("ep")) {
        DataCenter::GlobalDataFloatTable.set("ep", f::LoadFloat("ep"));
    }
    LanguageSystem::useStored();
    // One master volume for every screen: the player's setting, which the music box also applies.
    SystemSettingz::UseVolume();
}

void GameSystem::start() {
    GameManagerLookup::createNameToSceneObject();
    setCursorVisible(false);
    if (type_ == Type::game) {
        if (hm::anim::Animator* hint = joystickAnimator.get()) {
            hint->setEnabled(true);
            hint->play("control-ui-shine-double");
        }
    } else {
        hideIntoGameControls();
    }
    // Colour feedback stays off while the opening hint plays; endMoveHintOnFirstMove turns it on.
    setAxisFeedback(false);
    // Sent last, so receivers find the name lookup built and the controls already shown or hidden.
    hm::broadcastMessage(gameObject(), "qivStart");
}

void GameSystem::hideIntoGameControls() {
    auto hide = [](hm::GameObject* object) {
        if (object) object->setActive(false);
    };
    hide(escMenu.get());
    if (QivUIButton* b = leftChoose.get()) hide(&b->gameObject());
    if (QivUIButton* b = rightChoose.get()) hide(&b->gameObject());
    if (TouchAxisButton* b = buttonLeft.get()) hide(&b->gameObject());
    if (TouchAxisButton* b = buttonRight.get()) hide(&b->gameObject());
    if (hm::anim::Animator* shine = aButtonAnimator.get()) hide(&shine->gameObject());
    hide(a.get());
    setAShine(false);
}

void GameSystem::setAxisFeedback(bool on) {
    if (TouchAxisButton* b = buttonLeft.get()) b->useColorFeedback = on;
    if (TouchAxisButton* b = buttonRight.get()) b->useColorFeedback = on;
}

// The opening hint of the move pad ends the first time the player moves outside a story.
void GameSystem::endMoveHintOnFirstMove() {
    hm::anim::Animator* hint = joystickAnimator.get();
    // The enabled flag doubles as the once-only mark: the hint is disabled below, so later frames
    // leave here.
    if (!hint || !hint->enabled() || !playerMovesSideways() || storyRunning()) return;
    setAxisFeedback(true);
    hint->play("none");
    // Evaluating now applies the "none" pose before the animator is switched off; otherwise the
    // last shine pose could stay on screen.
    hint->evaluate();
    hint->setEnabled(false);
}

// The timer is stopped here as well as in update, so code later in the same frame already sees the
// pause. Each hold needs one release with the same reason.
void GameSystem::holdPause(PauseReason reason) {
    ++pauseCounts_[static_cast<int>(reason)];
    if (GameTimer* timer = GameTimer::active(); timer && timer->Playing()) timer->setPlaying(false);
}

// Two hit-stop holds and one release leave a count of 1, so time stays still. A surplus release is
// ignored, which keeps the count from going negative and swallowing a later hold.
void GameSystem::releasePause(PauseReason reason) {
    int& count = pauseCounts_[static_cast<int>(reason)];
    if (count > 0) --count;
}

bool GameSystem::gameTimeRuns() const {
    for (int count : pauseCounts_) {
        if (count > 0) return false;
    }
    return playing && !focusPaused;
}

void GameSystem::update() {
    if (GameTimer* timer = GameTimer::active()) {
        bool run = gameTimeRuns();
        if (timer->Playing() != run) timer->setPlaying(run);
    }
    // A text field that edits needs the keyboard's text even while the level plays behind its menu.
    if (hm::Window* window = hm::Window::current())
        window->setTextComposition(!playing || hm::ui::TextField::editingField());
    if (doSimulateButtonDown) {
        // The action is moved out and the member cleared before the call, so it runs once and may
        // queue a new action for the next frame.
        auto pressed = std::move(doSimulateButtonDown);
        doSimulateButtonDown = nullptr;
        pressed();
    }
    if (type_ == Type::game) {
        endMoveHintOnFirstMove();
    } else {
        // Outside a level the cursor is hidden again every frame, whatever showed it in between; a
        // level hides it once, in start.
        setCursorVisible(false);
    }
}

void GameSystem::onDisable() {
    // A fade cut short by a scene change still answers its caller.
    finishFade();
    ASoundManager::clear();
    // update may have turned text composition off during play, so it is turned back on for
    // whatever follows.
    if (hm::Window* window = hm::Window::current()) window->setTextComposition(true);
}

// An unassigned menu, or one under an inactive parent, counts as closed.
bool GameSystem::pauseMenuOpen() const {
    const hm::GameObject* menu = pauseMenu.get();
    return menu && menu->activeInHierarchy();
}

// Pause and focus events write the same flag, so the latest one decides. While the pause menu is
// open the flag keeps its value.
void GameSystem::onApplicationPause(bool paused) {
    if (!pauseMenuOpen()) focusPaused = paused;
}

void GameSystem::onApplicationFocus(bool focused) {
    if (!pauseMenuOpen()) focusPaused = !focused;
}

void GameSystem::fadeToBlack(std::function<void()> onOver, float speed) {
    fade("to-black", 1.0f, std::move(onOver), speed);
}

// At the default 0.75 the callback comes with a quarter of the clip still to play.
void GameSystem::fadeToClear(std::function<void()> onOver, float speed) {
    fade("to-clear", needNomalizedTime, std::move(onOver), speed);
}

// The routine id and the stored callback are cleared before the callback runs, so it sees fading()
// as false and can start a new fade without being called again itself.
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
        // Without an animator nothing can be awaited, so the caller goes on at once.
        if (onOver) onOver();
        return;
    }
    fader->speed = speed;
    // Starting at time 0 replays the clip from its beginning even if the same state was already
    // showing.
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
        // The animator is looked up anew each frame because it can vanish during the fade; the
        // loop then ends and the callback still runs.
        hm::anim::Animator* fader = animator.get();
        if (!fader || fader->normalizedTime() >= needed) break;
        co_await hm::nextFrame();
    }
    // Cleared first so that finishFade does not try to stop the routine it is being called from.
    fadeRoutine_ = 0;
    finishFade();
}

void GameSystem::snapToBlack() {
    // Time 1.0 is the end of the clip, so the screen is black without a visible fade. No callback
    // is stored or replaced here.
    if (hm::anim::Animator* fader = animator.get()) fader->play("to-black", 0, 1.0f);
}

void GameSystem::snapToClear() {
    if (hm::anim::Animator* fader = animator.get()) fader->play("to-clear", 0, 1.0f);
}

void GameSystem::controlA(bool show) {
    if (hm::GameObject* button = a.get()) button->setActive(show);
}

void GameSystem::setMoveButtonVisible(bool visible) {
    if (hm::ui::UIImage* image = leftMoveButton.get()) image->setEnabled(visible);
    if (hm::ui::UIImage* image = rightMoveButton.get()) image->setEnabled(visible);
}

// Switching off acts only while "a-shine" is the current state, so a different animation is not
// cut short.
void GameSystem::setAShine(bool shine) {
    hm::anim::Animator* shineAnimator = aButtonAnimator.get();
    if (!shineAnimator || !shineAnimator->enabled()) return;
    if (shine) {
        shineAnimator->play("a-shine");
    } else if (shineAnimator->currentStateName() == "a-shine") {
        shineAnimator->play("none");
        shineAnimator->evaluate();
        shineAnimator->setEnabled(false);
    }
}

void GameSystem::gameOver() {
    hm::log::info("Game Over!");
}

}  // namespace game
