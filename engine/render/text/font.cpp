#include "engine/render/text/font.h"

#include <algorithm>
#include <cmath>
#include <future>
#include <map>
#include <optional>
#include <tuple>

#include "engine/core/log.h"
#include "engine/core/utf8.h"
#include "engine/render/text/system_font.h"

namespace hm::render {

bool isWideCharacter(char32_t c) {
    return (c >= 0x1100 && c <= 0x115F) || (c >= 0x2E80 && c <= 0xA4CF) || (c >= 0xAC00 && c <= 0xD7A3) ||
           (c >= 0xF900 && c <= 0xFAFF) || (c >= 0xFE30 && c <= 0xFE4F) || (c >= 0xFF00 && c <= 0xFF60) ||
           (c >= 0xFFE0 && c <= 0xFFE6) || (c >= 0x20000 && c <= 0x3FFFD);
}

namespace {

class FixedMetricsFont final : public Font {
  public:
    const Glyph& glyph(char32_t c, const FontStyle& style) override {
        auto key = std::make_tuple(c, style.size, style.bold, style.italic);
        auto it = cache_.find(key);
        if (it != cache_.end()) return it->second;
        Glyph g;
        float em = static_cast<float>(style.size);
        g.missing = c >= 0xE000 && c <= 0xF8FF;
        g.advance = c == U'\n' ? 0.0f : (isWideCharacter(c) ? em : em * 0.5f);
        bool blank = c == U' ' || c == U'\u3000' || c == U'\n' || c == U'\t';
        if (!blank) {
            g.offset = {g.advance * 0.1f, -em * 0.8f};
            g.size = {g.advance * 0.8f, em * 0.8f};
        }
        g.uv = {0, 0, 1, 1};
        if (g.missing)
            log::warning("render: font \"fixed\" has no glyph for U+" + hex(c) + "; drawing a box");
        return cache_.emplace(key, g).first->second;
    }
    float lineHeight(int size) const override { return size * 1.25f; }
    float ascent(int size) const override { return size * 1.0f; }
    const Texture* atlas() const override { return nullptr; }
    const std::string& name() const override { return name_; }

  private:
    static std::string hex(char32_t c) {
        char buf[16];
        std::snprintf(buf, sizeof buf, "%04X", static_cast<unsigned>(c));
        return buf;
    }
    std::string name_ = "fixed";
    std::map<std::tuple<char32_t, int, bool, bool>, Glyph> cache_;
};

std::unique_ptr<Font>& defaultSlot() {
    static std::unique_ptr<Font> font;
    return font;
}

struct FoundFont {
    std::unique_ptr<Font> font;
    std::string error;
};

std::optional<std::future<FoundFont>>& preloading() {
    static std::optional<std::future<FoundFont>> pending;
    return pending;
}

// The preloaded font, once: its error is logged here, on the main thread.
std::unique_ptr<Font> takePreloaded() {
    auto& pending = preloading();
    if (!pending) return nullptr;
    FoundFont found = pending->get();
    pending.reset();
    if (!found.font) log::error(found.error);
    return std::move(found.font);
}

}  // namespace

std::unique_ptr<Font> makeFixedMetricsFont() {
    return std::make_unique<FixedMetricsFont>();
}

void preloadDefaultFont() {
    if (defaultSlot() || preloading()) return;
    preloading() = std::async(std::launch::async, [] {
        FoundFont found;
        found.font = findSystemFont("Noto Sans CJK TC", found.error);
        return found;
    });
}

Font& defaultFont() {
    auto& slot = defaultSlot();
    if (!slot) slot = preloading() ? takePreloaded() : loadSystemFont();
    if (!slot) slot = makeFixedMetricsFont();
    return *slot;
}

void prepareGlyphs(Font& font, std::string_view utf8, const FontStyle& style) {
    std::u32string characters = utf8::decode(utf8);
    std::sort(characters.begin(), characters.end());
    characters.erase(std::unique(characters.begin(), characters.end()), characters.end());
    for (char32_t c : characters) {
        // Control characters are never drawn; asking for them would only log them as missing.
        if (c >= 0x20 && c != 0x7F && c != 0xFEFF) font.queue(c, style);
    }
}

size_t Font::rasteriseQueued(size_t count) {
    for (; count > 0 && queuedDone_ < queued_.size(); --count, ++queuedDone_)
        glyph(queued_[queuedDone_].c, queued_[queuedDone_].style);
    if (queuedDone_ == queued_.size()) {
        queued_.clear();
        queuedDone_ = 0;
    }
    return queuedCount();
}

Font* loadedDefaultFont() {
    // A font on its way counts as made: waiting for it beats rasterising nothing ahead.
    if (!defaultSlot() && preloading()) defaultSlot() = takePreloaded();
    return defaultSlot().get();
}

void setDefaultFont(std::unique_ptr<Font> font) {
    preloading().reset();  // waits for a search still running and drops what it found
    defaultSlot() = std::move(font);
}

}  // namespace hm::render
