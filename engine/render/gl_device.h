#pragma once
#include <epoxy/gl.h>

#include <string>
#include <unordered_map>
#include <vector>

#include "engine/render/device.h"

namespace hm {
class Window;
class Assets;
}  // namespace hm

namespace hm::render {

// Draws through OpenGL 3.3 core in the window's context. Every frame is drawn into an image of our own
// first, so screenshots read the same pixels in a window and off-screen; present() copies it to the
// window and swaps.
class GLDevice final : public RenderDevice {
  public:
    // Custom shaders are read from "shaders/<name>.frag" under the assets' root.
    GLDevice(Window& window, Assets& assets);
    ~GLDevice() override;
    GLDevice(const GLDevice&) = delete;
    GLDevice& operator=(const GLDevice&) = delete;

    void beginFrame(glm::ivec2 screenSize) override;
    void draw(const DrawPass& pass) override;
    void present() override;
    std::optional<Image> readScreen() override;
    // The last frame as the window shows it: the picture where the letterbox puts it, black bars around.
    // Composed on request for an off-screen window, which present() leaves alone.
    std::optional<Image> readWindow();
    std::optional<Image> readTexture(const RenderTexture& texture) override;
    DeviceStats stats() const override { return stats_; }
    bool supportsEffectShader(const std::string& name) override;

  private:
    struct Uniform {
        GLint location = -1;
        GLint size = 1;  // array length
    };
    struct Program {
        GLuint id = 0;
        bool compiled = false;  // false: the stand-in (magenta, or a plain copy for effects)
        // The uniforms the engine itself sets, found once when the program is made (-1: not used).
        GLint viewProjection = -1, ambient = -1, lightCount = -1, lightType = -1, lightPosition = -1,
              lightDirection = -1, lightColor = -1, lightRange = -1, lightSpotCos = -1, mainTex = -1,
              mainTexTexelSize = -1, color = -1, amount = -1, strength = -1, addColor = -1,
              addColorMulti = -1, alpha = -1, time = -1;
        // Material values by name, found on first use.
        std::unordered_map<std::string, Uniform> uniforms;
        // The pass whose camera values (projection, lights, time) the program holds.
        uint64_t pass = 0;
        const Uniform& uniform(const std::string& name);
        void resolve();
    };
    // A shader's programs, one per pass of its file.
    struct ProgramPasses {
        std::vector<Program> passes;
    };
    struct Target {
        GLuint fbo = 0;
        GLuint color = 0;
        GLuint stencil = 0;  // depth-stencil renderbuffer, for sprite masks
        int width = 0;
        int height = 0;
    };
    struct UploadedTexture {
        GLuint id = 0;
        uint64_t revision = 0;
        int width = 0, height = 0;
    };

    Program& program(const std::string& name, bool effect, int shaderPass = 0);
    GLuint compile(const std::string& name, const char* vertex, const std::string& fragment);
    GLuint textureFor(const Texture& texture);
    void uploadRect(const Image& image, glm::ivec4 rect);
    Target& targetFor(const RenderTexture& texture);
    Target makeTarget(int width, int height, bool linear);
    void destroyTarget(Target& target);
    Target acquireTemporary(int width, int height);
    void releaseTemporary(const Target& target);
    void bindTarget(const Target& target, glm::ivec4 viewport);
    // Sets the material's values; answers the first texture unit it left free.
    int applyMaterial(Program& program, const Material* material, int firstUnit);
    void applyCamera(Program& program, const DrawPass& pass);
    void drawQuads(const DrawPass& pass);
    void drawMasks(const DrawPass& pass);
    void runEffects(const DrawPass& pass, Target& destination);
    void runEffect(const EffectProgram& effect, const Target& input, const Target& output,
                   glm::ivec4 outputViewport, const DrawPass& pass);
    std::optional<Image> readTarget(const Target& target);
    void composeIntoWindow();

    Window& window_;
    Assets& assets_;
    Target screen_;
    GLuint vao_ = 0, vbo_ = 0, ibo_ = 0, effectVao_ = 0;
    size_t vboBytes_ = 0;
    size_t indexedQuads_ = 0;
    std::unordered_map<std::string, ProgramPasses> spritePrograms_, effectPrograms_;
    std::vector<Target> effectBuffers_;
    uint64_t passSerial_ = 0;
    std::unordered_map<uint64_t, UploadedTexture> textures_;
    std::unordered_map<uint64_t, Target> renderTargets_;
    std::vector<Target> freeTemporaries_;
    DeviceStats stats_;
};

}  // namespace hm::render
