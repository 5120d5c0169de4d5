#pragma once
#include <cstdint>
#include <glm/vec4.hpp>
#include <optional>
#include <string>
#include <vector>

namespace hm::render {

// 8-bit RGBA pixels, first row at the top.
struct Image {
    int width = 0;
    int height = 0;
    std::vector<uint8_t> pixels;

    bool empty() const { return width <= 0 || height <= 0; }
    glm::u8vec4 at(int x, int y) const;
    void flipRows();
};

// None when the bytes are not a readable PNG (or other stb-readable picture).
std::optional<Image> decodeImage(const std::vector<uint8_t>& bytes);
std::vector<uint8_t> encodePng(const Image& image);
bool writePng(const std::string& path, const Image& image);

// The visible stand-in for a picture that is missing or broken: magenta with a dark check.
Image placeholderImage(int size = 16);

}  // namespace hm::render
