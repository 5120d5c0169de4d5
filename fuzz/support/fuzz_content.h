#pragma once
// What the fuzz programs share: a content folder that holds the game's own content and the input being
// read, a throw-away data folder, and a quiet console. Each program calls setUpFuzzRun() from
// LLVMFuzzerInitialize.
#include <cstddef>
#include <cstdint>
#include <filesystem>
#include <string>
#include <string_view>

namespace hm::fuzz {

// Makes a temporary content folder (every top-level entry of the game's assets linked in, plus an
// empty "fuzz/" folder for inputs) and a temporary data folder, points the engine at both, and lowers
// the console to errors. Both folders are removed at exit.
void setUpFuzzRun();

// Writes an input as a content file under "fuzz/", drops what the content cache held for it, and answers
// its resource path ("fuzz/NAME").
std::string writeContent(std::string_view name, std::string_view bytes);

std::string_view asText(const uint8_t* data, size_t size);

}  // namespace hm::fuzz
