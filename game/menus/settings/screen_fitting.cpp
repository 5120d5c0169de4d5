/*
 * Applies a screen size outside the settings rows: once from the stored settings when a scene
 * starts, or from text a developer types. ResolutionHandle registers itself in the shared `active`
 * handle on awake, asks for its own removal in start and fits in update. DeveloperResolution
 * switches that handle off before it applies its own mode, so the fit cannot override it.
 * SetResolutionWell is separate and sets a camera's reference size from the screen size.
 */
#include "game/menus/settings/screen_fitting.h"

#include <charconv>

#include "engine/core/game_object.h"
#include "engine/core/log.h"
#include "engine/core/world.h"
#include "engine/render/screen.h"
#include "game/menus/settings/options.h"
#include "game/persistence/settings/SystemSettingz.h"

namespace game {

HM_REGISTER(ResolutionHandle, "ResolutionHandle")
HM_REGISTER(DeveloperResolution, "DeveloperResolution")
HM_REGISTER(SetResolutionWell, "SetResolutionWell")

void ResolutionHandle::reflect(hm::TypeBuilder<ResolutionHandle>&) {}

void ResolutionHandle::awake() {
    // The latest handle to wake takes over, and update checks for that, so two handles in a scene
    // still give one fit.
    active = hm::Handle<ResolutionHandle>(this);
}

void ResolutionHandle::start() {
    // The destroy waits for the end of the frame, so the frame step below runs exactly once.
    world().destroy(&gameObject());
}

void ResolutionHandle::update() {
    if (active.get() != this || !enabled()) return;
    fit();
}

void ResolutionHandle::fit() {
    SystemSettingz::UseScreen();
    if (hm::Window* window = hm::Window::current()) {
        // Read after UseScreen, so the log shows the size the window reports then, which may
        // differ from the stored one.
        glm::ivec2 size = window->size();
        hm::log::info("fit resolution:" + std::to_string(size.x) + "," + std::to_string(size.y));
    }
}

std::optional<hm::ScreenMode> parseDeveloperResolution(std::string_view text,
                                                       const std::vector<hm::ScreenMode>& listed) {
    // The whole part must be a positive number of at most 5 characters. from_chars skips no spaces
    // and stops at the first non-digit, so "1280, 720" fails on the space and "1280,720,60" fails
    // because the second part ends early at its comma. A minus sign parses but is refused by out >
    // 0.
    auto number = [](std::string_view part, int& out) {
        auto [end, error] = std::from_chars(part.data(), part.data() + part.size(), out);
        return !part.empty() && part.size() <= 5 && error == std::errc() && end == part.data() + part.size() && out > 0;
    };
    size_t comma = text.find(',');
    int width = 0, height = 0;
    if (comma == std::string_view::npos || !number(text.substr(0, comma), width) ||
        !number(text.substr(comma + 1), height)) {
        hm::log::error("<color=red>解析度格式錯誤:[" + std::string(text) + "]，應為 寬,高</color>");
        return std::nullopt;
    }
    // The typed text has no refresh rate, so the first listed mode of that size supplies it.
    for (const hm::ScreenMode& mode : listed) {
        if (mode.width == width && mode.height == height) return mode;
    }
    hm::log::error("<color=red>螢幕不支援解析度" + std::to_string(width) + "x" + std::to_string(height) + "</color>");
    return std::nullopt;
}

void DeveloperResolution::reflect(hm::TypeBuilder<DeveloperResolution>& t) {
    t.method("submit", &DeveloperResolution::submit);
}

bool DeveloperResolution::submit(std::string text) {
    auto mode = parseDeveloperResolution(text, Options::displayModes()());
    // Bad input returns before the handle is switched off, so the normal fit still takes place.
    if (!mode) return false;
    if (ResolutionHandle* handle = ResolutionHandle::active.get()) handle->setEnabled(false);
    SystemSettingz::get().resolution = *mode;
    SystemSettingz::UseResolution();
    SystemSettingz::Save();
    return true;
}

void SetResolutionWell::reflect(hm::TypeBuilder<SetResolutionWell>& t) {
    t.field("reference", &SetResolutionWell::reference);
    t.field("pixelCamera", &SetResolutionWell::pixelCamera);
}

glm::vec2 SetResolutionWell::referenceFor(glm::vec2 wanted, glm::ivec2 screen) {
    // Both sides must fit. With 1280 x 720 wanted, a 1366 x 768 screen keeps 1280 x 720, while
    // 1024 x 768 is too narrow and its full size is used, height included.
    if (screen.x >= wanted.x && screen.y >= wanted.y) return wanted;
    return glm::vec2(screen);
}

void SetResolutionWell::start() {
    // Without an assigned camera, the one on this object is used. The size is read once, so a
    // later window resize does not change the reference.
    hm::render::Camera* camera = pixelCamera ? pixelCamera.get() : gameObject().getComponent<hm::render::Camera>();
    if (!camera) return;
    camera->referenceResolution = referenceFor(reference, hm::render::screenSize());
}

}  // namespace game
