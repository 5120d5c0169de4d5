/*
 * Converts between encoded pictures and tightly packed RGBA bytes, with stb doing the format work.
 * Decoding yields four channels whatever the file holds, which the pixel indexing, row flipping
 * and PNG encoding here all rely on. Failures come back as an empty optional, an empty byte list
 * or false.
 */
#include "engine/render/image.h"

#include <stb/stb_image.h>
#include <stb/stb_image_write.h>

#include <algorithm>
#include <cstring>
#include <fstream>

namespace hm::render {

// Outside the picture this reads as transparent black, so callers may sample past the edges.
glm::u8vec4 Image::at(int x, int y) const {
    if (x < 0 || y < 0 || x >= width || y >= height) return {0, 0, 0, 0};
    const uint8_t* p = &pixels[(static_cast<size_t>(y) * width + x) * 4];
    return {p[0], p[1], p[2], p[3]};
}

void Image::flipRows() {
    size_t row = static_cast<size_t>(width) * 4;
    // Stops at half the height so no pair is swapped back; with 5 rows, 0 and 4 swap, 1 and 3
    // swap, and row 2 stays.
    for (int y = 0; y < height / 2; ++y) {
        std::swap_ranges(pixels.begin() + y * row, pixels.begin() + (y + 1) * row,
                         pixels.begin() + (height - 1 - y) * row);
    }
}

std::optional<Image> decodeImage(const std::vector<uint8_t>& bytes) {
    if (bytes.empty()) return std::nullopt;
    int w = 0, h = 0, channels = 0;
    // The final 4 forces RGBA output; channels only receives the file's own count and is not used.
    stbi_uc* data = stbi_load_from_memory(bytes.data(), static_cast<int>(bytes.size()), &w, &h, &channels, 4);
    if (!data) return std::nullopt;
    Image image;
    image.width = w;
    image.height = h;
    image.pixels.assign(data, data + static_cast<size_t>(w) * h * 4);
    stbi_image_free(data);
    return image;
}

std::vector<uint8_t> encodePng(const Image& image) {
    std::vector<uint8_t> out;
    if (image.empty()) return out;
    stbi_write_png_to_func(
        [](void* context, void* data, int size) {
            // Appends, so the result is right however many chunks stb hands over.
            auto* bytes = static_cast<std::vector<uint8_t>*>(context);
            auto* begin = static_cast<uint8_t*>(data);
            bytes->insert(bytes->end(), begin, begin + size);
        },
        &out, image.width, image.height, 4, image.pixels.data(), image.width * 4);
    return out;
}

bool writePng(const std::string& path, const Image& image) {
    // Encoding comes before the file is opened, so a picture that cannot be encoded leaves an
    // existing file untouched.
    std::vector<uint8_t> bytes = encodePng(image);
    if (bytes.empty()) return false;
    std::ofstream file(path, std::ios::binary | std::ios::trunc);
    file.write(reinterpret_cast<const char*>(bytes.data()), static_cast<std::streamsize>(bytes.size()));
    // Flushing brings out buffered write errors before the answer; a failed open also ends up
    // false here.
    return static_cast<bool>(file.flush());
}

Image placeholderImage(int size) {
    Image image;
    image.width = image.height = size;
    image.pixels.resize(static_cast<size_t>(size) * size * 4);
    for (int y = 0; y < size; ++y) {
        for (int x = 0; x < size; ++x) {
            // Squares of 4 pixels: (5,0) gives 1+0, odd and dark, while (5,4) gives 1+1, even and
            // bright.
            bool dark = ((x / 4) + (y / 4)) % 2 == 1;
            uint8_t* p = &image.pixels[(static_cast<size_t>(y) * size + x) * 4];
            p[0] = dark ? 128 : 255;
            p[1] = 0;
            p[2] = dark ? 128 : 255;
            p[3] = 255;
        }
    }
    return image;
}

}  // namespace hm::render
