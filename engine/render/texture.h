#pragma once
#include <atomic>
#include <cstdint>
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
    // Bumped whenever the pixels change after creation (the glyph atlas grows), so devices re-upload.
    uint64_t revision = 0;

    int width() const { return image.width; }
    int height() const { return image.height; }

  private:
    static uint64_t nextId() {
        static std::atomic<uint64_t> counter{1};
        return counter++;
    }
};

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
