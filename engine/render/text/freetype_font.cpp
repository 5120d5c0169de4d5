#include <fontconfig/fontconfig.h>
#include <ft2build.h>
#include FT_FREETYPE_H
#include FT_OUTLINE_H

#include <algorithm>
#include <cmath>
#include <cstring>
#include <map>
#include <tuple>

#include "engine/core/log.h"
#include "engine/render/text/font.h"
#include "engine/render/text/system_font.h"

namespace hm::render {

namespace {

constexpr int kAtlasWidth = 1024;
constexpr int kMaxAtlasHeight = 4096;

// Glyph bitmaps on shelves in one texture that grows downwards; white pixels, coverage in alpha.
class GlyphAtlas {
  public:
    GlyphAtlas() : texture_(std::make_shared<Texture>()) {
        texture_->linearFilter = true;
        resize(256);
    }
    const Texture* texture() const { return texture_.get(); }

    // The top-left pixel where a w x h bitmap was placed, or false when the atlas is full.
    bool place(int w, int h, const uint8_t* coverage, int pitch, glm::ivec2& at) {
        if (x_ + w + 1 > kAtlasWidth) {
            x_ = 1;
            y_ += rowHeight_ + 1;
            rowHeight_ = 0;
        }
        while (y_ + h + 1 > texture_->image.height) {
            if (texture_->image.height * 2 > kMaxAtlasHeight) return false;
            resize(texture_->image.height * 2);
        }
        at = {x_, y_};
        Image& image = texture_->image;
        for (int row = 0; row < h; ++row) {
            for (int col = 0; col < w; ++col) {
                uint8_t* p = &image.pixels[(static_cast<size_t>(y_ + row) * image.width + x_ + col) * 4];
                p[0] = p[1] = p[2] = 255;
                p[3] = coverage[row * pitch + col];
            }
        }
        texture_->markChanged({x_, y_, w, h});
        x_ += w + 1;
        rowHeight_ = std::max(rowHeight_, h);
        return true;
    }
    glm::vec2 size() const { return {texture_->image.width, texture_->image.height}; }

  private:
    void resize(int height) {
        Image& image = texture_->image;
        image.width = kAtlasWidth;
        image.height = height;
        image.pixels.resize(static_cast<size_t>(kAtlasWidth) * height * 4, 0);
        texture_->markRebuilt();
    }
    std::shared_ptr<Texture> texture_;
    int x_ = 1, y_ = 1, rowHeight_ = 0;
};

class FreeTypeFont final : public Font {
  public:
    FreeTypeFont(FT_Library library, FT_Face face, std::string name)
        : library_(library), face_(face), name_(std::move(name)) {}
    ~FreeTypeFont() override {
        FT_Done_Face(face_);
        FT_Done_FreeType(library_);
    }

    const Glyph& glyph(char32_t c, const FontStyle& style) override {
        auto key = std::make_tuple(c, style.size, style.bold, style.italic);
        auto it = cache_.find(key);
        if (it != cache_.end()) return it->second;
        Glyph g = render(c, style);
        return cache_.emplace(key, g).first->second;
    }
    float lineHeight(int size) const override {
        return std::ceil(static_cast<float>(face_->height) / face_->units_per_EM * size);
    }
    float ascent(int size) const override {
        return std::round(static_cast<float>(face_->ascender) / face_->units_per_EM * size);
    }
    const Texture* atlas() const override { return atlas_.texture(); }
    const std::string& name() const override { return name_; }

