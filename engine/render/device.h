#pragma once
#include <array>
#include <cstdint>
#include <glm/glm.hpp>
#include <optional>
#include <string>
#include <vector>

#include "engine/render/effect_program.h"
#include "engine/render/image.h"
#include "engine/render/material.h"
#include "engine/render/texture.h"

namespace hm::render {

struct Vertex {
    glm::vec3 position;
    glm::vec2 uv;
    glm::vec4 color;
};

struct LightData {
    int type = 0;  // LightType
    glm::vec3 position{0.0f};
    glm::vec3 direction{0.0f, 0.0f, 1.0f};
    glm::vec3 color{1.0f};  // already multiplied by intensity
    float range = 1.0f;
    float spotCos = 0.0f;  // cosine of half the cone angle
};
constexpr int kMaxLights = 8;

// Quads that share a texture and a material: one draw call.
struct DrawBatch {
    const Texture* texture = nullptr;              // or
    const RenderTexture* renderTexture = nullptr;  // a camera's target shown as a picture
    const Material* material = nullptr;            // none: unlit sprite shader
    uint32_t firstQuad = 0;
    uint32_t quadCount = 0;
    int maskInteraction = 0;  // MaskInteraction
};

// What one camera (or one interface overlay) draws in a frame.
struct DrawPass {
    std::string name;
    const RenderTexture* target = nullptr;  // none: the screen
    glm::ivec4 viewport{0};                 // x, y, width, height in target pixels, from the bottom-left
    int clearFlags = 0;                     // ClearFlags
    glm::vec4 clearColor{0.0f, 0.0f, 0.0f, 1.0f};
    glm::mat4 viewProjection{1.0f};
    glm::vec3 ambient{0.0f};
    std::array<LightData, kMaxLights> lights{};
    int lightCount = 0;
    float time = 0;                // seconds of real time since the world began, as shaders' _Time
    std::vector<Vertex> vertices;  // four per quad
    std::vector<DrawBatch> batches;
    // Sprite masks, drawn into the stencil before every batch; their quads come first. A mask quad's
    // colour alpha is its alpha cutoff.
    std::vector<DrawBatch> maskBatches;
    std::vector<const void*> owners;  // the component behind each quad
    std::vector<const EffectProgram*> effects;

    void reset();
    // Appends a quad (corners counter-clockwise from bottom-left), merging it into the last batch when
    // texture, material and mask interaction agree.
    void addQuad(const std::array<glm::vec3, 4>& corners, glm::vec4 uv, glm::vec4 color,
                 const Texture* texture, const Material* material, const void* owner,
                 const RenderTexture* renderTexture = nullptr, int maskInteraction = 0);
    // Appends a mask quad; call before any addQuad of the pass.
    void addMaskQuad(const std::array<glm::vec3, 4>& corners, glm::vec4 uv, float alphaCutoff,
                     const Texture* texture, const void* owner);
    size_t quadCount() const { return owners.size(); }
};

struct DeviceStats {
    int drawCalls = 0;
    int quads = 0;
    int passes = 0;
    int fullUploads = 0;     // textures sent whole
    int partialUploads = 0;  // changed rectangles sent
};

class RenderDevice {
  public:
    virtual ~RenderDevice() = default;
    virtual void beginFrame(glm::ivec2 screenSize) = 0;
    virtual void draw(const DrawPass& pass) = 0;
    // Shows the frame (the window's swap).
    virtual void present() = 0;
    // The last drawn screen image, top row first; none when the device keeps no pixels.
    virtual std::optional<Image> readScreen() = 0;
    virtual std::optional<Image> readTexture(const RenderTexture& texture) = 0;
    virtual DeviceStats stats() const = 0;
    // Whether an effect shader of this name can be drawn here (found and, where the device compiles,
    // compiled for pass 0).
    virtual bool supportsEffectShader(const std::string& name) = 0;
};

}  // namespace hm::render
