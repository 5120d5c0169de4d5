#include "engine/render/device.h"

namespace hm::render {

void DrawPass::reset() {
    name.clear();
    target = nullptr;
    lightCount = 0;
    ambient = glm::vec3(0.0f);
    vertices.clear();
    batches.clear();
    owners.clear();
    effects.clear();
}

void DrawPass::addQuad(const std::array<glm::vec3, 4>& corners, glm::vec4 uv, glm::vec4 color,
                       const Texture* texture, const Material* material, const void* owner,
                       const RenderTexture* renderTexture) {
    auto quad = static_cast<uint32_t>(owners.size());
    if (batches.empty() || batches.back().texture != texture || batches.back().material != material ||
        batches.back().renderTexture != renderTexture) {
        batches.push_back({texture, renderTexture, material, quad, 0});
    }
    ++batches.back().quadCount;
    owners.push_back(owner);
    vertices.push_back({corners[0], {uv.x, uv.w}, color});
    vertices.push_back({corners[1], {uv.z, uv.w}, color});
    vertices.push_back({corners[2], {uv.z, uv.y}, color});
    vertices.push_back({corners[3], {uv.x, uv.y}, color});
}

}  // namespace hm::render
