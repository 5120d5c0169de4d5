/*
 * Drives the pause menu from the opening fade to the return to play or the start menu. Keys and
 * clicks are ignored until waitForOpening sets ready_; then update sends them to doESC, resume or
 * back, depending on state and on whether the menu is open. Opening stops the game system, the
 * player, sounds and stories; resuming restarts the system and sounds at once and the player and
 * stories a frame later. The panels are reached from the first page only and lead back to it.
 * Brightness goes from the slider to the global light and is saved on resume and on quitting.
 */
#include "game/menus/pause/pause_menu.h"

#include <cmath>

#include "engine/core/game_object.h"
#include "engine/core/log.h"
#include "engine/core/world.h"
#include "engine/scene/scene_manager.h"
#include "engine/window/window.h"
#include "game/audio/effects/sound.h"
#include "game/level/game_flow.h"
#include "game/level/game_system.h"
#include "game/menus/common/menu_pointer.h"
#include "game/menus/common/ui_input.h"
#include "game/menus/pause/global_light.h"
#include "game/persistence/saving/f.h"
#include "game/player/simple_player.h"
#include "game/scenes/scene.h"
#include "game/story/many_avg_manager.h"

namespace game {

HM_REGISTER(PauseMenu, "PauseMenu")

namespace {

// The opening fade never holds the escape button back for longer than this.
constexpr double kLongestOpening = 3.0;

void setShown(const hm::Handle<hm::GameObject>& object, bool shown) {
    if (hm::GameObject* o = object.get()) o->setActive(shown);
}

void setCursor(bool visible) {
    if (hm::Window* window = hm::Window::current()) window->setCursorVisible(visible);
}

}  // namespace

void PauseMenu::reflect(hm::TypeBuilder<PauseMenu>& t) {
    t.field("fullScreen", &PauseMenu::fullScreen);
    t.field("pauseMenuObject", &PauseMenu::pauseMenuObject);
    t.field("escButton", &PauseMenu::escButton);
    t.field("resumeButton", &PauseMenu::resumeButton);
    t.field("brightnessButton", &PauseMenu::brightnessButton);
    t.field("gameMenuButton", &PauseMenu::gameMenuButton);
    t.field("volumeButton", &PauseMenu::volumeButton);
    t.field("buttonYes", &PauseMenu::buttonYes);
    t.field("buttonNo", &PauseMenu::buttonNo);
    t.field("escIndexManager", &PauseMenu::escIndexManager);
    t.field("brightnessSlider", &PauseMenu::brightnessSlider);
    t.field("volumeSlider", &PauseMenu::volumeSlider);
    t.field("menuButtons", &PauseMenu::menuButtons);
    t.field("gameMenuButtons", &PauseMenu::gameMenuButtons);
    t.field("canESC_Pause", &PauseMenu::canESC_Pause);
    t.field("brightnessPanel", &PauseMenu::brightnessPanel);
    t.field("gameMenuCheckerPanel", &PauseMenu::gameMenuCheckerPanel);
    t.field("volumePanel", &PauseMenu::volumePanel);
    t.field("menuScene", &PauseMenu::menuScene);
    t.method("doESC", &PauseMenu::doESC);
    t.method("onPointerDownResumeButton", &PauseMenu::onPointerDownResumeButton);
    t.method("onPointerDownBrightnessButton", &PauseMenu::onPointerDownBrightnessButton);
    t.method("onPointerDownGameMenuButton", &PauseMenu::onPointerDownGameMenuButton);
    t.method("onPointerDownVolumeButton", &PauseMenu::onPointerDownVolumeButton);
    t.method("onPointerDownBack", &PauseMenu::onPointerDownBack);
    t.method("quitGame", &PauseMenu::quitGame);
    t.method("onBrightnessSliderChange", &PauseMenu::onBrightnessSliderChange);
}

void PauseMenu::awake() {
    // The callbacks below can outlive this menu, so they hold a handle and test it instead of
    // keeping a bare pointer.
    hm::Handle<PauseMenu> self(this);
    GameSystem::hooks().setCanEscPause = [self](bool can) {
        if (self) self->canESC_Pause = can;
    };
    if (MenuSlider* slider = brightnessSlider.get()) {
        slider->onValueChanged = [self](float value) {
            if (self) self->onBrightnessSliderChange(value);
        };
    }
    // Hidden from the start, so isOpen is false until doESC shows it.
    setShown(pauseMenuObject, false);
}

void PauseMenu::onDestroy() {
    GameSystem::hooks().setCanEscPause = nullptr;
}

void PauseMenu::start() {
    // The game system keeps its clock still on focus loss only while this menu is not open.
    if (GameSystem* system = GameSystem::active(); system && !system->pauseMenu) system->pauseMenu = pauseMenuObject;
    startRoutine(waitForOpening());
}

hm::Routine PauseMenu::waitForOpening() {
    double began = world().time().unscaledTime();
    while (true) {
        GameSystem* system = GameSystem::active();
        hm::anim::Animator* fader = system ? system->animator.get() : nullptr;
        // Ends when there is no fader, when its animation has played once through, or at the time
        // limit. The limit uses unscaled time, so it runs out even if game time stands still.
        if (!fader || fader->normalizedTime() >= 1.0f || world().time().unscaledTime() - began > kLongestOpening) break;
        co_await hm::nextFrame();
    }
    // From here on update accepts input.
    ready_ = true;
    if (SetAnchoredPositionByIndex* mover = escIndexManager.get()) mover->Index = 0;
    setShown(fullScreen, false);
    GameSystem* system = GameSystem::active();
    GlobalLight* light = GlobalLight::active();
    if (system && light) {
        std::string key = system->getEpSaveLoadString();
        // A missing, infinite or NaN saved value leaves the light at the intensity of its scene.
        if (f::isExist(key) && std::isfinite(f::LoadFloat(key))) light->intensity = f::LoadFloat(key);
    }
    // Set without notifying, since the slider clamps to its own range and a callback would write
    // that clamped value back to the light. Without a light it shows 1.
    if (MenuSlider* slider = brightnessSlider.get()) slider->setValueWithoutNotify(light ? light->intensity : 1.0f);
}

bool PauseMenu::isOpen() const {
    return pauseMenuObject && pauseMenuObject->activeSelf();
}

void PauseMenu::update() {
    GameSystem* system = GameSystem::active();
    // Position 0 is for an escape button that can be used and 1 for one that cannot: before the
    // opening ends, while pausing is forbidden, while the game system is not playing or while the
    // menu is open.
    if (SetAnchoredPositionByIndex* mover = escIndexManager.get())
        mover->Index = ready_ && canESC_Pause && (!system || system->playing) && !isOpen() ? 0 : 1;
    if (!ready_ || leaving_ || UIInput::consumed()) return;
    bool escape = UIInput::GetEscapeKeyDown();
    // The on-screen button counts only while the menu is closed, so a click at that place inside
    // the open menu does not reach it.
    bool escClicked = !isOpen() && MenuPointer::clicked() && escButton && MenuPointer::over(*escButton);
    if (state == State::first) {
        // On the first page Escape closes an open menu and otherwise tries to open it; on a panel
        // it goes back one page.
        if (escape && isOpen()) {
            UIInput::Consume();
            onPointerDownResumeButton();
        } else if (escape || escClicked) {
            if (escClicked) UIInput::Consume();
            doESC();
            // doESC may refuse to open. An Escape that opened nothing is left unused, so another
            // menu can still take it this frame.
            if (isOpen()) UIInput::Consume();
        }
    } else if (escape) {
        UIInput::Consume();
        onPointerDownBack();
    }
}

void PauseMenu::doESC() {
    Player* player = Player::active();
    // A player who cannot be controlled blocks the menu, which also keeps it from reopening before
    // giveControlBack has run. A scene without such a player does not block it.
    if (!canESC_Pause || (player && !player->controllable) || state != State::first || isOpen() || leaving_) return;
    setCursor(true);
    setMenuButtons(true);
    if (GameSystem* system = GameSystem::active()) {
        // Read before the next line clears it; resuming puts this value back.
        wasPlaying_ = system->playing;
        system->playing = false;
    }
    if (player) player->controllable = false;
    if (Sound* sound = Sound::active()) sound->pauseAll();
    if (ManyAvgManager* stories = ManyAvgManager::active()) stories->pauseAll();
    setShown(pauseMenuObject, true);
    focus(menuButtons.get(), resumeButton);
}

void PauseMenu::onPointerDownResumeButton() {
    // Without this a call on a closed menu would write an old wasPlaying_ into the game system.
    if (!isOpen()) return;
    if (Sound* sound = Sound::active()) sound->unPauseAll();
    setCursor(false);
    setShown(pauseMenuObject, false);
    setMenuButtons(false);
    // What a story had stopped stays stopped.
    if (GameSystem* system = GameSystem::active()) system->playing = wasPlaying_;
    // Pausing is allowed again here, even if the hook turned it off while the menu was open.
    canESC_Pause = true;
    storeBrightness();
    pauseMenuLastChooseButton = resumeButton;
    // Started after the menu is hidden, because the routine gives control back only if it finds
    // the menu closed.
    startRoutine(giveControlBack());
}

hm::Routine PauseMenu::giveControlBack() {
    // One frame later: the key that closed the menu does not also act in the game.
    co_await hm::nextFrame();
    // If the menu was opened again during that frame, the player and the stories stay stopped.
    if (isOpen()) co_return;
    if (Player* player = Player::active()) player->controllable = true;
    if (ManyAvgManager* stories = ManyAvgManager::active()) stories->tryContinueAll();
}

void PauseMenu::setMenuButtons(bool enabled) {
    if (MenuList* list = menuButtons.get()) list->setEnabled(enabled);
}

// Finds the list entry that sits on the given object and selects it by index: for the second entry
// that is select(1). An object that is not in the list leaves the selection alone.
void PauseMenu::focus(MenuList* list, const hm::Handle<hm::GameObject>& item) {
    if (!list || !item) return;
    for (size_t i = 0; i < list->items.size(); ++i) {
        if (list->items[i] && &list->items[i]->gameObject() == item.get()) list->select(static_cast<int>(i));
    }
}

void PauseMenu::openPanel(State next, const hm::Handle<hm::GameObject>& panel, const hm::Handle<hm::GameObject>& button) {
    // A panel opens only from the first page, so two panels are never opened on top of each other.
    if (!isOpen() || state != State::first) return;
    state = next;
    setShown(panel, true);
    setMenuButtons(false);
    // onPointerDownBack returns the focus to this button, so the player lands where the panel was
    // opened.
    pauseMenuLastChooseButton = button;
}

void PauseMenu::onPointerDownBrightnessButton() {
    openPanel(State::brightness, brightnessPanel, brightnessButton);
    // The slider answers left and right only while selected, so it is switched on with its panel
    // and off again in onPointerDownBack.
    if (MenuSlider* slider = brightnessSlider.get()) slider->selected = true;
}

void PauseMenu::onPointerDownGameMenuButton() {
    openPanel(State::gameMenu, gameMenuCheckerPanel, gameMenuButton);
    // The question starts on no, wherever the list's selection was before.
    focus(gameMenuButtons.get(), buttonNo);
}

void PauseMenu::onPointerDownVolumeButton() {
    openPanel(State::volumeMenu, volumePanel, volumeButton);
}

void PauseMenu::onPointerDownBack() {
    // quitGame disables this component, so the question cannot be closed once leaving has begun.
    if (!enabled() || state == State::first) return;
    state = State::first;
    // All three panels are hidden without asking which was open; hiding one already hidden changes
    // nothing here.
    setShown(brightnessPanel, false);
    setShown(gameMenuCheckerPanel, false);
    setShown(volumePanel, false);
    if (MenuSlider* slider = brightnessSlider.get()) slider->selected = false;
    setMenuButtons(true);
    focus(menuButtons.get(), pauseMenuLastChooseButton);
}

void PauseMenu::onBrightnessSliderChange(float value) {
    if (GlobalLight* light = GlobalLight::active()) light->intensity = value;
}

void PauseMenu::storeBrightness() {
    GameSystem* system = GameSystem::active();
    GlobalLight* light = GlobalLight::active();
    // Without a game system there is no chapter key, and without a light there is no value, so
    // nothing is written.
    if (!system || !light) return;
    f::SaveFloat(system->getEpSaveLoadString(), light->intensity);
}

void PauseMenu::onApplicationQuit() {
    storeBrightness();
}

void PauseMenu::quitGame() {
    // The second press of yes finds the menu already on its way out.
    if (!enabled() || leaving_) return;
    // Set before anything else, as it also stops update and doESC for the rest of the way out.
    leaving_ = true;
    storeBrightness();
    setEnabled(false);
    if (MenuList* list = gameMenuButtons.get()) list->setEnabled(false);
    GameSystem* system = GameSystem::active();
    hm::SceneManager* scenes = hm::SceneManager::main();
    // The fade needs a game system and the background load needs a scene manager that knows the
    // scene; if one is lacking, the change is made directly.
    if (!system || !scenes || scenes->buildIndexOf(menuScene) < 0) {
        scene::Go(menuScene);
        return;
    }
    // Game time is held while the menu is open, so the fader has to run on unscaled time to
    // finish.
    if (hm::anim::Animator* fader = system->animator.get()) fader->updateMode = hm::anim::UpdateMode::UnscaledTime;
    std::shared_ptr<hm::SceneLoad> load = scenes->loadAsync(menuScene);
    // The scene loads behind the fade but may not appear until the callback allows it, when the
    // screen is black.
    if (load) load->setAllowActivation(false);
    // The callback runs later, when the game system may be gone, so it gets a handle to test.
    hm::Handle<GameSystem> held(system);
    system->fadeToBlack(
        [held, load] {
            // Undoes the stop made by doESC, since this way out does not pass through resume.
            if (GameSystem* s = held.get()) s->playing = true;
            GameFlow::clearCrossSceneObjectAndStaticPlayerzList();
            if (load) load->setAllowActivation(true);
        },
        2);
}

}  // namespace game
