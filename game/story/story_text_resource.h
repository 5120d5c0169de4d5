#pragma once
#include <memory>
#include <string>

#include "engine/assets/assets.h"

namespace game {

// A story script as packaged content: its name (the file name without extension, used in language-file
// and voice paths) and its UTF-8 text.
struct StoryTextResource {
    std::string name;
    std::string text;
};

}  // namespace game

template <>
struct hm::AssetLoader<game::StoryTextResource> {
    static std::shared_ptr<game::StoryTextResource> load(Assets& assets, const std::string& path);
};
