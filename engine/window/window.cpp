#include "engine/window/window.h"

#include <SDL2/SDL.h>
#include <epoxy/gl.h>

#include <algorithm>
#include <cstdlib>

#include "engine/core/log.h"
#include "engine/window/keep_libraries.h"

namespace hm {

namespace {

bool displayReachable() {
    const char* driver = std::getenv("SDL_VIDEODRIVER");
    if (driver && *driver) return true;  // the caller chose; let SDL say whether it works
    return std::getenv("DISPLAY") || std::getenv("WAYLAND_DISPLAY");
}

Window* currentWindow = nullptr;

void fail(const std::string& what) {
    log::error("Window: " + what + ": " + SDL_GetError());
}

}  // namespace

std::unique_ptr<Window> Window::open(const WindowConfig& config) {
    bool offscreen = config.offscreen || !displayReachable();
    if (offscreen) SDL_SetHint(SDL_HINT_VIDEODRIVER, "offscreen");
    if (SDL_InitSubSystem(SDL_INIT_VIDEO | SDL_INIT_EVENTS) != 0) {
        fail("SDL video could not start");
        return nullptr;
    }
    const char* driver = SDL_GetCurrentVideoDriver();
    offscreen = driver && std::string_view(driver) == "offscreen";

    SDL_GL_SetAttribute(SDL_GL_CONTEXT_MAJOR_VERSION, 3);
    SDL_GL_SetAttribute(SDL_GL_CONTEXT_MINOR_VERSION, 3);
    SDL_GL_SetAttribute(SDL_GL_CONTEXT_PROFILE_MASK, SDL_GL_CONTEXT_PROFILE_CORE);
    SDL_GL_SetAttribute(SDL_GL_DOUBLEBUFFER, 1);
    SDL_GL_SetAttribute(SDL_GL_RED_SIZE, 8);
    SDL_GL_SetAttribute(SDL_GL_GREEN_SIZE, 8);
    SDL_GL_SetAttribute(SDL_GL_BLUE_SIZE, 8);
    SDL_GL_SetAttribute(SDL_GL_DEPTH_SIZE, 24);

    Uint32 flags = SDL_WINDOW_OPENGL | SDL_WINDOW_ALLOW_HIGHDPI;
    flags |= offscreen ? SDL_WINDOW_HIDDEN : (SDL_WINDOW_SHOWN | SDL_WINDOW_RESIZABLE);
    if (config.fullScreen && !offscreen) flags |= SDL_WINDOW_FULLSCREEN_DESKTOP;

    std::unique_ptr<Window> w(new Window());
    w->offscreen_ = offscreen;
    w->window_ = SDL_CreateWindow(config.title.c_str(), SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED,
                                  std::max(1, config.width), std::max(1, config.height), flags);
    if (!w->window_) {
        fail("the window could not be created");
        return nullptr;
    }
    w->context_ = SDL_GL_CreateContext(w->window_);
    if (!w->context_) {
        fail("no OpenGL 3.3 core context");
        return nullptr;
    }
    if (epoxy_gl_version() < 33) {
        log::error("Window: OpenGL " + std::to_string(epoxy_gl_version()) + " is older than 3.3");
        return nullptr;
    }
    keepLoadedLibraries();  // the GL driver is loaded now
    w->fullScreen_ = config.fullScreen && !offscreen;
    w->setVsync(config.vsync);
    log::info(std::string("Window: ") + (driver ? driver : "?") + ", " +
              reinterpret_cast<const char*>(glGetString(GL_RENDERER)) + ", GL " +
              reinterpret_cast<const char*>(glGetString(GL_VERSION)));
    currentWindow = w.get();
    return w;
}

Window* Window::current() {
    return currentWindow;
}

Window::~Window() {
    if (currentWindow == this) currentWindow = nullptr;
    if (context_) SDL_GL_DeleteContext(context_);
    if (window_) SDL_DestroyWindow(window_);
    keepLoadedLibraries();  // anything the driver loaded since the window opened
    SDL_QuitSubSystem(SDL_INIT_VIDEO | SDL_INIT_EVENTS);
}

void Window::pollEvents() {
    SDL_Event event;
    while (SDL_PollEvent(&event)) {
        if (event.type == SDL_QUIT) quitRequested_ = true;
        if (event.type == SDL_WINDOWEVENT) {
            if (event.window.event == SDL_WINDOWEVENT_FOCUS_GAINED) focused_ = true;
            if (event.window.event == SDL_WINDOWEVENT_FOCUS_LOST) focused_ = false;
        }
        // A listener may remove itself while being called: walk a copy.
        auto current = listeners_;
        for (auto& [id, listener] : current) listener(event);
    }
}

int Window::addListener(Listener listener) {
    int id = nextListenerId_++;
    listeners_.emplace_back(id, std::move(listener));
    return id;
}

void Window::removeListener(int id) {
    std::erase_if(listeners_, [id](const auto& entry) { return entry.first == id; });
}

void Window::swap() {
    SDL_GL_SwapWindow(window_);
}

void Window::makeCurrent() {
    SDL_GL_MakeCurrent(window_, context_);
}

glm::ivec2 Window::size() const {
    int w = 0, h = 0;
    SDL_GL_GetDrawableSize(window_, &w, &h);
    if (w <= 0 || h <= 0) SDL_GetWindowSize(window_, &w, &h);
    return {w, h};
}

std::vector<ScreenMode> Window::screenModes() const {
    std::vector<ScreenMode> modes;
    int display = std::max(0, SDL_GetWindowDisplayIndex(window_));
    int count = SDL_GetNumDisplayModes(display);
    for (int i = 0; i < count; ++i) {
        SDL_DisplayMode mode;
        if (SDL_GetDisplayMode(display, i, &mode) == 0) modes.push_back({mode.w, mode.h, mode.refresh_rate});
    }
    std::sort(modes.begin(), modes.end(), [](const ScreenMode& a, const ScreenMode& b) {
        if (a.width != b.width) return a.width < b.width;
        if (a.height != b.height) return a.height < b.height;
        return a.refreshRate < b.refreshRate;
    });
    modes.erase(std::unique(modes.begin(), modes.end()), modes.end());
    return modes;
}

bool Window::setFullScreen(bool on) {
    if (offscreen_) return on == false;
    if (SDL_SetWindowFullscreen(window_, on ? SDL_WINDOW_FULLSCREEN_DESKTOP : 0) != 0) {
        fail("full screen could not be switched");
        return false;
    }
    fullScreen_ = on;
    return true;
}

bool Window::setResolution(int width, int height, bool on) {
    if (width <= 0 || height <= 0) {
        log::warning("Window: refused resolution " + std::to_string(width) + "x" + std::to_string(height));
        return false;
    }
    if (on && !offscreen_) {
        SDL_DisplayMode wanted{SDL_PIXELFORMAT_UNKNOWN, width, height, 0, nullptr}, closest;
        int display = std::max(0, SDL_GetWindowDisplayIndex(window_));
        if (!SDL_GetClosestDisplayMode(display, &wanted, &closest)) {
            fail("no display mode near " + std::to_string(width) + "x" + std::to_string(height));
            return false;
        }
        SDL_SetWindowDisplayMode(window_, &closest);
        if (SDL_SetWindowFullscreen(window_, SDL_WINDOW_FULLSCREEN) != 0) {
            fail("full screen could not be switched");
            return false;
        }
        fullScreen_ = true;
        return true;
    }
    if (fullScreen_) setFullScreen(false);
    SDL_SetWindowSize(window_, width, height);
    return true;
}

void Window::setCursorVisible(bool visible) {
    SDL_ShowCursor(visible ? SDL_ENABLE : SDL_DISABLE);
}

bool Window::cursorVisible() const {
    return SDL_ShowCursor(SDL_QUERY) == SDL_ENABLE;
}

void Window::setTextComposition(bool on) {
    if (on == textComposition()) return;
    if (on) {
        SDL_StartTextInput();
    } else {
        SDL_StopTextInput();
    }
}

bool Window::textComposition() const {
    return SDL_IsTextInputActive() == SDL_TRUE;
}

bool Window::setVsync(bool on) {
    // Adaptive sync first; plain sync where the driver lacks it.
    bool ok = on ? (SDL_GL_SetSwapInterval(-1) == 0 || SDL_GL_SetSwapInterval(1) == 0)
                 : SDL_GL_SetSwapInterval(0) == 0;
    if (ok) vsync_ = on;
    return ok;
}

}  // namespace hm
