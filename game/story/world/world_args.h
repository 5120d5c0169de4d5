#pragma once
#include <stdexcept>
#include <string>
#include <string_view>
#include <vector>

#include "game/level/scene_lookup.h"
#include "game/story/script/story_text.h"
#include "game/story/story_commands.h"

// What the world commands share: the argument parts and the object they name.
namespace game::story::world {

// The argument split at "［", every carriage return removed.
inline std::vector<std::string> argParts(const CommandContext& c) {
    std::vector<std::string> parts = splitAt(c.arg, kBracket);
    for (std::string& part : parts) std::erase(part, '\r');
    return parts;
}

inline void needParts(const std::vector<std::string>& parts, size_t count, std::string_view usage) {
    if (parts.size() < count) throw std::invalid_argument("參數不足，格式應為 " + std::string(usage));
}

// By exact name, inactive objects included.
inline hm::GameObject* findObject(std::string_view name) {
    return GameManagerLookup::QIVFind(name);
}

}  // namespace game::story::world
