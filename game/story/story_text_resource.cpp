/*
 * Loads a story script as an asset, or gives null when its text cannot be read.
 */
#include "game/story/story_text_resource.h"

#include <filesystem>

std::shared_ptr<game::StoryTextResource> hm::AssetLoader<game::StoryTextResource>::load(
    Assets& assets, const std::string& path) {
    auto text = assets.readText(path);
    if (!text) return nullptr;
    // "talks/intro.txt" gets the name "intro".
    return std::make_shared<game::StoryTextResource>(
        game::StoryTextResource{std::filesystem::path(path).stem().string(), std::move(*text)});
}
