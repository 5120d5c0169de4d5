/*
 * Routes clipboard text through SDL while its video runs, and otherwise through a string held in
 * this process.
 */
#include "engine/ui/clipboard.h"

#include <SDL2/SDL.h>

namespace hm::ui {
namespace {

std::string& ownClipboard() {
    static std::string text;
    return text;
}

}  // namespace

std::string clipboardText() {
    if (!SDL_WasInit(SDL_INIT_VIDEO)) return ownClipboard();
    char* text = SDL_GetClipboardText();
    // The text must be copied before SDL_free releases it.
    std::string copy = text ? text : "";
    SDL_free(text);
    return copy;
}

void setClipboardText(const std::string& text) {
    if (!SDL_WasInit(SDL_INIT_VIDEO) || SDL_SetClipboardText(text.c_str()) != 0) ownClipboard() = text;
}

}  // namespace hm::ui
