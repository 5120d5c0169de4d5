/*
 * Prepares settings and language, preloads the menu scene with its activation held back, and
 * releases it once two flags are set. One flag stands for the logo being finished or skipped, the
 * other for the cloud fetch being done. update() checks both, while the timer started in awake()
 * goes ahead without them; both paths end in goToMenu().
 */
#include "game/menus/start/logo.h"

#include "engine/core/log.h"
#include "engine/window/window.h"
#include "game/level/game_flow.h"
#include "game/menus/common/menu_pointer.h"
#include "game/menus/common/ui_input.h"
#include "game/persistence/settings/SystemSettingz.h"
#include "game/scenes/scene.h"
#include "game/story/language/language_system.h"

namespace game {

HM_REGISTER(LOGO, "LOGO")

void LOGO::reflect(hm::TypeBuilder<LOGO>& t) {
    t.field("maxTime", &LOGO::maxTime);
    t.field("menuScene", &LOGO::menuScene);
    t.method("setReadyToGotoMenu1True", &LOGO::setReadyToGotoMenu1True);
    t.method("setReadyToGotoMenu2True", &LOGO::setReadyToGotoMenu2True);
    // invoke() and cancelInvoke() find this method by its name, so the strings must stay the same.
    t.method("timeOut", &LOGO::timeOut);
}

// The reference lets other code install the fetch. awake() reads it once, so it must be set before
// then.
std::function<void(std::function<void()> done)>& LOGO::cloudFetch() {
    static std::function<void(std::function<void()> done)> fetch;
    return fetch;
}

void LOGO::awake() {
    LanguageSystem::setCurrentThreadTw();
    if (hm::Window* window = hm::Window::current()) window->setVsync(true);
    LanguageSystem::useStored();
    hm::log::info("語系:" + LanguageSystem::NowLanguage());
    GameStart::applyStoredSettings();
    // Cleared before the fetch starts, since a fetch that calls done at once would otherwise have
    // its flag wiped.
    readyToGotoMenu1 = readyToGotoMenu2 = false;
    if (auto& fetch = cloudFetch()) {
        // The fetch may outlast this object, so it holds a handle and does nothing if the logo is
        // gone.
        hm::Handle<LOGO> self(this);
        fetch([self] {
            if (self) self->setReadyToGotoMenu2True();
        });
    } else {
        setReadyToGotoMenu2True();
    }
    invoke("timeOut", maxTime);
}

void LOGO::start() {
    hm::SceneManager* scenes = hm::SceneManager::main();
    if (!scenes || scenes->buildIndexOf(menuScene) < 0) {
        hm::log::error("<color=red>建置清單沒有[" + menuScene + "]</color>");
        return;
    }
    loadMenu = scenes->loadAsync(menuScene);
    if (loadMenu) loadMenu->setAllowActivation(false);
}

void LOGO::setReadyToGotoMenu1True() {
    if (readyToGotoMenu1) return;
    readyToGotoMenu1 = true;
    hm::log::info("第一準備完成");
}

void LOGO::setReadyToGotoMenu2True() {
    if (readyToGotoMenu2) return;
    readyToGotoMenu2 = true;
    hm::log::info("第二準備完成");
}

void LOGO::update() {
    if (hm::Window* window = hm::Window::current()) window->setCursorVisible(false);
    if (!readyToGotoMenu1 &&
        (UIInput::GetEnterKeyDown() || UIInput::GetEscapeKeyDown() || MenuPointer::clicked())) {
        UIInput::Consume();
        setReadyToGotoMenu1True();
    }
    if (readyToGotoMenu1 && readyToGotoMenu2) {
        hm::log::info("go");
        goToMenu();
    }
}

void LOGO::timeOut() {
    if (gone_) return;
    hm::log::info("超過" + std::to_string(static_cast<int>(maxTime)) + "秒，強制到menu");
    goToMenu();
}

// Both update() and the timer can lead here; gone_ lets only the first call through. Without a
// held load, for example when start() did not find the scene in the build list, the scene is
// requested directly.
void LOGO::goToMenu() {
    if (gone_) return;
    gone_ = true;
    setEnabled(false);
    cancelInvoke("timeOut");
    if (loadMenu) {
        loadMenu->setAllowActivation(true);
    } else {
        scene::Go(menuScene);
    }
}

}  // namespace game
