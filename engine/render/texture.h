#pragma once
#include <algorithm>
#include <array>
#include <atomic>
#include <cstdint>
#include <glm/common.hpp>
#include <glm/vec2.hpp>
#include <glm/vec4.hpp>
#include <memory>

#include "engine/render/image.h"

namespace hm::render {

// Pixels that a device uploads on first use. Pixel art samples nearest; effects and text sample linear.
struct Texture {
    Texture() : id(nextId()) {}
    explicit Texture(Image pixels, bool linear = false)
        : id(nextId()), image(std::move(pixels)), linearFilter(linear) {}

    uint64_t id;
    Image image;
    bool linearFilter = false;
    // Bumped whenever the pixels change after creation (a glyph is added, the atlas grows), so devices
    // upload again.
    uint64_t revision = 0;

    int width() const { return image.width; }
    int height() const { return image.height; }

    // A new revision whose changed pixels all lie in `rect` (x, y, width, height from the top row), so
    // a device holding an older revision uploads only the rectangles changed since.
    void markChanged(glm::ivec4 rect);
    // A new revision that changed the size or every pixel: devices upload the whole image.
    void markRebuilt() {
        ++revision;
        rebuiltAt_ = revision;
    }
    // Calls `each(rect)` for rectangles covering every change after revision `since` and answers true;
    // answers false, calling nothing, when only a whole upload brings a device at `since` up to date.
    template <class F>
    bool changesSince(uint64_t since, F&& each) const;

  private:
    // The revisions first..last changed pixels inside rect.
    struct Change {
        uint64_t first = 0, last = 0;
        glm::ivec4 rect{0};
    };
    static constexpr size_t kChangesKept = 64;
    static uint64_t nextId() {
        static std::atomic<uint64_t> counter{1};
        return counter++;
    }
    const Change& change(uint64_t n) const { return changes_[n % kChangesKept]; }
    std::array<Change, kChangesKept> changes_{};
    uint64_t changeCount_ = 0;
    uint64_t rebuiltAt_ = 0;
};

inline void Texture::markChanged(glm::ivec4 r) {
    ++revision;
    // Neighbours on one shelf of the glyph atlas become one rectangle, as long as the union wastes
    // little: a whole line of new glyphs then goes up in one call.
    if (changeCount_ > 0) {
        Change& last = changes_[(changeCount_ - 1) % kChangesKept];
        glm::ivec2 lo = glm::min(glm::ivec2(last.rect), glm::ivec2(r));
        glm::ivec2 hi = glm::max(glm::ivec2(last.rect) + glm::ivec2(last.rect.z, last.rect.w),
                                 glm::ivec2(r) + glm::ivec2(r.z, r.w));
        int64_t unionArea = int64_t(hi.x - lo.x) * (hi.y - lo.y);
        int64_t parts = int64_t(last.rect.z) * last.rect.w + int64_t(r.z) * r.w;
        if (last.last + 1 == revision && unionArea <= 2 * parts + 4096) {
            last.last = revision;
            last.rect = {lo, hi - lo};
            return;
        }
    }
    changes_[changeCount_++ % kChangesKept] = {revision, revision, r};
}

template <class F>
bool Texture::changesSince(uint64_t since, F&& each) const {
    if (since >= revision) return true;
    if (since < rebuiltAt_ || changeCount_ == 0) return false;
    // The kept changes must reach back to `since` without a gap (a revision bumped by hand has none).
    uint64_t kept = std::min<uint64_t>(changeCount_, kChangesKept);
    uint64_t expectLast = revision, n = 0;
    for (; n < kept; ++n) {
        const Change& c = change(changeCount_ - 1 - n);
        if (c.last != expectLast) return false;
        if (c.first <= since + 1) break;
        expectLast = c.first - 1;
    }
    if (n == kept) return false;
    for (uint64_t i = 0; i <= n; ++i) each(change(changeCount_ - 1 - i).rect);
    return true;
}

// A camera target or temporary image owned by the device; its pixels live on the device only.
struct RenderTexture {
    RenderTexture(int w, int h, bool linear = true)
        : id(nextId()), width(w), height(h), linearFilter(linear) {}
    uint64_t id;
    int width;
    int height;
    bool linearFilter;

  private:
    static uint64_t nextId() {
        static std::atomic<uint64_t> counter{1};
        return counter++;
    }
};

}  // namespace hm::render
