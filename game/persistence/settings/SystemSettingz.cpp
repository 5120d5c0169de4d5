/*
 * Keeps one in-memory copy of the desktop settings and carries it between the preference store,
 * the window and the audio system. get() fills the copy on first use, the Use functions apply it,
 * and Save() writes it back. Window changes go through fitToDisplay(), so the size applied may
 * differ from the one held here, which stays as wanted.
 */
#include "game/persistence/settings/SystemSettingz.h"

#include "engine/audio/audio_system.h"
#include "engine/core/log.h"
#include "game/persistence/saving/f.h"

namespace game {

namespace {
// These names are the stored keys: after renaming one, the value saved under the old name is no
// longer found.
constexpr const char* kFullScreen = "SystemSettingz.FullScreen";
constexpr const char* kVolume = "SystemSettingz.Volume";
constexpr const char* kWidth = "SystemSettingz.resolution.width";
constexpr const char* kHeight = "SystemSettingz.resolution.height";
constexpr const char* kRefreshRate = "SystemSettingz.resolution.refreshRate";

// The one copy get() and reset() share. reset() destroys the values, so a reference from get()
// must not be used after it.
std::optional<SystemSettingz::Values>& loaded() {
    static std::optional<SystemSettingz::Values> values;
    return values;
}

int intOr(const char* key, int missing) {
    return f::isExist(key) ? f::LoadInt(key) : missing;
}

SystemSettingz::Values read() {
    SystemSettingz::Values values;
    // Only a stored 1 means full screen; a missing key or any other number means windowed.
    values.FullScreen = intOr(kFullScreen, 0) == 1;
    values.fullScreenChosen = f::isExist(kFullScreen);
    values.Volume = f::isExist(kVolume) ? f::LoadFloat(kVolume) : 0.5f;
    values.resolution = {intOr(kWidth, 1366), intOr(kHeight, 768), intOr(kRefreshRate, 60)};
    // The refresh rate does not count: width and height alone make a stored resolution.
    values.resolutionStored = f::isExist(kWidth) && f::isExist(kHeight);
    return values;
}

std::string sizeText(int width, int height) {
    return std::to_string(width) + "x" + std::to_string(height);
}

// Separates "chose windowed" (false) from "has not chosen" (no value), which leaves the decision
// to fitWindow().
std::optional<bool> fullScreenChoice(const SystemSettingz::Values& values) {
    return values.fullScreenChosen ? std::optional<bool>(values.FullScreen) : std::nullopt;
}

void apply(hm::Window& window, const WindowFit& fit) {
    if (fit.fullScreen) {
        // An off-screen window cannot cover a display: it takes the size instead, as a test expects.
        if (!window.setFullScreen(true) && window.offscreen()) window.setResolution(fit.mode.width, fit.mode.height, false);
    } else {
        window.setResolution(fit.mode.width, fit.mode.height, false);
    }
}
}  // namespace

SystemSettingz::Values& SystemSettingz::get() {
    if (!loaded()) loaded() = read();
    return *loaded();
}

void SystemSettingz::reset() {
    loaded().reset();
}

// Goes through get(), so saving before any read first loads the stored values instead of writing
// defaults over them.
void SystemSettingz::Save() {
    Values& values = get();
    f::SaveInt(kFullScreen, values.FullScreen ? 1 : 0);
    f::SaveFloat(kVolume, values.Volume);
    f::SaveInt(kWidth, values.resolution.width);
    f::SaveInt(kHeight, values.resolution.height);
    f::SaveInt(kRefreshRate, values.resolution.refreshRate);
    // All keys now exist, so the flags must agree with what a fresh read() would find.
    values.fullScreenChosen = values.resolutionStored = true;
    f::HandSave();
}

WindowFit SystemSettingz::startWindow(const hm::DisplayInfo& display) {
    const Values& values = get();
    return fitWindow(display, values.resolution, fullScreenChoice(values));
}

WindowFit SystemSettingz::fitToDisplay(const hm::DisplayInfo& display, hm::ScreenMode wanted,
                                       std::optional<bool> fullScreen) {
    WindowFit fit = fitWindow(display, wanted, fullScreen);
    // The log line is the sole addition to fitWindow(); the values are consulted just for its
    // ending and are not changed.
    if (fit.fellBack) {
        hm::log::info("SystemSettingz: " + sizeText(wanted.width, wanted.height) + " does not fit this display (" +
                      sizeText(display.size.x, display.size.y) + ", usable " +
                      sizeText(display.usable.x, display.usable.y) + "); using " +
                      sizeText(fit.mode.width, fit.mode.height) + (fit.fullScreen ? " full screen" : " windowed") +
                      (get().resolutionStored ? ", the stored resolution is kept" : ""));
    }
    return fit;
}

void SystemSettingz::applyToWindow(hm::ScreenMode wanted, std::optional<bool> fullScreen) {
    if (hm::Window* window = hm::Window::current()) apply(*window, fitToDisplay(window->display(), wanted, fullScreen));
}

// Passes FullScreen as a definite choice even when none is stored; UseScreen() passes no value in
// that case.
void SystemSettingz::UseFullScreen() {
    applyToWindow(get().resolution, get().FullScreen);
}

void SystemSettingz::UseVolume() {
    if (hm::audio::AudioSystem* audio = hm::audio::AudioSystem::current())
        audio->setMasterVolume(get().Volume);
}

void SystemSettingz::UseResolution() {
    hm::Window* window = hm::Window::current();
    if (window) applyToWindow(get().resolution, window->fullScreen());
}

void SystemSettingz::UseScreen() {
    applyToWindow(get().resolution, fullScreenChoice(get()));
}

// Starts from the window's real state, not the stored flag: if the flag says full screen but the
// window is windowed, the toggle goes to full screen.
void SystemSettingz::ToggleFullScreen() {
    hm::Window* window = hm::Window::current();
    if (!window) return;
    get().FullScreen = !window->fullScreen();
    // Reads the flag set just above, so the flag must change first.
    UseFullScreen();
    // What the window became is what the next start restores (an off-screen window cannot go full screen).
    get().FullScreen = window->fullScreen();
    Save();
}

}  // namespace game
