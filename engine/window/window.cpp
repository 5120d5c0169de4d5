/*
 * Opens an SDL window with a GL context, then carries events, size queries and display-mode
 * changes between SDL and the game. Opening runs in a fixed order: driver hint, SDL start, GL
 * attributes, window, context. A step that fails yields null, and the destructor releases whatever
 * a half-built window already holds. Sizes and the picture's rectangle are asked anew at each
 * call, so they follow a resize without an event; full screen and vsync are remembered instead.
 */
#include "engine/window/window.h"

#include <SDL2/SDL.h>
#include <epoxy/gl.h>

#include <algorithm>
#include <cstdlib>

#include "engine/core/log.h"
#include "engine/window/keep_libraries.h"
#include "engine/window/letterbox.h"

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
    // The driver is picked while SDL starts, so the hint must come first.
    if (offscreen) SDL_SetHint(SDL_HINT_VIDEODRIVER, "offscreen");
    // Without it SDL cuts a composition at 32 bytes, ten characters of Chinese.
    SDL_SetHint(SDL_HINT_IME_SUPPORT_EXTENDED_TEXT, "1");
    if (SDL_InitSubSystem(SDL_INIT_VIDEO | SDL_INIT_EVENTS) != 0) {
        fail("SDL video could not start");
        return nullptr;
    }
    const char* driver = SDL_GetCurrentVideoDriver();
    // A driver named in the environment wins over the hint, so the one that really started
    // decides: SDL_VIDEODRIVER=offscreen gives an off-screen window even when the config asks for
    // a visible one.
    offscreen = driver && std::string_view(driver) == "offscreen";

    // SDL reads these when it creates the window and the context; set later they would have no
    // effect on them.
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

    // From here an early return destroys w, whose destructor also balances SDL_InitSubSystem. The
    // failed start above returns before a Window exists, so it shuts nothing down.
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
    // epoxy counts ten times the major version plus the minor, so 3.3 is 33. It needs a current
    // context, which SDL_GL_CreateContext has just provided.
    if (epoxy_gl_version() < 33) {
        log::error("Window: OpenGL " + std::to_string(epoxy_gl_version()) + " is older than 3.3");
        return nullptr;
    }
    keepLoadedLibraries();  // the GL driver is loaded now
    w->fullScreen_ = config.fullScreen && !offscreen;
    w->letterbox_ = config.letterbox;
    // Smaller than one design pixel per screen pixel the picture would only blur.
    if (config.letterbox.x > 0 && config.letterbox.y > 0)
        SDL_SetWindowMinimumSize(w->window_, config.letterbox.x, config.letterbox.y);
    // Also needs the current context. A refusal does not fail the opening; vsync() then stays
    // false.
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
    // An older window closed after a newer one opened must not clear the newer one's entry.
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
        // Because of the copy, a listener removed during this event is still called for it, and
        // one added now first hears the next event.
        for (auto& [id, listener] : current) listener(event);
        // The long composition's text is ours to free once everyone has seen it.
        if (event.type == SDL_TEXTEDITING_EXT) SDL_free(event.editExt.text);
    }
}

int Window::addListener(Listener listener) {
    // Ids only count up, so a stale id never removes someone else's listener.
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

glm::ivec4 Window::pictureRect() const {
    return letterboxRect(size(), letterbox_);
}

glm::ivec2 Window::pictureSize() const {
    glm::ivec4 rect = pictureRect();
    return {rect.z, rect.w};
}

glm::ivec2 Window::pictureTopLeft() const {
    glm::ivec4 rect = pictureRect();
    // Flips y from bottom-up to top-down. A 1280 x 725 window with a 320 x 180 design has rect.y 2
    // and height 720, so the top bar is 725 - 2 - 720 = 3: with an odd remainder the two bars
    // differ.
    return {rect.x, size().y - rect.y - rect.w};
}

std::vector<ScreenMode> Window::screenModes() const {
    return display().modes;
}

DisplayInfo Window::display() const {
    // SDL's off-screen driver makes up a 1024 x 768 desktop; no player sees it, so it has no size.
    if (offscreen_) return {};
    DisplayInfo info = queryDisplay(std::max(0, SDL_GetWindowDisplayIndex(window_))).value_or(DisplayInfo{});
    int top = 0, left = 0, bottom = 0, right = 0;
    if (SDL_GetWindowBordersSize(window_, &top, &left, &bottom, &right) == 0 && top + left + bottom + right > 0)
        info.decoration = {left + right, top + bottom};
    return info;
}

bool Window::setFullScreen(bool on) {
    // Nothing is sent to SDL: windowed already holds, full screen cannot be had.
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
    // An off-screen window takes the windowed path below even with on set: it is resized and
    // fullScreen_ stays false.
    if (on && !offscreen_) {
        // Unknown format and zero refresh rate leave both to SDL. It looks for modes at least this
        // large, so a size beyond the display's largest mode fails.
        SDL_DisplayMode wanted{SDL_PIXELFORMAT_UNKNOWN, width, height, 0, nullptr}, closest;
        int display = std::max(0, SDL_GetWindowDisplayIndex(window_));
        if (!SDL_GetClosestDisplayMode(display, &wanted, &closest)) {
            fail("no display mode near " + std::to_string(width) + "x" + std::to_string(height));
            return false;
        }
        // Must precede the switch: SDL_WINDOW_FULLSCREEN uses this mode, unlike the desktop full
        // screen of setFullScreen().
        SDL_SetWindowDisplayMode(window_, &closest);
        if (SDL_SetWindowFullscreen(window_, SDL_WINDOW_FULLSCREEN) != 0) {
            fail("full screen could not be switched");
            return false;
        }
        fullScreen_ = true;
        return true;
    }
    if (fullScreen_) setFullScreen(false);
    int oldWidth = 0, oldHeight = 0;
    SDL_GetWindowSize(window_, &oldWidth, &oldHeight);
    // Returning here leaves a window the player has moved where it is.
    if (oldWidth == width && oldHeight == height) return true;
    SDL_SetWindowSize(window_, width, height);
    // A window that grew where it stood could reach past the screen's edge: centre it again.
    int display = std::max(0, SDL_GetWindowDisplayIndex(window_));
    SDL_SetWindowPosition(window_, SDL_WINDOWPOS_CENTERED_DISPLAY(display), SDL_WINDOWPOS_CENTERED_DISPLAY(display));
    return true;
}

bool isFullScreenToggle(const SDL_Event& event) {
    // Without the repeat test a held key would flip full screen back and forth.
    if (event.type != SDL_KEYDOWN || event.key.repeat) return false;
    SDL_Keycode key = event.key.keysym.sym;
    if (key == SDLK_F11) return true;
    return (key == SDLK_RETURN || key == SDLK_KP_ENTER) && (event.key.keysym.mod & KMOD_ALT);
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
    // A refused change keeps the old value, so vsync() reports the last setting the driver took.
    if (ok) vsync_ = on;
    return ok;
}

}  // namespace hm
