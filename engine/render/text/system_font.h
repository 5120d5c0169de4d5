#pragma once
#include <memory>
#include <string>

#include "engine/render/text/font.h"

namespace hm::render {

// loadSystemFont's search, saying what went wrong in `error` instead of logging, so that it can run on
// a thread of its own (the log belongs to the main thread).
std::unique_ptr<Font> findSystemFont(const std::string& family, std::string& error);

// Starts that search for the default font at once, on a thread of its own: fontconfig reads its whole
// configuration and the font file's tables first, which start-up would otherwise wait for in the first
// frame that lays out text. defaultFont() takes the result, waiting for it if need be, and logs its
// error there.
void preloadDefaultFont();

}  // namespace hm::render
