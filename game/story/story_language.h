#pragma once
#include <functional>
#include <string>
#include <string_view>
#include <unordered_map>

namespace game {

// The language story language files are read in: the game's current language (LanguageSystem).
struct StoryLanguage {
    // The short name of the settings asset ("ZH", "EN"), or empty when the asset has none.
    static std::string shortName();
};

// Key to text, from a story language file: each line splits at its first "［"; lines without one are
// skipped; a repeated key keeps its first text. `onDuplicate` receives each repeated key.
void parseLanguageFile(std::string_view text, std::unordered_map<std::string, std::string>& out,
                       const std::function<void(const std::string&)>& onDuplicate);

}  // namespace game
