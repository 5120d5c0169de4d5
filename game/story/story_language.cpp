/*
 * Supplies the short name of the current language and reads language files into a map from key to
 * text.
 */
#include "game/story/story_language.h"

#include "game/story/language/language_system.h"
#include "game/story/script/story_text.h"

namespace game {

std::string StoryLanguage::shortName() {
    return LanguageSystem::shortLanguageString();
}

void parseLanguageFile(std::string_view text, std::unordered_map<std::string, std::string>& out,
                       const std::function<void(const std::string&)>& onDuplicate) {
    for (const std::string& line : story::splitStoryLines(text, false)) {
        size_t at = line.find(story::kBracket);
        if (at == std::string::npos) continue;
        std::string key = line.substr(0, at);
        // try_emplace keeps the text already stored, so keys that were in the map before the call
        // count as repeated too. onDuplicate must hold a function, as calling an empty one throws.
        if (!out.try_emplace(key, line.substr(at + story::kBracket.size())).second) onDuplicate(key);
    }
}

}  // namespace game
