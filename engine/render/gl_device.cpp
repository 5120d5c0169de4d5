#include "engine/render/gl_device.h"

#include <algorithm>
#include <glm/gtc/type_ptr.hpp>

#include "engine/assets/assets.h"
#include "engine/core/log.h"
#include "engine/render/camera.h"
#include "engine/render/gl_shaders.h"
#include "engine/render/sprite.h"
#include "engine/window/window.h"

namespace hm::render {

void GLDevice::Program::resolve() {
    auto at = [&](const char* name) { return glGetUniformLocation(id, name); };
    viewProjection = at("uViewProjection"), ambient = at("uAmbient"), lightCount = at("uLightCount");
    lightType = at("uLightType"), lightPosition = at("uLightPosition"), lightDirection = at("uLightDirection");
    lightColor = at("uLightColor"), lightRange = at("uLightRange"), lightSpotCos = at("uLightSpotCos");
    mainTex = at("_MainTex"), mainTexTexelSize = at("_MainTex_TexelSize");
    color = at("_Color"), amount = at("_Amount"), strength = at("_Strength");
}

GLint GLDevice::Program::location(const std::string& name) {
    auto it = uniforms.find(name);
    if (it != uniforms.end()) return it->second;
    GLint loc = glGetUniformLocation(id, name.c_str());
    uniforms.emplace(name, loc);
    return loc;
}

GLDevice::GLDevice(Window& window, Assets& assets) : window_(window), assets_(assets) {
    window_.makeCurrent();
    glGenVertexArrays(1, &vao_);
    glGenBuffers(1, &vbo_);
    glGenBuffers(1, &ibo_);
    glBindVertexArray(vao_);
    glBindBuffer(GL_ARRAY_BUFFER, vbo_);
    glBindBuffer(GL_ELEMENT_ARRAY_BUFFER, ibo_);
    glEnableVertexAttribArray(0);
    glVertexAttribPointer(0, 3, GL_FLOAT, GL_FALSE, sizeof(Vertex),
                          reinterpret_cast<void*>(offsetof(Vertex, position)));
    glEnableVertexAttribArray(1);
    glVertexAttribPointer(1, 2, GL_FLOAT, GL_FALSE, sizeof(Vertex),
                          reinterpret_cast<void*>(offsetof(Vertex, uv)));
    glEnableVertexAttribArray(2);
    glVertexAttribPointer(2, 4, GL_FLOAT, GL_FALSE, sizeof(Vertex),
                          reinterpret_cast<void*>(offsetof(Vertex, color)));
    glBindVertexArray(0);
    glGenVertexArrays(1, &effectVao_);
    glPixelStorei(GL_UNPACK_ALIGNMENT, 1);
    glPixelStorei(GL_PACK_ALIGNMENT, 1);
}

GLDevice::~GLDevice() {
    window_.makeCurrent();
    for (auto& [name, p] : spritePrograms_) glDeleteProgram(p.id);
    for (auto& [name, p] : effectPrograms_) glDeleteProgram(p.id);
    for (auto& [id, t] : textures_) glDeleteTextures(1, &t.id);
    for (auto& [id, t] : renderTargets_) destroyTarget(t);
    for (auto& t : freeTemporaries_) destroyTarget(t);
    destroyTarget(screen_);
    glDeleteBuffers(1, &vbo_);
    glDeleteBuffers(1, &ibo_);
    glDeleteVertexArrays(1, &vao_);
    glDeleteVertexArrays(1, &effectVao_);
}

GLuint GLDevice::compile(const std::string& name, const char* vertex, const std::string& fragment) {
    auto stage = [&](GLenum kind, const char* source) -> GLuint {
        GLuint s = glCreateShader(kind);
        glShaderSource(s, 1, &source, nullptr);
        glCompileShader(s);
        GLint ok = 0;
        glGetShaderiv(s, GL_COMPILE_STATUS, &ok);
        if (!ok) {
            char info[1024] = {};
            glGetShaderInfoLog(s, sizeof(info), nullptr, info);
            log::error("render: shader \"" + name + "\" failed to compile: " + info);
            glDeleteShader(s);
            return 0;
        }
        return s;
    };
    GLuint vs = stage(GL_VERTEX_SHADER, vertex);
    GLuint fs = stage(GL_FRAGMENT_SHADER, fragment.c_str());
    if (!vs || !fs) {
        if (vs) glDeleteShader(vs);
        if (fs) glDeleteShader(fs);
        return 0;
    }
    GLuint p = glCreateProgram();
    glAttachShader(p, vs);
    glAttachShader(p, fs);
    glLinkProgram(p);
    glDeleteShader(vs);
    glDeleteShader(fs);
    GLint ok = 0;
    glGetProgramiv(p, GL_LINK_STATUS, &ok);
    if (!ok) {
        char info[1024] = {};
        glGetProgramInfoLog(p, sizeof(info), nullptr, info);
        log::error("render: shader \"" + name + "\" failed to link: " + info);
        glDeleteProgram(p);
        return 0;
    }
    return p;
}

GLDevice::Program& GLDevice::program(const std::string& name, bool effect) {
    auto& programs = effect ? effectPrograms_ : spritePrograms_;
    if (auto it = programs.find(name); it != programs.end()) return it->second;
    std::string fragment = shaders::builtinFragment(name);
    if (fragment.empty()) {
        auto text = assets_.readText("shaders/" + name + ".frag");
        if (text)
            fragment = *text;
        else
            log::error("render: no shader named \"" + name + "\"");
    }
    const char* vertex = effect ? shaders::kEffectVertex : shaders::kSpriteVertex;
    GLuint id = fragment.empty() ? 0 : compile(name, vertex, fragment);
    // A broken sprite shader shows magenta; a broken effect passes the picture through unchanged.
    if (!id)
        id = effect ? compile("effect/copy", vertex, shaders::builtinFragment("effect/copy"))
                    : compile("magenta", vertex, shaders::kMagentaFragment);
    Program& p = programs[name];
    p.id = id;
    p.resolve();
    return p;
}

GLuint GLDevice::textureFor(const Texture& texture) {
    UploadedTexture& t = textures_[texture.id];
    if (t.id && t.revision == texture.revision) return t.id;
    const Image& image = texture.image;
    glBindTexture(GL_TEXTURE_2D, t.id);
    // Only what changed goes up again (new glyphs in the atlas), as long as the size is the same.
    if (t.id && t.width == image.width && t.height == image.height && !image.empty() &&
        texture.changesSince(t.revision, [&](glm::ivec4 r) { uploadRect(image, r); })) {
        glPixelStorei(GL_UNPACK_ROW_LENGTH, 0);
        t.revision = texture.revision;
        return t.id;
    }
    if (!t.id) {
        glGenTextures(1, &t.id);
        glBindTexture(GL_TEXTURE_2D, t.id);
    }
    GLint filter = texture.linearFilter ? GL_LINEAR : GL_NEAREST;
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, filter);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, filter);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_S, GL_CLAMP_TO_EDGE);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_T, GL_CLAMP_TO_EDGE);
    if (image.empty()) {
        const uint8_t white[4] = {255, 255, 255, 255};
        glTexImage2D(GL_TEXTURE_2D, 0, GL_RGBA8, 1, 1, 0, GL_RGBA, GL_UNSIGNED_BYTE, white);
    } else {
        glTexImage2D(GL_TEXTURE_2D, 0, GL_RGBA8, image.width, image.height, 0, GL_RGBA, GL_UNSIGNED_BYTE,
                     image.pixels.data());
    }
    t.width = image.width;
    t.height = image.height;
    t.revision = texture.revision;
    ++stats_.fullUploads;
    return t.id;
}

