/*
 * Fills a DrawPass with quads and groups them into batches as they arrive. Sprite and mask quads
 * share one numbering, the size of owners, so quad n has its vertices at 4n to 4n + 3. Masks go in
 * first, then sprites, and reset() empties the lists for the next use.
 */
#include "engine/render/device.h"

namespace hm::render {

// Viewport, clear settings, projection, time and the light entries keep their old values, so the
// caller sets those it needs afterwards.
void DrawPass::reset() {
    name.clear();
    target = nullptr;
    lightCount = 0;
    ambient = glm::vec3(0.0f);
    vertices.clear();
    batches.clear();
    maskBatches.clear();
    owners.clear();
    effects.clear();
}

void DrawPass::addQuad(const std::array<glm::vec3, 4>& corners, glm::vec4 uv, glm::vec4 color,
                       const Texture* texture, const Material* material, const void* owner,
                       const RenderTexture* renderTexture, int maskInteraction) {
    auto quad = static_cast<uint32_t>(owners.size());
    // Only the last batch is compared, which keeps the drawing order: textures A, B, A make three
    // batches.
    if (batches.empty() || batches.back().texture != texture || batches.back().material != material ||
        batches.back().renderTexture != renderTexture || batches.back().maskInteraction != maskInteraction) {
        batches.push_back({texture, renderTexture, material, quad, 0, maskInteraction});
    }
    ++batches.back().quadCount;
    owners.push_back(owner);
    vertices.push_back({corners[0], {uv.x, uv.w}, color});
    vertices.push_back({corners[1], {uv.z, uv.w}, color});
    vertices.push_back({corners[2], {uv.z, uv.y}, color});
    vertices.push_back({corners[3], {uv.x, uv.y}, color});
}

void DrawPass::addMaskQuad(const std::array<glm::vec3, 4>& corners, glm::vec4 uv, float alphaCutoff,
                           const Texture* texture, const void* owner) {
    auto quad = static_cast<uint32_t>(owners.size());
    // The cutoff travels in the vertex alpha, so masks with different cutoffs can still share a
    // batch.
    if (maskBatches.empty() || maskBatches.back().texture != texture)
        maskBatches.push_back({texture, nullptr, nullptr, quad, 0, 0});
    ++maskBatches.back().quadCount;
    owners.push_back(owner);
    glm::vec4 color(1.0f, 1.0f, 1.0f, alphaCutoff);
    vertices.push_back({corners[0], {uv.x, uv.w}, color});
    vertices.push_back({corners[1], {uv.z, uv.w}, color});
    vertices.push_back({corners[2], {uv.z, uv.y}, color});
    vertices.push_back({corners[3], {uv.x, uv.y}, color});
}

}  // namespace hm::render
