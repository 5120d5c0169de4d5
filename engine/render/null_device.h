#pragma once
#include <string>
#include <vector>

#include "engine/render/device.h"

namespace hm::render {

// Records what each pass of the last frame would draw, for tests with no GL at all.
class NullDevice final : public RenderDevice {
  public:
    struct Pass {
        std::string name;
        uint64_t target = 0;  // render texture id, 0 for the screen
        glm::ivec4 viewport{0};
        int clearFlags = 0;
        glm::vec4 clearColor{0.0f};
        std::vector<const void*> owners;  // the components drawn, in draw order
        int drawCalls = 0;
        int lightCount = 0;
        int maskQuads = 0;
        float time = 0;
        std::vector<std::string> effects;  // the first draw's shader name of each effect, in order
        // Every draw of every effect, in order.
        struct EffectDraw {
            std::string shader;
            int shaderPass = 0;
            std::string source, target;  // "input", "output" or a temporary image's name
            glm::ivec2 targetSize{0};
        };
        std::vector<EffectDraw> effectDraws;
    };

    void beginFrame(glm::ivec2 screenSize) override;
    void draw(const DrawPass& pass) override;
    void present() override { ++presented_; }
    std::optional<Image> readScreen() override { return std::nullopt; }
    std::optional<Image> readTexture(const RenderTexture&) override { return std::nullopt; }
    DeviceStats stats() const override { return stats_; }
    // Built-in shaders and those whose file is in the main content folder; `unsupported` ones are not.
    bool supportsEffectShader(const std::string& name) override;
    std::vector<std::string> unsupported;

    const std::vector<Pass>& passes() const { return passes_; }
    const Pass* pass(const std::string& name) const;
    glm::ivec2 screenSize() const { return screen_; }
    int presented() const { return presented_; }

  private:
    std::vector<Pass> passes_;
    std::vector<Pass> spare_;
    DeviceStats stats_;
    glm::ivec2 screen_{0};
    int presented_ = 0;
};

}  // namespace hm::render