void GLDevice::uploadRect(const Image& image, glm::ivec4 r) {
    r.x = std::clamp(r.x, 0, image.width), r.y = std::clamp(r.y, 0, image.height);
    r.z = std::clamp(r.z, 0, image.width - r.x), r.w = std::clamp(r.w, 0, image.height - r.y);
    if (r.z == 0 || r.w == 0) return;
    glPixelStorei(GL_UNPACK_ROW_LENGTH, image.width);
    const uint8_t* first = image.pixels.data() + (static_cast<size_t>(r.y) * image.width + r.x) * 4;
    glTexSubImage2D(GL_TEXTURE_2D, 0, r.x, r.y, r.z, r.w, GL_RGBA, GL_UNSIGNED_BYTE, first);
    ++stats_.partialUploads;
}

GLDevice::Target GLDevice::makeTarget(int width, int height, bool linear) {
    Target t;
    t.width = std::max(1, width);
    t.height = std::max(1, height);
    glGenTextures(1, &t.color);
    glBindTexture(GL_TEXTURE_2D, t.color);
    glTexImage2D(GL_TEXTURE_2D, 0, GL_RGBA8, t.width, t.height, 0, GL_RGBA, GL_UNSIGNED_BYTE, nullptr);
    GLint filter = linear ? GL_LINEAR : GL_NEAREST;
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, filter);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, filter);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_S, GL_CLAMP_TO_EDGE);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_T, GL_CLAMP_TO_EDGE);
    // May be called mid-pass (a render texture first seen as a picture): leave the pass's target bound.
    GLint previous = 0;
    glGetIntegerv(GL_FRAMEBUFFER_BINDING, &previous);
    GLboolean scissor = glIsEnabled(GL_SCISSOR_TEST);
    glGenFramebuffers(1, &t.fbo);
    glBindFramebuffer(GL_FRAMEBUFFER, t.fbo);
    glFramebufferTexture2D(GL_FRAMEBUFFER, GL_COLOR_ATTACHMENT0, GL_TEXTURE_2D, t.color, 0);
    if (glCheckFramebufferStatus(GL_FRAMEBUFFER) != GL_FRAMEBUFFER_COMPLETE) {
        log::error("render: an image of " + std::to_string(t.width) + "x" + std::to_string(t.height) +
                   " could not be made a draw target");
    }
    glDisable(GL_SCISSOR_TEST);
    glClearColor(0, 0, 0, 0);
    glClear(GL_COLOR_BUFFER_BIT);
    glBindFramebuffer(GL_FRAMEBUFFER, static_cast<GLuint>(previous));
    if (scissor) glEnable(GL_SCISSOR_TEST);
    return t;
}

