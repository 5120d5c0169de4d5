#pragma once
#include <filesystem>

namespace hm::platform {

// The persistent data folder, where saves, screenshots and the preference store live. In order:
// the override (the executable's --data-dir DIR), $HOLLOWMERE_DATA_DIR, $XDG_DATA_HOME/hollowmere,
// ~/.local/share/hollowmere. Separate folders let tests and several players keep separate saves.
// The folder is created on first use; failure is logged and the path is still answered.
std::filesystem::path dataFolder();
void setDataFolderOverride(std::filesystem::path folder);
// The folder the environment names, ignoring the override.
std::filesystem::path defaultDataFolder();
// Makes the data folder a new empty folder under the system's temporary folder, removed when the process
// exits, and answers it: tools that play content leave the player's saves alone. Empty (with a log
// line) when no folder can be made; the data folder is then unchanged.
std::filesystem::path useTemporaryDataFolder();

}  // namespace hm::platform
