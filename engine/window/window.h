#pragma once
#include <SDL2/SDL_events.h>

#include <functional>
#include <glm/vec2.hpp>
#include <glm/vec4.hpp>
#include <memory>
#include <string>
#include <vector>

#include "engine/window/display.h"

struct SDL_Window;

namespace hm {

struct WindowConfig {
    std::string title = "Hollowmere";
    int width = 1280;
    int height = 720;
    bool fullScreen = false;
    bool vsync = true;
    // A hidden window with a real GL context and no display: Mesa's software GL through SDL's
    // "offscreen" driver. Also chosen when no display is reachable at all.
    bool offscreen = false;
    // The picture's design size; when set, the picture keeps its shape in any window, letterboxed
    // (letterbox.h). Zero: the picture is the whole window.
    glm::ivec2 letterbox{0, 0};
};

// The game's one window with its OpenGL 3.3 core context (through libepoxy).
class Window {
  public:
    using Listener = std::function<void(const SDL_Event&)>;

    // None, with a log line naming the reason, when SDL or the GL context cannot be had.
    static std::unique_ptr<Window> open(const WindowConfig& config = {});
    // The window opened last and still alive, for game code that has no other way to reach it.
    static Window* current();
    ~Window();
    Window(const Window&) = delete;
    Window& operator=(const Window&) = delete;

    // Drains SDL's queue, handing every event to each listener in the order they were added.
    void pollEvents();
    int addListener(Listener listener);
    void removeListener(int id);

    bool quitRequested() const { return quitRequested_; }
    void requestQuit() { quitRequested_ = true; }
    void clearQuitRequest() { quitRequested_ = false; }

    void swap();
    void makeCurrent();

    // Size of the drawable area in pixels.
    glm::ivec2 size() const;
    // Where the picture goes in the drawable area ({x, y, width, height} from the bottom-left corner),
    // and its size: the screen the game draws. The whole window unless a letterbox design is set.
    glm::ivec4 pictureRect() const;
    glm::ivec2 pictureSize() const;
    void setLetterbox(glm::ivec2 design) { letterbox_ = design; }
    glm::ivec2 letterbox() const { return letterbox_; }
    // The picture's top-left corner in pointer coordinates (from the window's top-left corner): a pointer
    // position less this is the position in the picture. Over a bar it falls outside the picture.
    glm::ivec2 pictureTopLeft() const;
    bool offscreen() const { return offscreen_; }
    bool hasFocus() const { return focused_; }

    // Modes of the window's display, smallest first, without duplicates.
    std::vector<ScreenMode> screenModes() const;
    // The window's display, with the decoration the window manager adds around this window. An off-screen
    // window's display is unknown (sizes of zero).
    DisplayInfo display() const;
    bool fullScreen() const { return fullScreen_; }
    bool setFullScreen(bool on);
    // Windowed: resizes the window. Full screen: picks the closest display mode.
    bool setResolution(int width, int height, bool fullScreen);
    bool vsync() const { return vsync_; }
    bool setVsync(bool on);

    // The system pointer over the window.
    void setCursorVisible(bool visible);
    bool cursorVisible() const;
    // Text composition (IME): off while playing, so a candidate window never swallows movement keys.
    void setTextComposition(bool on);
    bool textComposition() const;

    SDL_Window* sdlWindow() const { return window_; }
    void* glContext() const { return context_; }

  private:
    Window() = default;

    SDL_Window* window_ = nullptr;
    void* context_ = nullptr;
    bool offscreen_ = false;
    glm::ivec2 letterbox_{0, 0};
    bool fullScreen_ = false;
    bool vsync_ = false;
    bool focused_ = true;
    bool quitRequested_ = false;
    int nextListenerId_ = 1;
    std::vector<std::pair<int, Listener>> listeners_;
};

// Alt+Enter (either Enter key) or F11, pressed, not a key repeat: the keys that switch full screen.
bool isFullScreenToggle(const SDL_Event& event);

}  // namespace hm