void GLDevice::destroyTarget(Target& t) {
    if (t.fbo) glDeleteFramebuffers(1, &t.fbo);
    if (t.color) glDeleteTextures(1, &t.color);
    t = {};
}

GLDevice::Target& GLDevice::targetFor(const RenderTexture& texture) {
    auto it = renderTargets_.find(texture.id);
    if (it != renderTargets_.end()) return it->second;
    return renderTargets_[texture.id] = makeTarget(texture.width, texture.height, texture.linearFilter);
}

GLDevice::Target GLDevice::acquireTemporary(int width, int height) {
    auto it = std::find_if(freeTemporaries_.begin(), freeTemporaries_.end(),
                           [&](const Target& t) { return t.width == width && t.height == height; });
    if (it == freeTemporaries_.end()) return makeTarget(width, height, true);
    Target t = *it;
    freeTemporaries_.erase(it);
    return t;
}

void GLDevice::releaseTemporary(const Target& target) {
    freeTemporaries_.push_back(target);
}

void GLDevice::beginFrame(glm::ivec2 size) {
    window_.makeCurrent();
    stats_ = {};
    size = glm::max(size, glm::ivec2(1));
    if (screen_.width != size.x || screen_.height != size.y) {
        destroyTarget(screen_);
        screen_ = makeTarget(size.x, size.y, false);
    }
    glBindFramebuffer(GL_FRAMEBUFFER, screen_.fbo);
    glDisable(GL_SCISSOR_TEST);
    glClearColor(0, 0, 0, 1);
    glClear(GL_COLOR_BUFFER_BIT);
}

