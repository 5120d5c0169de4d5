#pragma once
#include <glm/vec2.hpp>
#include <glm/vec4.hpp>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "engine/assets/assets.h"
#include "engine/core/type_registry.h"
#include "engine/render/texture.h"

namespace hm::render {

// A rectangle of a texture. `rect` is x, y, width, height in pixels from the picture's top-left corner;
// `pivot` is in pixels from the rectangle's bottom-left corner.
struct Sprite {
    std::string name;
    std::shared_ptr<const Texture> texture;
    glm::vec4 rect{0.0f};
    glm::vec2 pivot{0.0f};
    float pixelsPerUnit = 32.0f;
    bool placeholder = false;

    glm::vec2 sizeInUnits() const { return glm::vec2(rect.z, rect.w) / pixelsPerUnit; }
    // u0, v0, u1, v1 with v measured from the top row.
    glm::vec4 uvRect() const;
};

// Named sprites cut from one picture: a "*.sheet.json" file, or a plain picture holding one sprite named
// after its file.
struct SpriteSheet {
    std::string path;
    std::shared_ptr<const Texture> texture;
    std::vector<std::shared_ptr<const Sprite>> sprites;

    // The named sprite, or a logged magenta stand-in.
    std::shared_ptr<const Sprite> find(std::string_view name) const;
};

// "sprites/a.png" (the whole picture) or "sprites/a.sheet.json#name". Never none: what cannot be found
// is logged and drawn as a magenta stand-in.
std::shared_ptr<const Sprite> loadSprite(Assets& assets, std::string_view reference);
std::shared_ptr<const Sprite> placeholderSprite();
std::shared_ptr<const Texture> placeholderTexture();
// A single white pixel, for untextured quads.
std::shared_ptr<const Texture> whiteTexture();

}  // namespace hm::render

namespace hm {

template <>
struct AssetLoader<render::Texture> {
    static std::shared_ptr<render::Texture> load(Assets& assets, const std::string& path);
};

template <>
struct AssetLoader<render::SpriteSheet> {
    static std::shared_ptr<render::SpriteSheet> load(Assets& assets, const std::string& path);
};

// Scene files name sprites by reference text (see loadSprite), resolved through the main content root.
template <>
struct FieldCodec<std::shared_ptr<const render::Sprite>> {
    static bool read(const Json& j, std::shared_ptr<const render::Sprite>& out, const RefResolver&,
                     std::string& error);
};

// A picture by path, for widgets that show a whole texture.
template <>
struct FieldCodec<std::shared_ptr<const render::Texture>> {
    static bool read(const Json& j, std::shared_ptr<const render::Texture>& out, const RefResolver&,
                     std::string& error);
};

}  // namespace hm
