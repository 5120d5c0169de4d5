#include "engine/render/sprite.h"

#include <filesystem>

#include "engine/core/log.h"

namespace hm::render {

glm::vec4 Sprite::uvRect() const {
    float w = texture ? static_cast<float>(texture->width()) : 1.0f;
    float h = texture ? static_cast<float>(texture->height()) : 1.0f;
    return {rect.x / w, rect.y / h, (rect.x + rect.z) / w, (rect.y + rect.w) / h};
}

std::shared_ptr<const Texture> placeholderTexture() {
    static const auto texture = std::make_shared<const Texture>(placeholderImage());
    return texture;
}

std::shared_ptr<const Texture> whiteTexture() {
    static const auto texture = [] {
        Image image;
        image.width = image.height = 1;
        image.pixels = {255, 255, 255, 255};
        return std::make_shared<const Texture>(std::move(image));
    }();
    return texture;
}

std::shared_ptr<const Sprite> placeholderSprite() {
    static const auto sprite = [] {
        auto s = std::make_shared<Sprite>();
        s->name = "placeholder";
        s->texture = placeholderTexture();
        s->rect = {0, 0, 16, 16};
        s->pivot = {8, 8};
        s->pixelsPerUnit = 16;
        s->placeholder = true;
        return std::shared_ptr<const Sprite>(s);
    }();
    return sprite;
}

std::shared_ptr<const Sprite> SpriteSheet::find(std::string_view name) const {
    for (const auto& sprite : sprites) {
        if (sprite->name == name) return sprite;
    }
    log::warning("render: no sprite \"" + std::string(name) + "\" in sheet \"" + path + "\"");
    return placeholderSprite();
}

namespace {

std::shared_ptr<Sprite> wholePicture(const std::string& name, std::shared_ptr<const Texture> texture,
                                     float ppu) {
    auto sprite = std::make_shared<Sprite>();
    sprite->name = name;
    sprite->rect = {0, 0, texture->width(), texture->height()};
    sprite->pivot = {texture->width() * 0.5f, texture->height() * 0.5f};
    sprite->pixelsPerUnit = ppu;
    sprite->placeholder = texture == placeholderTexture();
    sprite->texture = std::move(texture);
    return sprite;
}

bool readNumbers(const Json& j, float* out, size_t count) {
    if (!j.is_array() || j.size() != count) return false;
    for (size_t i = 0; i < count; ++i) {
        if (!j[i].is_number()) return false;
        out[i] = j[i].get<float>();
    }
    return true;
}

std::shared_ptr<SpriteSheet> readSheetFile(Assets& assets, const std::string& path) {
    auto sheet = std::make_shared<SpriteSheet>();
    sheet->path = path;
    sheet->texture = placeholderTexture();
    auto text = assets.readText(path);
    Json j = text ? Json::parse(*text, nullptr, false) : Json();
    if (!j.is_object() || !j.contains("image") || !j["image"].is_string()) {
        log::error("render: sprite sheet \"" + path + "\" is missing or not a sheet");
        return sheet;
    }
    sheet->texture = assets.load<Texture>(j["image"].get<std::string>());
    float ppu = j.contains("pixelsPerUnit") && j["pixelsPerUnit"].is_number() ? j["pixelsPerUnit"].get<float>()
                                                                                : 32.0f;
    if (!(ppu > 0)) ppu = 32.0f;
    const Json& list = j.contains("sprites") && j["sprites"].is_array() ? j["sprites"] : Json::array();
    for (const Json& entry : list) {
        auto sprite = std::make_shared<Sprite>();
        sprite->texture = sheet->texture;
        sprite->pixelsPerUnit = ppu;
        if (entry.is_object() && entry.contains("name") && entry["name"].is_string())
            sprite->name = entry["name"].get<std::string>();
        float rect[4];
        if (sprite->name.empty() || !entry.contains("rect") || !readNumbers(entry["rect"], rect, 4) ||
            rect[2] <= 0 || rect[3] <= 0) {
            log::error("render: sprite sheet \"" + path + "\" has a sprite without a name or rectangle");
            continue;
        }
        sprite->rect = {rect[0], rect[1], rect[2], rect[3]};
        float pivot[2] = {rect[2] * 0.5f, rect[3] * 0.5f};
        if (entry.contains("pivot") && !readNumbers(entry["pivot"], pivot, 2)) {
            log::warning("render: sprite \"" + sprite->name + "\" in \"" + path + "\" has a bad pivot");
        }
        sprite->pivot = {pivot[0], pivot[1]};
        sprite->placeholder = sheet->texture == placeholderTexture();
        if (sprite->placeholder) sprite->texture = placeholderTexture(), sprite->rect = {0, 0, 16, 16};
        sheet->sprites.push_back(std::move(sprite));
    }
    return sheet;
}

}  // namespace

std::shared_ptr<const Sprite> loadSprite(Assets& assets, std::string_view reference) {
    std::string_view file = reference, name;
    if (auto hash = reference.find('#'); hash != std::string_view::npos) {
        file = reference.substr(0, hash);
        name = reference.substr(hash + 1);
    }
    auto sheet = assets.load<SpriteSheet>(file);
    if (!sheet) return placeholderSprite();  // the path itself was refused, already logged
    if (name.empty()) {
        if (sheet->sprites.size() == 1) return sheet->sprites.front();
        log::warning("render: \"" + std::string(reference) + "\" needs a sprite name after '#'");
        return placeholderSprite();
    }
    return sheet->find(name);
}

}  // namespace hm::render

namespace hm {

std::shared_ptr<render::Texture> AssetLoader<render::Texture>::load(Assets& assets, const std::string& path) {
    auto bytes = assets.readBytes(path);
    auto image = bytes ? render::decodeImage(*bytes) : std::nullopt;
    if (!image) {
        log::error("render: cannot read picture \"" + path + "\"; drawing a magenta stand-in");
        return std::const_pointer_cast<render::Texture>(render::placeholderTexture());
    }
    return std::make_shared<render::Texture>(std::move(*image));
}

std::shared_ptr<render::SpriteSheet> AssetLoader<render::SpriteSheet>::load(Assets& assets,
                                                                            const std::string& path) {
    if (path.ends_with(".json")) return render::readSheetFile(assets, path);
    auto sheet = std::make_shared<render::SpriteSheet>();
    sheet->path = path;
    sheet->texture = assets.load<render::Texture>(path);
    sheet->sprites.push_back(
        render::wholePicture(std::filesystem::path(path).stem().string(), sheet->texture, 32.0f));
    return sheet;
}

bool FieldCodec<std::shared_ptr<const render::Sprite>>::read(const Json& j,
                                                             std::shared_ptr<const render::Sprite>& out,
                                                             const RefResolver&, std::string& error) {
    if (j.is_null()) return out = nullptr, true;
    if (!j.is_string()) return error = "expected a sprite reference text", false;
    out = render::loadSprite(Assets::main(), j.get<std::string>());
    return true;
}

bool FieldCodec<std::shared_ptr<const render::Texture>>::read(const Json& j,
                                                              std::shared_ptr<const render::Texture>& out,
                                                              const RefResolver&, std::string& error) {
    if (j.is_null()) return out = nullptr, true;
    if (!j.is_string()) return error = "expected a picture path", false;
    out = Assets::main().load<render::Texture>(j.get<std::string>());
    return true;
}

}  // namespace hm