void GLDevice::bindTarget(const Target& target, glm::ivec4 viewport) {
    glBindFramebuffer(GL_FRAMEBUFFER, target.fbo);
    glViewport(viewport.x, viewport.y, viewport.z, viewport.w);
    glEnable(GL_SCISSOR_TEST);
    glScissor(viewport.x, viewport.y, viewport.z, viewport.w);
}

void GLDevice::applyMaterial(Program& p, const Material* material, int firstUnit) {
    glUniform4f(p.color, 1, 1, 1, 1);
    glUniform1f(p.amount, 1.0f);
    glUniform1f(p.strength, 1.0f);
    if (material) {
        int unit = firstUnit;
        for (const auto& [name, value] : material->values()) {
            GLint loc = p.location(name);
            if (loc < 0) continue;
            if (auto* f = std::get_if<float>(&value))
                glUniform1f(loc, *f);
            else if (auto* c = std::get_if<Color>(&value))
                glUniform4fv(loc, 1, glm::value_ptr(c->rgba));
            else if (auto* v = std::get_if<glm::vec4>(&value))
                glUniform4fv(loc, 1, glm::value_ptr(*v));
            else if (auto* a = std::get_if<std::vector<float>>(&value)) {
                glUniform1fv(loc, static_cast<GLsizei>(std::min<size_t>(a->size(), 16)), a->data());
            } else if (auto* t = std::get_if<std::shared_ptr<const Texture>>(&value)) {
                glActiveTexture(GL_TEXTURE0 + unit);
                glBindTexture(GL_TEXTURE_2D, *t ? textureFor(**t) : textureFor(*whiteTexture()));
                glUniform1i(loc, unit++);
                glActiveTexture(GL_TEXTURE0);
            }
        }
    }
    // The picture is always on unit 0, whatever a material named its values.
    glUniform1i(p.mainTex, 0);
}

void GLDevice::applyCamera(Program& p, const DrawPass& pass) {
    if (p.pass == passSerial_) return;
    p.pass = passSerial_;
    glUniformMatrix4fv(p.viewProjection, 1, GL_FALSE, glm::value_ptr(pass.viewProjection));
    glUniform3fv(p.ambient, 1, glm::value_ptr(pass.ambient));
    glUniform1i(p.lightCount, pass.lightCount);
    if (pass.lightCount <= 0 || p.lightType < 0) return;
    std::array<int, kMaxLights> types{};
    std::array<glm::vec3, kMaxLights> positions{}, directions{}, colors{};
    std::array<float, kMaxLights> ranges{}, spotCos{};
    for (int i = 0; i < pass.lightCount; ++i) {
        const LightData& l = pass.lights[i];
        types[i] = l.type, positions[i] = l.position, directions[i] = l.direction, colors[i] = l.color;
        ranges[i] = l.range, spotCos[i] = l.spotCos;
    }
    glUniform1iv(p.lightType, kMaxLights, types.data());
    glUniform3fv(p.lightPosition, kMaxLights, glm::value_ptr(positions[0]));
    glUniform3fv(p.lightDirection, kMaxLights, glm::value_ptr(directions[0]));
    glUniform3fv(p.lightColor, kMaxLights, glm::value_ptr(colors[0]));
    glUniform1fv(p.lightRange, kMaxLights, ranges.data());
    glUniform1fv(p.lightSpotCos, kMaxLights, spotCos.data());
}

