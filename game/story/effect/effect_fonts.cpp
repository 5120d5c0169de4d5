#include "game/story/effect/effect_fonts.h"

#include <map>

#include "engine/assets/assets.h"
#include "engine/core/log.h"

namespace game {

std::shared_ptr<hm::render::Font> effectFont(const std::string& path) {
    // Misses are remembered too, so a bad path is reported once and not opened again per box.
    static std::map<std::string, std::shared_ptr<hm::render::Font>> fonts;
    if (auto it = fonts.find(path); it != fonts.end()) return it->second;
    std::shared_ptr<hm::render::Font> font;
    auto file = hm::Assets::main().exists(path) ? hm::Assets::main().resolve(path) : std::nullopt;
    if (file) font = hm::render::loadFontFile(file->string());
    if (!font) hm::log::error("該資源[" + path + "]並不存在，傳回null。");
    fonts.emplace(path, font);
    return font;
}

}  // namespace game