  private:
    Glyph render(char32_t c, const FontStyle& style) {
        Glyph g;
        FT_UInt index = FT_Get_Char_Index(face_, c);
        if (index == 0 && c != U'\n') {
            g.missing = true;
            log::warning("render: font \"" + name_ + "\" has no glyph for U+" + hex(c) +
                         "; drawing the replacement");
            index = FT_Get_Char_Index(face_, U'\uFFFD');
            if (index == 0) index = FT_Get_Char_Index(face_, U'\u25A1');
        }
        if (c == U'\n') return g;
        FT_Set_Pixel_Sizes(face_, 0, static_cast<FT_UInt>(std::clamp(style.size, 1, 512)));
        // A slant of about 12 degrees stands in for a real italic face.
        FT_Matrix shear{0x10000, style.italic ? 0x3600 : 0, 0, 0x10000};
        FT_Set_Transform(face_, &shear, nullptr);
        if (FT_Load_Glyph(face_, index, FT_LOAD_NO_BITMAP) != 0) return g;
        FT_GlyphSlot slot = face_->glyph;
        if (style.bold && slot->format == FT_GLYPH_FORMAT_OUTLINE) {
            FT_Outline_Embolden(&slot->outline, style.size * 3);  // about a 20th of an em, in 26.6
        }
        if (FT_Render_Glyph(slot, FT_RENDER_MODE_NORMAL) != 0) return g;
        g.advance = std::round(slot->advance.x / 64.0f + (style.bold ? style.size / 20.0f : 0.0f));
        const FT_Bitmap& bitmap = slot->bitmap;
        int w = static_cast<int>(bitmap.width), h = static_cast<int>(bitmap.rows);
        if (w > 0 && h > 0) {
            glm::ivec2 at;
            float heightBefore = atlas_.size().y;
            if (!atlas_.place(w, h, bitmap.buffer, bitmap.pitch, at)) {
                log::error("render: the glyph atlas of \"" + name_ + "\" is full");
                return g;
            }
            glm::vec2 size = atlas_.size();
            // The atlas grew downwards: glyphs already handed out keep their pixels, not their v.
            if (size.y != heightBefore) {
                for (auto& [key, cached] : cache_)
                    cached.uv.y *= heightBefore / size.y, cached.uv.w *= heightBefore / size.y;
            }
            g.offset = {static_cast<float>(slot->bitmap_left), -static_cast<float>(slot->bitmap_top)};
            g.size = {w, h};
            g.uv = {at.x / size.x, at.y / size.y, (at.x + w) / size.x, (at.y + h) / size.y};
        }
        return g;
    }
    static std::string hex(char32_t c) {
        char buf[16];
        std::snprintf(buf, sizeof buf, "%04X", static_cast<unsigned>(c));
        return buf;
    }

    FT_Library library_;
    FT_Face face_;
    std::string name_;
    GlyphAtlas atlas_;
    std::map<std::tuple<char32_t, int, bool, bool>, Glyph> cache_;
};

// Says what went wrong in `error` rather than logging, as findSystemFont does.
std::unique_ptr<Font> openFontFile(const std::string& path, int faceIndex, std::string& error) {
    FT_Library library = nullptr;
    if (FT_Init_FreeType(&library) != 0) {
        error = "render: FreeType could not start";
        return nullptr;
    }
    FT_Face face = nullptr;
    if (FT_New_Face(library, path.c_str(), faceIndex, &face) != 0) {
        error = "render: cannot open font \"" + path + "\" (face " + std::to_string(faceIndex) + ")";
        FT_Done_FreeType(library);
        return nullptr;
    }
    std::string name = face->family_name ? face->family_name : path;
    return std::make_unique<FreeTypeFont>(library, face, name);
}

}  // namespace

std::unique_ptr<Font> findSystemFont(const std::string& family, std::string& error) {
    std::string file;
    int index = 0;
    if (FcInit()) {
        FcPattern* pattern = FcPatternCreate();
        FcPatternAddString(pattern, FC_FAMILY, reinterpret_cast<const FcChar8*>(family.c_str()));
        FcPatternAddString(pattern, FC_LANG, reinterpret_cast<const FcChar8*>("zh-tw"));
        FcConfigSubstitute(nullptr, pattern, FcMatchPattern);
        FcDefaultSubstitute(pattern);
        FcResult result = FcResultNoMatch;
        FcPattern* match = FcFontMatch(nullptr, pattern, &result);
        FcChar8* path = nullptr;
        FcCharSet* chars = nullptr;
        // Whatever fontconfig answers must actually draw Traditional Chinese ("空湖").
        if (match && FcPatternGetString(match, FC_FILE, 0, &path) == FcResultMatch &&
            FcPatternGetCharSet(match, FC_CHARSET, 0, &chars) == FcResultMatch &&
            FcCharSetHasChar(chars, 0x7A7A) && FcCharSetHasChar(chars, 0x6E56)) {
            file = reinterpret_cast<const char*>(path);
            FcPatternGetInteger(match, FC_INDEX, 0, &index);
        }
        if (match) FcPatternDestroy(match);
        FcPatternDestroy(pattern);
    }
    if (file.empty()) {
        error = "render: no Traditional-Chinese font found (wanted \"" + family +
                "\"); install the Debian package fonts-noto-cjk";
        return nullptr;
    }
    return openFontFile(file, index, error);
}

namespace {

std::unique_ptr<Font> orLogged(std::unique_ptr<Font> font, const std::string& error) {
    if (!font) log::error(error);
    return font;
}

}  // namespace

std::unique_ptr<Font> loadFontFile(const std::string& path, int faceIndex) {
    std::string error;
    auto font = openFontFile(path, faceIndex, error);
    return orLogged(std::move(font), error);
}

std::unique_ptr<Font> loadSystemFont(const std::string& family) {
    std::string error;
    auto font = findSystemFont(family, error);
    return orLogged(std::move(font), error);
}

}  // namespace hm::render