void GLDevice::drawQuads(const DrawPass& pass) {
    size_t quads = pass.quadCount();
    if (quads == 0) return;
    glBindVertexArray(vao_);
    glBindBuffer(GL_ARRAY_BUFFER, vbo_);
    size_t bytes = pass.vertices.size() * sizeof(Vertex);
    if (bytes > vboBytes_) {
        vboBytes_ = std::max(bytes, vboBytes_ * 2);
        glBufferData(GL_ARRAY_BUFFER, static_cast<GLsizeiptr>(vboBytes_), nullptr, GL_STREAM_DRAW);
    }
    glBufferSubData(GL_ARRAY_BUFFER, 0, static_cast<GLsizeiptr>(bytes), pass.vertices.data());
    if (quads > indexedQuads_) {
        indexedQuads_ = std::max(quads, indexedQuads_ * 2);
        std::vector<uint32_t> indices(indexedQuads_ * 6);
        for (uint32_t q = 0; q < indexedQuads_; ++q) {
            uint32_t v = q * 4;
            uint32_t* i = &indices[q * 6];
            i[0] = v, i[1] = v + 1, i[2] = v + 2, i[3] = v, i[4] = v + 2, i[5] = v + 3;
        }
        glBufferData(GL_ELEMENT_ARRAY_BUFFER, static_cast<GLsizeiptr>(indices.size() * 4), indices.data(),
                     GL_STATIC_DRAW);
    }
    glEnable(GL_BLEND);
    glBlendFuncSeparate(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA, GL_ONE, GL_ONE_MINUS_SRC_ALPHA);
    glDisable(GL_DEPTH_TEST);
    glDisable(GL_CULL_FACE);
    static const std::string kUnlit = "sprite/unlit";
    const Program* previous = nullptr;
    const Material* previousMaterial = nullptr;
    for (const DrawBatch& batch : pass.batches) {
        const std::string& shader = batch.material ? batch.material->shader : kUnlit;
        Program& p = program(shader, false);
        if (&p != previous) glUseProgram(p.id);
        applyCamera(p, pass);
        // Batches next to each other that share program and material differ only in their picture.
        if (&p != previous || batch.material != previousMaterial) applyMaterial(p, batch.material, 1);
        previous = &p;
        previousMaterial = batch.material;
        glActiveTexture(GL_TEXTURE0);
        if (batch.renderTexture)
            glBindTexture(GL_TEXTURE_2D, targetFor(*batch.renderTexture).color);
        else
            glBindTexture(GL_TEXTURE_2D, textureFor(batch.texture ? *batch.texture : *whiteTexture()));
        glDrawElements(
            GL_TRIANGLES, static_cast<GLsizei>(batch.quadCount * 6), GL_UNSIGNED_INT,
            reinterpret_cast<void*>(static_cast<uintptr_t>(batch.firstQuad) * 6 * sizeof(uint32_t)));
        ++stats_.drawCalls;
    }
    stats_.quads += static_cast<int>(quads);
    glBindVertexArray(0);
}

void GLDevice::runEffects(const DrawPass& pass, Target& destination) {
    glm::ivec4 vp = pass.viewport;
    Target source = acquireTemporary(vp.z, vp.w);
    glDisable(GL_SCISSOR_TEST);
    if (pass.clearFlags == static_cast<int>(ClearFlags::SolidColor)) {
        glBindFramebuffer(GL_FRAMEBUFFER, source.fbo);
        glClearColor(pass.clearColor.r, pass.clearColor.g, pass.clearColor.b, pass.clearColor.a);
        glClear(GL_COLOR_BUFFER_BIT);
    } else {
        // Keep what earlier cameras drew beneath this one.
        glBindFramebuffer(GL_READ_FRAMEBUFFER, destination.fbo);
        glBindFramebuffer(GL_DRAW_FRAMEBUFFER, source.fbo);
        glBlitFramebuffer(vp.x, vp.y, vp.x + vp.z, vp.y + vp.w, 0, 0, vp.z, vp.w, GL_COLOR_BUFFER_BIT,
                          GL_NEAREST);
    }
    bindTarget(source, {0, 0, vp.z, vp.w});
    drawQuads(pass);

    glDisable(GL_BLEND);
    glBindVertexArray(effectVao_);
    for (size_t i = 0; i < pass.effects.size(); ++i) {
        bool last = i + 1 == pass.effects.size();
        Target next = last ? destination : acquireTemporary(vp.z, vp.w);
        bindTarget(next, last ? vp : glm::ivec4(0, 0, vp.z, vp.w));
        Program& p = program(pass.effects[i]->shader, true);
        glUseProgram(p.id);
        applyMaterial(p, pass.effects[i], 1);
        glActiveTexture(GL_TEXTURE0);
        glBindTexture(GL_TEXTURE_2D, source.color);
        glUniform4f(p.mainTexTexelSize, 1.0f / vp.z, 1.0f / vp.w, float(vp.z), float(vp.w));
        glDrawArrays(GL_TRIANGLES, 0, 3);
        ++stats_.drawCalls;
        releaseTemporary(source);
        source = next;
    }
    glBindVertexArray(0);
}

