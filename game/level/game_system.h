#pragma once
#include <functional>
#include <memory>
#include <string>

#include "engine/anim/animator.h"
#include "engine/core/handle.h"
#include "engine/core/type_registry.h"
#include "engine/render/camera.h"
#include "engine/ui/graphics.h"
#include "game/foundation/base/SceneSingleton.h"
#include "game/foundation/component/message_center.h"
#include "game/level/touch/qiv_ui_button.h"
#include "game/level/touch/touch_axis_button.h"

namespace game {

// The per-scene game system: the scene's chapter, the log switches, the screen fades, pausing on focus
// loss and the message channel.
//
// Who says whether game time runs: `playing` here, whenever a game system exists. Every frame it is
// written into GameTimer, so story commands and menus change `playing`, never GameTimer behind its
// back. Focus loss is kept apart (focusPaused) so that regaining focus does not restart a clock that a
// script stopped.
class GameSystem : public SceneSingleton<GameSystem> {
    HM_TYPE(GameSystem)
    static void reflect(hm::TypeBuilder<GameSystem>& t);

    enum class Type { intoGame = 0, game = 1 };
    enum class MessageType { setCameraSpeed = 0 };
    // Reasons other than `playing` that hold game time still. Each is counted: game time runs only while
    // every count is 0, so one holder ending never undoes another's pause.
    // miniGame: a lock or a quick-time fight is being played and the world waits for it.
    enum class PauseReason { hitStop = 0, levelState = 1, miniGame = 2, count = 3 };

    // What the game system asks of pieces built on top of it; empty until those pieces fill them.
    struct Hooks {
        // A story is being told (the first-move hint waits until it is over).
        std::function<bool()> storyRunning;
        // The story character moves left or right by the player's own mapping; without one, the
        // keyboard's movement keys.
        std::function<bool()> playerMovesSideways;
        // Whether the pause menu may be opened with Escape (its canESC_Pause); filled by the pause menu.
        std::function<void(bool)> setCanEscPause;
        // The story camera is moving (a story can wait until it stops).
        std::function<bool()> storyCameraMoving;
    };
    static Hooks& hooks();

    int ep = 0;
    Type type_ = Type::game;  // "type" in scene files; type() is the engine's
    bool playing = true;
    bool focusPaused = false;
    bool log_ = true;
    float needNomalizedTime = 0.75f;
    hm::Handle<hm::anim::Animator> animator;
    hm::Handle<hm::GameObject> pauseMenu, escMenu, a, choosePad;
    hm::Handle<QivUIButton> leftChoose, rightChoose;
    hm::Handle<TouchAxisButton> buttonLeft, buttonRight;
    hm::Handle<hm::ui::UIImage> leftMoveButton, rightMoveButton;
    hm::Handle<hm::anim::Animator> joystickAnimator, aButtonAnimator;
    hm::Handle<hm::render::Camera> mainCamera;
    // The object of the story camera (its CameraAgent, which the camera code finds there).
    hm::Handle<hm::GameObject> cameraAgent;
    std::function<void()> doSimulateButtonDown;
    float cameraSpeed = 1;  // what setCameraSpeed last asked of the story camera

    MessageCenter& messageCenter();

    void holdPause(PauseReason reason);
    void releasePause(PauseReason reason);
    int pauseCount(PauseReason reason) const { return pauseCounts_[static_cast<int>(reason)]; }
    // Whether game time should run now: `playing`, no focus loss and no held pause.
    bool gameTimeRuns() const;

    void awake() override;
    void start() override;
    void update() override;
    void onDisable() override;
    void onApplicationPause(bool paused) override;
    void onApplicationFocus(bool focused) override;

    // A fade calls onOver once it has run far enough (all the way for black, needNomalizedTime for
    // clear). A fade started while another runs replaces it, and the replaced one's onOver runs then,
    // so whoever waited on it is never left hanging.
    void fadeToBlack(std::function<void()> onOver, float speed = 1);
    void fadeToClear(std::function<void()> onOver, float speed = 1);
    void snapToBlack();
    void snapToClear();
    bool fading() const { return fadeRoutine_ != 0; }

    void controlA(bool show);
    void setMoveButtonVisible(bool visible);
    void setAShine(bool shine);
    std::string getEpSaveLoadString() const { return "system-brightness-light-ep-" + std::to_string(ep); }
    void gameOver();

  private:
    void fade(const char* state, float needed, std::function<void()> onOver, float speed);
    hm::Routine fadeWatch(float needed);
    void finishFade();
    bool pauseMenuOpen() const;
    void hideIntoGameControls();
    void endMoveHintOnFirstMove();
    void setAxisFeedback(bool on);

    std::unique_ptr<MessageCenter> messageCenter_;
    int pauseCounts_[static_cast<int>(PauseReason::count)] = {};
    std::function<void()> fadeOver_;
    hm::RoutineId fadeRoutine_ = 0;
};

}  // namespace game
