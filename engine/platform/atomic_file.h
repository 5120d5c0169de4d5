#pragma once
#include <filesystem>
#include <string>
#include <string_view>

namespace hm::platform {

// Replaces the file with `bytes` so that after a crash or power cut it holds either the old or the new
// content, never a mix: a temporary file beside it is written and synced, renamed over it, and the
// folder is synced. On failure the old file is untouched, the temporary file is removed, and `error`
// (when given) says why.
bool writeFileAtomically(const std::filesystem::path& file, std::string_view bytes,
                         std::string* error = nullptr);

}  // namespace hm::platform