void GLDevice::draw(const DrawPass& pass) {
    ++stats_.passes;
    ++passSerial_;
    if (pass.viewport.z <= 0 || pass.viewport.w <= 0) return;
    Target& target = pass.target ? targetFor(*pass.target) : screen_;
    if (!pass.effects.empty()) {
        runEffects(pass, target);
        return;
    }
    bindTarget(target, pass.viewport);
    if (pass.clearFlags == static_cast<int>(ClearFlags::SolidColor)) {
        glClearColor(pass.clearColor.r, pass.clearColor.g, pass.clearColor.b, pass.clearColor.a);
        glClear(GL_COLOR_BUFFER_BIT);
    }
    drawQuads(pass);
}

void GLDevice::composeIntoWindow() {
    glm::ivec2 window = window_.size();
    glm::ivec4 picture = window_.pictureRect();
    glDisable(GL_SCISSOR_TEST);
    glBindFramebuffer(GL_READ_FRAMEBUFFER, screen_.fbo);
    glBindFramebuffer(GL_DRAW_FRAMEBUFFER, 0);
    glViewport(0, 0, window.x, window.y);
    glClearColor(0, 0, 0, 1);
    glClear(GL_COLOR_BUFFER_BIT);
    glBlitFramebuffer(0, 0, screen_.width, screen_.height, picture.x, picture.y, picture.x + picture.z,
                      picture.y + picture.w, GL_COLOR_BUFFER_BIT, GL_NEAREST);
    glBindFramebuffer(GL_FRAMEBUFFER, 0);
}

void GLDevice::present() {
    // Nobody sees an off-screen window, and Mesa leaks a little on every copy into its surface. The
    // frame's commands still have to be handed to the driver: without a swap nothing else does, and
    // the driver's queue (and our memory) would grow for as long as the game runs.
    if (window_.offscreen()) {
        glFlush();
        return;
    }
    composeIntoWindow();
    window_.swap();
}

std::optional<Image> GLDevice::readWindow() {
    if (!screen_.fbo) return std::nullopt;
    composeIntoWindow();
    glm::ivec2 window = window_.size();
    Image image;
    image.width = window.x;
    image.height = window.y;
    image.pixels.resize(static_cast<size_t>(window.x) * window.y * 4);
    glBindFramebuffer(GL_READ_FRAMEBUFFER, 0);
    glReadPixels(0, 0, window.x, window.y, GL_RGBA, GL_UNSIGNED_BYTE, image.pixels.data());
    image.flipRows();
    return image;
}

std::optional<Image> GLDevice::readTarget(const Target& target) {
    if (!target.fbo) return std::nullopt;
    Image image;
    image.width = target.width;
    image.height = target.height;
    image.pixels.resize(static_cast<size_t>(target.width) * target.height * 4);
    glBindFramebuffer(GL_READ_FRAMEBUFFER, target.fbo);
    glReadPixels(0, 0, target.width, target.height, GL_RGBA, GL_UNSIGNED_BYTE, image.pixels.data());
    glBindFramebuffer(GL_READ_FRAMEBUFFER, 0);
    image.flipRows();
    return image;
}

std::optional<Image> GLDevice::readScreen() {
    return readTarget(screen_);
}

std::optional<Image> GLDevice::readTexture(const RenderTexture& texture) {
    return readTarget(targetFor(texture));
}

}  // namespace hm::render
