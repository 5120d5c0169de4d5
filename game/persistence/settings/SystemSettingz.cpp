#include "game/persistence/settings/SystemSettingz.h"

#include "engine/audio/audio_system.h"
#include "game/persistence/saving/f.h"

namespace game {

namespace {
constexpr const char* kFullScreen = "SystemSettingz.FullScreen";
constexpr const char* kVolume = "SystemSettingz.Volume";
constexpr const char* kWidth = "SystemSettingz.resolution.width";
constexpr const char* kHeight = "SystemSettingz.resolution.height";
constexpr const char* kRefreshRate = "SystemSettingz.resolution.refreshRate";

std::optional<SystemSettingz::Values>& loaded() {
    static std::optional<SystemSettingz::Values> values;
    return values;
}

int intOr(const char* key, int missing) {
    return f::isExist(key) ? f::LoadInt(key) : missing;
}

SystemSettingz::Values read(const std::vector<hm::ScreenMode>& modes) {
    // A small display cannot show the default 1366 x 768: it starts at 854 x 480 whatever was stored.
    if (!modes.empty() && modes.back().width <= 1024) {
        f::SaveInt(kWidth, 854);
        f::SaveInt(kHeight, 480);
        f::SaveInt(kRefreshRate, 59);
    }
    SystemSettingz::Values values;
    values.FullScreen = intOr(kFullScreen, 0) == 1;
    values.Volume = f::isExist(kVolume) ? f::LoadFloat(kVolume) : 0.5f;
    values.resolution = {intOr(kWidth, 1366), intOr(kHeight, 768), intOr(kRefreshRate, 60)};
    return values;
}
}  // namespace

SystemSettingz::Values& SystemSettingz::get(std::optional<std::vector<hm::ScreenMode>> displayModes) {
    if (!loaded()) {
        if (!displayModes) {
            hm::Window* window = hm::Window::current();
            displayModes = window ? window->screenModes() : std::vector<hm::ScreenMode>{};
        }
        loaded() = read(*displayModes);
    }
    return *loaded();
}

void SystemSettingz::reset() {
    loaded().reset();
}

void SystemSettingz::Save() {
    const Values& values = get();
    f::SaveInt(kFullScreen, values.FullScreen ? 1 : 0);
    f::SaveFloat(kVolume, values.Volume);
    f::SaveInt(kWidth, values.resolution.width);
    f::SaveInt(kHeight, values.resolution.height);
    f::SaveInt(kRefreshRate, values.resolution.refreshRate);
    f::HandSave();
}

void SystemSettingz::UseFullScreen() {
    bool on = get().FullScreen;
    if (hm::Window* window = hm::Window::current()) {
        if (window->fullScreen() != on) window->setFullScreen(on);
    }
}

void SystemSettingz::UseVolume() {
    if (hm::audio::AudioSystem* audio = hm::audio::AudioSystem::current())
        audio->setMasterVolume(get().Volume);
}

void SystemSettingz::UseResolution() {
    const hm::ScreenMode& mode = get().resolution;
    if (hm::Window* window = hm::Window::current()) {
        window->setResolution(mode.width, mode.height, window->fullScreen());
    }
}

}  // namespace game
