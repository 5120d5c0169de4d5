#include "app/game_loop.h"

#include <SDL2/SDL.h>

#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <optional>
#include <nlohmann/json.hpp>

#include "app/cloud_setup.h"
#include "app/engine_setup.h"
#include "app/run_report.h"
#include "engine/assets/assets.h"
#include "engine/core/log.h"
#include "engine/core/world.h"
#include "engine/input/input.h"
#include "engine/input/input_script.h"
#include "engine/platform/application.h"
#include "engine/platform/command_line.h"
#include "engine/platform/data_folder.h"
#include "engine/render/render_system.h"
#include "engine/scene/scene_manager.h"
#include "engine/window/window.h"
#include "game/autoplay/autoplay_conditions.h"
#include "game/autoplay/reading_pace.h"
#include "game/foundation/component/quit.h"
#include "game/foundation/util/stochastic.h"
#include "game/persistence/settings/SystemSettingz.h"

namespace app {
namespace {

constexpr double kHeadlessDelta = 1.0 / 60.0;
constexpr uint32_t kHeadlessSeed = 1;
constexpr int kDemoFrames = 600;

bool loadFirstScene(hm::World& world, const GameOptions& options) {
    hm::SceneManager& scenes = *world.system<hm::SceneManager>();
    if (!scenes.loadBuildList()) return false;
    hm::Scene* scene = options.scene.empty() ? scenes.load(0) : scenes.load(options.scene);
    return scene != nullptr;
}

bool startInput(hm::World& world, const GameOptions& options) {
    auto& input = *world.system<hm::input::Input>();
    if (!options.recordInput.empty()) input.startRecording();
    if (options.inputScript.empty()) return true;
    std::ifstream in(options.inputScript, std::ios::binary);
    if (!in) {
        hm::log::error("Cannot read the input script " + options.inputScript);
        return false;
    }
    std::string text((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    game::autoplay::setReadingSpeed(options.readingSpeed);
    hm::input::ScriptSources sources;
    sources.read = [](std::string_view path) { return hm::Assets::main().readText(path); };
    input.play(hm::input::parseInputScript(text, options.inputScript, sources));
    return true;
}

// The script's exit (or, headless, a wait that timed out) ends the run as the game's own Quit does.
bool scriptEnded(const hm::input::Input& input, bool timeoutEnds) {
    bool ended = input.scriptExit() || (timeoutEnds && input.scriptTimedOut());
    if (ended && !hm::platform::Application::quitRequested()) game::Quit();
    return ended;
}

// What the script's end asks the process to answer, over `status` (what the run itself answers).
int scriptStatus(const hm::input::Input& input, int status) {
    if (input.scriptTimedOut()) return kExitWaitTimedOut;
    if (status == 0 && input.scriptExit()) return *input.scriptExit();
    return status;
}

bool prepareCaptureFolder(const std::string& dir) {
    std::error_code error;
    std::filesystem::create_directories(dir, error);
    if (error) hm::log::error("Cannot make the capture folder " + dir + ": " + error.message());
    return !error;
}

// The picture of the frame about to be drawn, numbered in order ("frame-000042.png") so a tool joins
// them by name.
void capture(hm::World& world, const std::string& dir, int index) {
    char name[32];
    std::snprintf(name, sizeof name, "frame-%06d.png", index);
    world.system<hm::render::RenderSystem>()->requestScreenshot((std::filesystem::path(dir) / name).string());
}

// The last frame's picture and the recorded input, then the quit call to every behaviour.
int finish(hm::World& world, const GameOptions& options) {
    int status = 0;
    if (!options.screenshot.empty()) {
        auto* render = world.system<hm::render::RenderSystem>();
        bool written = false;
        render->requestScreenshot(options.screenshot, [&](bool ok, const std::string&) { written = ok; });
        world.tick();
        render->finishScreenshots();
        if (!written) status = 1;
    }
    auto& input = *world.system<hm::input::Input>();
    if (input.recording()) {
        std::ofstream(options.recordInput, std::ios::binary) << input.stopRecording();
    }
    hm::platform::Application::deliverQuit(world);
    return status;
}

// The pointer reads picture pixels: the letterbox's bars are not part of the game's screen.
void fitInputToPicture(const hm::Window& window, hm::World& world) {
    if (auto* input = world.system<hm::input::Input>()) {
        input->setScreenSize(window.pictureSize());
        input->setPointerOrigin(window.pictureTopLeft());
    }
}

void forwardWindowEvents(hm::Window& window, hm::World& world) {
    // Controllers and joysticks announce themselves as added devices (also those present at start-up)
    // once the subsystem runs; the input system opens them and follows them being unplugged.
    if (SDL_InitSubSystem(SDL_INIT_GAMECONTROLLER) != 0) hm::log::warning(std::string("No game controllers: ") + SDL_GetError());
    fitInputToPicture(window, world);
    window.addListener([&window, &world](const SDL_Event& event) {
        // Alt+Enter and F11 belong to the window: the game never sees that Enter as a confirm.
        if (hm::isFullScreenToggle(event)) {
            game::SystemSettingz::ToggleFullScreen();
            return;
        }
        if (auto* input = world.system<hm::input::Input>()) input->handleEvent(event);
        if (event.type != SDL_WINDOWEVENT) return;
        if (event.window.event == SDL_WINDOWEVENT_SIZE_CHANGED) fitInputToPicture(window, world);
        if (event.window.event == SDL_WINDOWEVENT_FOCUS_GAINED) hm::platform::Application::setFocused(world, true);
        if (event.window.event == SDL_WINDOWEVENT_FOCUS_LOST) hm::platform::Application::setFocused(world, false);
        if (event.window.event == SDL_WINDOWEVENT_MINIMIZED) hm::platform::Application::setPaused(world, true);
        if (event.window.event == SDL_WINDOWEVENT_RESTORED) hm::platform::Application::setPaused(world, false);
    });
}

// A headless run with nothing asked plays the game's own demo: the bot, frame limit and drawing that
// "settings/headless-demo.json" names ({"input": "bots/...txt", "frames": 200000, "draw": true}). The
// bot ends the run; the frame limit only stops one that hangs, as a failure. Without a data folder
// asked for it plays in a scratch one: the bot starts as a first launch and leaves the player's saves
// alone.
GameOptions withHeadlessDemo(GameOptions options) {
    if (!options.inputScript.empty() || !options.scene.empty() || options.frames >= 0) return options;
    if (!hm::platform::CommandLine::current().valueAfter("--data-dir") && !std::getenv("HOLLOWMERE_DATA_DIR")) {
        hm::platform::useTemporaryDataFolder();
    }
    hm::Assets& assets = hm::Assets::main();
    if (!assets.exists("settings/headless-demo.json")) return options;
    auto text = assets.readText("settings/headless-demo.json");
    auto demo = nlohmann::json::parse(text ? *text : "", nullptr, false);
    if (!demo.is_object()) {
        hm::log::error("settings/headless-demo.json: expected {\"input\": path, \"frames\": count}");
        return options;
    }
    if (demo.contains("input") && demo["input"].is_string()) {
        if (auto path = assets.resolve(demo["input"].get<std::string>())) options.inputScript = path->string();
    }
    if (demo.contains("frames") && demo["frames"].is_number_integer()) options.frames = demo["frames"].get<int>();
    if (demo.contains("draw") && demo["draw"].is_boolean()) options.draw = demo["draw"].get<bool>();
    options.frameLimitFails = true;
    return options;
}

int runHeadless(const GameOptions& requested) {
    const GameOptions options = withHeadlessDemo(requested);
    // Real pixels (screenshots, slot pictures) need a GL context: an off-screen window gives one
    // without a display. Without it the recording device stands in.
    std::unique_ptr<hm::Window> window;
    const bool pictures = !options.screenshot.empty() || options.captureEvery > 0;
    if (options.draw || pictures) {
        hm::WindowConfig config;
        config.offscreen = true;
        config.letterbox = game::kPictureDesign;
        window = hm::Window::open(config);
        if (!window && pictures) return 1;
    }
    if (options.captureEvery > 0 && !prepareCaptureFolder(options.captureDir)) return 1;
    hm::ManualClock clock;
    hm::World world(&clock);
    world.setDeterministic(true);
    // The shared random numbers too (the circuit box's shuffle, the timing bar's start): the same run
    // gives the same game.
    game::stochastic::Seed(kHeadlessSeed);
    installSystems(world, window.get(), true);
    if (!loadFirstScene(world, options) || !startInput(world, options)) return 1;
    auto& input = *world.system<hm::input::Input>();
    int frames = options.frames < 0 ? kDemoFrames : options.frames;
    int frame = 0;
    int captured = 0;
    bool ended = false;
    for (; frame < frames && !ended && !hm::platform::Application::quitRequested(); ++frame) {
        if (options.captureEvery > 0 && frame % options.captureEvery == 0) capture(world, options.captureDir, captured++);
        clock.advance(kHeadlessDelta);
        world.tick();
        ended = scriptEnded(input, true);
    }
    bool limitReached = frame == frames && !ended && !hm::platform::Application::quitRequested();
    int status = scriptStatus(input, finish(world, options));
    if (limitReached && (options.frameLimitFails || input.script().endsRun())) {
        hm::log::error("The run reached its frame limit (" + std::to_string(frames) + ") before its end");
        status = kExitFrameLimit;
    }
    hm::log::info("Headless run ended after " + std::to_string(world.time().frameCount()) + " frames");
    return status;
}

// The first window: the player's settings fitted to the display, so the whole picture shows from the
// first frame (a 1280 x 800 screen starts full screen with the picture letterboxed).
hm::WindowConfig startWindow() {
    hm::WindowConfig config;
    config.letterbox = game::kPictureDesign;
    if (SDL_InitSubSystem(SDL_INIT_VIDEO) != 0) return config;
    if (auto display = hm::queryDisplay(0)) {
        game::WindowFit fit = game::SystemSettingz::startWindow(*display);
        config.width = fit.mode.width;
        config.height = fit.mode.height;
        config.fullScreen = fit.fullScreen;
    }
    SDL_QuitSubSystem(SDL_INIT_VIDEO);
    return config;
}

int runWindowed(const GameOptions& options) {
    auto window = hm::Window::open(startWindow());
    if (!window) return 1;
    hm::World world;
    installSystems(world, window.get(), false);
    forwardWindowEvents(*window, world);
    if (!loadFirstScene(world, options) || !startInput(world, options)) return 1;
    auto& input = *world.system<hm::input::Input>();
    for (int frame = 0; options.frames < 0 || frame < options.frames; ++frame) {
        window->pollEvents();
        if (window->quitRequested() || hm::platform::Application::quitRequested()) break;
        world.tick();
        if (scriptEnded(input, false)) break;
    }
    // A timed-out wait stops the bot; the player plays on, so only its exit ends a windowed run.
    int status = finish(world, options);
    return input.scriptExit() && status == 0 ? *input.scriptExit() : status;
}

}  // namespace

int runGame(const GameOptions& options) {
    std::optional<RunReport> report;
    if (!options.report.empty()) report.emplace();
    if (!options.assetsDir.empty()) hm::Assets::setMainRoot(options.assetsDir);
    connectGameServices();
    game::autoplay::registerConditions(hm::input::ScriptConditions::global());
    startCloudSync();
    int status = options.headless ? runHeadless(options) : runWindowed(options);
    stopCloudSync();
    if (report) report->write(options.report, status);
    return status;
}

}  // namespace app
