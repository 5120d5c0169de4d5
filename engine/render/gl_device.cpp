/*
 * Turns draw passes into OpenGL calls and keeps the GPU copies they need. beginFrame makes the
 * context current and prepares the screen image, draw runs once per pass, and present ends the
 * frame; draw, present and the read methods do not make the context current themselves. A pass
 * without effects goes straight to drawQuads on its target, while one with effects is drawn into a
 * temporary image and sent through runEffect step by step. Programs, textures and render targets
 * are built on first use and cached by name or id until the device is destroyed. GL binding and
 * test state is shared by all of this, so methods either restore what they change or rely on the
 * next one setting its own.
 */
#include "engine/render/gl_device.h"

#include <algorithm>
#include <glm/gtc/type_ptr.hpp>

#include "engine/assets/assets.h"
#include "engine/core/log.h"
#include "engine/render/camera.h"
#include "engine/render/gl_shaders.h"
#include "engine/render/sprite.h"
#include "engine/render/sprite_renderer.h"
#include "engine/window/window.h"

namespace hm::render {

// Needs id to be a linked program. A name the shader does not use gives -1, and GL silently
// ignores writes to location -1, so the code that sets these uniforms needs no checks.
void GLDevice::Program::resolve() {
    auto at = [&](const char* name) { return glGetUniformLocation(id, name); };
    viewProjection = at("uViewProjection"), ambient = at("uAmbient"), lightCount = at("uLightCount");
    lightType = at("uLightType"), lightPosition = at("uLightPosition"), lightDirection = at("uLightDirection");
    lightColor = at("uLightColor"), lightRange = at("uLightRange"), lightSpotCos = at("uLightSpotCos");
    mainTex = at("_MainTex"), mainTexTexelSize = at("_MainTex_TexelSize");
    color = at("_Color"), amount = at("_Amount"), strength = at("_Strength");
    addColor = at("_AddColor"), addColorMulti = at("_AddColorMulti"), alpha = at("_Alpha"), time = at("_Time");
}

// Misses are cached as well: a name the shader lacks is stored with location -1, so GL is asked
// once per name and program. The returned reference stays valid as the map grows, because
// unordered_map does not move its elements.
const GLDevice::Uniform& GLDevice::Program::uniform(const std::string& name) {
    auto it = uniforms.find(name);
    if (it != uniforms.end()) return it->second;
    Uniform u;
    u.location = glGetUniformLocation(id, name.c_str());
    if (u.location >= 0) {
        // An array is written no further than the shader declares it.
        const char* names[] = {name.c_str()};
        GLuint index = GL_INVALID_INDEX;
        glGetUniformIndices(id, 1, names, &index);
        // Arrays are listed by GL under the name of their first element, so "weights" may only be
        // found as "weights[0]". If neither form is found, size stays 1.
        if (index == GL_INVALID_INDEX) {
            std::string first = name + "[0]";
            const char* firstNames[] = {first.c_str()};
            glGetUniformIndices(id, 1, firstNames, &index);
        }
        if (index != GL_INVALID_INDEX) glGetActiveUniformsiv(id, 1, &index, GL_UNIFORM_SIZE, &u.size);
    }
    return uniforms.emplace(name, u).first->second;
}

// The vertex layout is recorded once in vao_, so later draws only bind vao_ and refill the
// buffers. Both buffers start without storage; drawQuads allocates it when the first quads arrive.
GLDevice::GLDevice(Window& window, Assets& assets) : window_(window), assets_(assets) {
    window_.makeCurrent();
    glGenVertexArrays(1, &vao_);
    glGenBuffers(1, &vbo_);
    glGenBuffers(1, &ibo_);
    glBindVertexArray(vao_);
    glBindBuffer(GL_ARRAY_BUFFER, vbo_);
    // The element buffer binding is part of the vertex array's state, so this must happen while
    // vao_ is bound. Binding vao_ later brings the indices back with it.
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
    // Effect draws take nothing from vertex buffers, but the core profile still refuses to draw
    // without a vertex array bound. This one stays empty for that purpose.
    glGenVertexArrays(1, &effectVao_);
    // Rows are tightly packed in every upload and read below. These are context-wide settings made
    // once here, so code that changes them has to put them back.
    glPixelStorei(GL_UNPACK_ALIGNMENT, 1);
    glPixelStorei(GL_PACK_ALIGNMENT, 1);
}

// Deletes act on the current context, hence makeCurrent first; the window must therefore outlive
// the device. effectBuffers_ is not freed here because runEffect has already handed those images
// back to freeTemporaries_, and its entries are only leftover copies of the same names.
GLDevice::~GLDevice() {
    window_.makeCurrent();
    for (auto* programs : {&spritePrograms_, &effectPrograms_}) {
        for (auto& [name, set] : *programs) {
            for (Program& p : set.passes) glDeleteProgram(p.id);
        }
    }
    for (auto& [id, t] : textures_) glDeleteTextures(1, &t.id);
    for (auto& [id, t] : renderTargets_) destroyTarget(t);
    for (auto& t : freeTemporaries_) destroyTarget(t);
    destroyTarget(screen_);
    glDeleteBuffers(1, &vbo_);
    glDeleteBuffers(1, &ibo_);
    glDeleteVertexArrays(1, &vao_);
    glDeleteVertexArrays(1, &effectVao_);
}

// Returns 0 after logging when a stage or the link fails, with nothing left allocated; otherwise
// the caller owns the program.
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
    // Both stages are compiled before either result is checked, so one attempt logs the errors of
    // both.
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
    // The linked program no longer needs the shader objects. GL only marks them here and frees
    // them together with the program, or at once if the link failed and the program is deleted.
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

GLDevice::Program& GLDevice::program(const std::string& name, bool effect, int shaderPass) {
    auto& programs = effect ? effectPrograms_ : spritePrograms_;
    auto it = programs.find(name);
    if (it == programs.end()) it = programs.emplace(name, ProgramPasses{}).first;
    auto& passes = it->second.passes;
    size_t index = static_cast<size_t>(std::max(0, shaderPass));
    // An id of 0 marks a slot that exists but was never built. Asking for pass 2 first makes three
    // slots and builds only the last; passes 0 and 1 are built when they are asked for.
    if (index < passes.size() && passes[index].id) return passes[index];
    if (passes.size() <= index) passes.resize(index + 1);
    // Built-in shaders win over files of the same name, and their source does not depend on the
    // pass. Only text read from the assets is specialised by pass index.
    std::string fragment = shaders::builtinFragment(name);
    if (fragment.empty()) {
        auto text = assets_.readText("shaders/" + name + ".frag");
        if (text)
            fragment = shaders::withPass(*text, static_cast<int>(index));
        else if (index == 0 || !passes[0].id)
            log::error("render: no shader named \"" + name + "\"");
    }
    const char* vertex = effect ? shaders::kEffectVertex : shaders::kSpriteVertex;
    std::string label = index == 0 ? name : name + " pass " + std::to_string(index);
    GLuint id = fragment.empty() ? 0 : compile(label, vertex, fragment);
    Program& p = passes[index];
    p.compiled = id != 0;
    // A broken sprite shader shows magenta; a broken effect passes the picture through unchanged.
    if (!id)
        id = effect ? compile("effect/copy", vertex, shaders::builtinFragment("effect/copy"))
                    : compile("magenta", vertex, shaders::kMagentaFragment);
    p.id = id;
    p.resolve();
    return p;
}

// The answer comes from really building pass 0, so the first call for a name costs a compile and
// leaves the program cached for later draws.
bool GLDevice::supportsEffectShader(const std::string& name) {
    window_.makeCurrent();
    return program(name, true, 0).compiled;
}

// Returns the GL texture for a picture, uploading when its revision differs from the one last
// sent. An upload binds the texture on whichever unit is active, so callers select their unit
// before calling.
GLuint GLDevice::textureFor(const Texture& texture) {
    UploadedTexture& t = textures_[texture.id];
    if (t.id && t.revision == texture.revision) return t.id;
    const Image& image = texture.image;
    // uploadRect writes into the bound texture, so binding has to come before the change list is
    // walked. For a picture seen for the first time this binds 0, and the full path below creates
    // and binds the real one.
    glBindTexture(GL_TEXTURE_2D, t.id);
    // Only what changed goes up again (new glyphs in the atlas), as long as the size is the same.
    if (t.id && t.width == image.width && t.height == image.height && !image.empty() &&
        texture.changesSince(t.revision, [&](glm::ivec4 r) { uploadRect(image, r); })) {
        // uploadRect leaves the row length at the image's width. Without the reset, the next full
        // upload of another picture would step through its rows with the wrong stride.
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
    // An empty image becomes a single white pixel, so whatever samples it still has a complete
    // texture and tinting by vertex color keeps working.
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

// Sends one changed rectangle, given as x, y, width, height, to the texture bound by textureFor.
void GLDevice::uploadRect(const Image& image, glm::ivec4 r) {
    r.x = std::clamp(r.x, 0, image.width), r.y = std::clamp(r.y, 0, image.height);
    // The size is limited after the corner because it depends on it: in an image 256 wide, x 250
    // with width 20 leaves a width of 6.
    r.z = std::clamp(r.z, 0, image.width - r.x), r.w = std::clamp(r.w, 0, image.height - r.y);
    if (r.z == 0 || r.w == 0) return;
    // The source rows are a whole image row apart even though only part of each is sent. For x 2,
    // y 3 in an image 256 wide, the first byte is at (3 * 256 + 2) * 4 = 3080.
    glPixelStorei(GL_UNPACK_ROW_LENGTH, image.width);
    const uint8_t* first = image.pixels.data() + (static_cast<size_t>(r.y) * image.width + r.x) * 4;
    glTexSubImage2D(GL_TEXTURE_2D, 0, r.x, r.y, r.z, r.w, GL_RGBA, GL_UNSIGNED_BYTE, first);
    ++stats_.partialUploads;
}

// Makes a color image with a stencil attached, cleared to transparent, at least 1x1. The caller
// owns it and frees it with destroyTarget. The framebuffer, renderbuffer and scissor switch are
// put back, but the new color texture stays bound on the active unit, so callers bind their own
// picture afterwards.
GLDevice::Target GLDevice::makeTarget(int width, int height, bool linear) {
    GLint previousRenderbuffer = 0;
    glGetIntegerv(GL_RENDERBUFFER_BINDING, &previousRenderbuffer);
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
    // Sprites drawn here may be masked through the stencil.
    glGenRenderbuffers(1, &t.stencil);
    glBindRenderbuffer(GL_RENDERBUFFER, t.stencil);
    glRenderbufferStorage(GL_RENDERBUFFER, GL_DEPTH24_STENCIL8, t.width, t.height);
    glFramebufferRenderbuffer(GL_FRAMEBUFFER, GL_DEPTH_STENCIL_ATTACHMENT, GL_RENDERBUFFER, t.stencil);
    glBindRenderbuffer(GL_RENDERBUFFER, static_cast<GLuint>(previousRenderbuffer));
    if (glCheckFramebufferStatus(GL_FRAMEBUFFER) != GL_FRAMEBUFFER_COMPLETE) {
        log::error("render: an image of " + std::to_string(t.width) + "x" + std::to_string(t.height) +
                   " could not be made a draw target");
    }
    // glClear obeys the scissor rectangle and the stencil mask, so both are opened up first.
    // Otherwise a pass in progress could leave parts of the new image with undefined content.
    glDisable(GL_SCISSOR_TEST);
    glClearColor(0, 0, 0, 0);
    glStencilMask(0xFF);
    glClearStencil(0);
    glClear(GL_COLOR_BUFFER_BIT | GL_STENCIL_BUFFER_BIT);
    glBindFramebuffer(GL_FRAMEBUFFER, static_cast<GLuint>(previous));
    if (scissor) glEnable(GL_SCISSOR_TEST);
    return t;
}

// Skips names that are 0 and resets the struct, so a target that was never made, or was already
// destroyed, can be passed again without effect.
void GLDevice::destroyTarget(Target& t) {
    if (t.fbo) glDeleteFramebuffers(1, &t.fbo);
    if (t.color) glDeleteTextures(1, &t.color);
    if (t.stencil) glDeleteRenderbuffers(1, &t.stencil);
    t = {};
}

// The image takes its size and filter from the texture when its id is first seen. The reference
// survives later insertions into the map, which matters because draw holds one while drawQuads may
// add further render textures.
GLDevice::Target& GLDevice::targetFor(const RenderTexture& texture) {
    auto it = renderTargets_.find(texture.id);
    if (it != renderTargets_.end()) return it->second;
    return renderTargets_[texture.id] = makeTarget(texture.width, texture.height, texture.linearFilter);
}

// Hands out a free image of exactly this size or makes a new one. A reused image still holds its
// last content, so the user must overwrite it, and it must come back through releaseTemporary.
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
    // Clamped before the comparison: makeTarget never goes below 1x1, so a size of 0x0 would
    // otherwise differ from the stored size and rebuild the image every frame.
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

// The scissor matches the viewport because glClear ignores the viewport. This is what keeps the
// clears of one camera out of its neighbour's area when both share a target.
void GLDevice::bindTarget(const Target& target, glm::ivec4 viewport) {
    glBindFramebuffer(GL_FRAMEBUFFER, target.fbo);
    glViewport(viewport.x, viewport.y, viewport.z, viewport.w);
    glEnable(GL_SCISSOR_TEST);
    glScissor(viewport.x, viewport.y, viewport.z, viewport.w);
}

// Expects p to be the program in use, since glUniform writes to the current one. Values the shader
// does not declare are skipped.
int GLDevice::applyMaterial(Program& p, const Material* material, int firstUnit) {
    // Uniforms stay in a program between draws, so the defaults are written first. Without them, a
    // material that leaves out _Color would inherit the color of the previous material drawn with
    // the same shader.
    glUniform4f(p.color, 1, 1, 1, 1);
    glUniform1f(p.amount, 1.0f);
    glUniform1f(p.strength, 1.0f);
    // The flash values of the sprite shaders: none, fully opaque.
    glUniform4f(p.addColor, 1, 1, 1, 1);
    glUniform1f(p.addColorMulti, 0.0f);
    glUniform1f(p.alpha, 1.0f);
    int unit = firstUnit;
    if (material) {
        for (const auto& [name, value] : material->values()) {
            const Uniform& u = p.uniform(name);
            GLint loc = u.location;
            if (loc < 0) continue;
            if (auto* f = std::get_if<float>(&value))
                glUniform1f(loc, *f);
            else if (auto* c = std::get_if<Color>(&value))
                glUniform4fv(loc, 1, glm::value_ptr(c->rgba));
            else if (auto* v = std::get_if<glm::vec4>(&value))
                glUniform4fv(loc, 1, glm::value_ptr(*v));
            else if (auto* a = std::get_if<std::vector<float>>(&value)) {
                // The count is cut to the declared length: 10 values for an array of 8 write 8. A
                // plain uniform has size 1, and GL rejects a larger count for it.
                if (!a->empty()) glUniform1fv(loc, static_cast<GLsizei>(std::min<size_t>(a->size(), u.size)), a->data());
            } else if (auto* va = std::get_if<std::vector<glm::vec4>>(&value)) {
                if (!va->empty())
                    glUniform4fv(loc, static_cast<GLsizei>(std::min<size_t>(va->size(), u.size)),
                                 glm::value_ptr((*va)[0]));
            } else if (auto* t = std::get_if<std::shared_ptr<const Texture>>(&value)) {
                // The unit is selected before textureFor runs, so an upload binds on this unit and
                // leaves the others alone. A null texture is replaced by white.
                glActiveTexture(GL_TEXTURE0 + unit);
                glBindTexture(GL_TEXTURE_2D, *t ? textureFor(**t) : textureFor(*whiteTexture()));
                glUniform1i(loc, unit++);
                glActiveTexture(GL_TEXTURE0);
            }
        }
    }
    // The picture is always on unit 0, whatever a material named its values.
    glUniform1i(p.mainTex, 0);
    return unit;
}

// Writes the camera and light values once per program and pass; p must be the program in use.
// passSerial_ is raised before the first pass, so it never equals the 0 a new program starts with.
void GLDevice::applyCamera(Program& p, const DrawPass& pass) {
    if (p.pass == passSerial_) return;
    p.pass = passSerial_;
    glUniformMatrix4fv(p.viewProjection, 1, GL_FALSE, glm::value_ptr(pass.viewProjection));
    glUniform3fv(p.ambient, 1, glm::value_ptr(pass.ambient));
    glUniform1f(p.time, pass.time);
    glUniform1i(p.lightCount, pass.lightCount);
    if (pass.lightCount <= 0 || p.lightType < 0) return;
    // The full arrays are always sent. Slots past lightCount hold zeros, and the shader is told
    // through lightCount how many to use.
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

// Draws all sprite batches of a pass into the target bound by the caller. Mask batches use the
// same vertices, so everything is uploaded before any drawing starts.
void GLDevice::drawQuads(const DrawPass& pass) {
    size_t quads = pass.quadCount();
    if (quads == 0) return;
    glBindVertexArray(vao_);
    glBindBuffer(GL_ARRAY_BUFFER, vbo_);
    size_t bytes = pass.vertices.size() * sizeof(Vertex);
    if (bytes > vboBytes_) {
        // Storage at least doubles when it is too small, so slowly growing scenes reallocate
        // rarely: with room for 1000 bytes, a need of 1500 allocates 2000. It is not shrunk again.
        vboBytes_ = std::max(bytes, vboBytes_ * 2);
        glBufferData(GL_ARRAY_BUFFER, static_cast<GLsizeiptr>(vboBytes_), nullptr, GL_STREAM_DRAW);
    }
    glBufferSubData(GL_ARRAY_BUFFER, 0, static_cast<GLsizeiptr>(bytes), pass.vertices.data());
    if (quads > indexedQuads_) {
        indexedQuads_ = std::max(quads, indexedQuads_ * 2);
        std::vector<uint32_t> indices(indexedQuads_ * 6);
        // Each quad has 4 vertices and becomes two triangles: quad 0 uses 0, 1, 2 and 0, 2, 3,
        // quad 1 uses 4, 5, 6 and 4, 6, 7. The pattern does not depend on the pass, so it is
        // rewritten only when more quads are needed than ever before.
        for (uint32_t q = 0; q < indexedQuads_; ++q) {
            uint32_t v = q * 4;
            uint32_t* i = &indices[q * 6];
            i[0] = v, i[1] = v + 1, i[2] = v + 2, i[3] = v, i[4] = v + 2, i[5] = v + 3;
        }
        glBufferData(GL_ELEMENT_ARRAY_BUFFER, static_cast<GLsizeiptr>(indices.size() * 4), indices.data(),
                     GL_STATIC_DRAW);
    }
    glEnable(GL_BLEND);
    // Alpha is blended with its own factors so that the target collects coverage. A sprite of
    // alpha 0.5 over an empty image leaves 0.5; with the color factors it would leave 0.25, and
    // the image would look too faint when drawn again as a picture.
    glBlendFuncSeparate(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA, GL_ONE, GL_ONE_MINUS_SRC_ALPHA);
    glDisable(GL_DEPTH_TEST);
    glDisable(GL_CULL_FACE);
    // Sprites that react to masks need the stencil cleared even when the pass has no masks. With
    // an all-zero stencil, those visible inside a mask vanish and those visible outside one are
    // drawn whole.
    bool masked = !pass.maskBatches.empty() ||
                  std::any_of(pass.batches.begin(), pass.batches.end(),
                              [](const DrawBatch& b) { return b.maskInteraction != 0; });
    if (masked) drawMasks(pass);
    static const std::string kUnlit = "sprite/unlit";
    // Starting from null makes the first batch set everything, which is needed because drawMasks
    // may have left its own program in use.
    const Program* previous = nullptr;
    const Material* previousMaterial = nullptr;
    int interaction = 0;
    for (const DrawBatch& batch : pass.batches) {
        if (masked && batch.maskInteraction != interaction) {
            interaction = batch.maskInteraction;
            if (interaction == static_cast<int>(MaskInteraction::None)) {
                glDisable(GL_STENCIL_TEST);
            } else {
                glEnable(GL_STENCIL_TEST);
                // Masked pixels hold 1 and the rest 0, so EQUAL keeps the inside and NOTEQUAL the
                // outside. Drawing sprites leaves the stencil as it is, so all batches test
                // against the same mask.
                glStencilFunc(interaction == static_cast<int>(MaskInteraction::VisibleInsideMask) ? GL_EQUAL
                                                                                                  : GL_NOTEQUAL,
                              1, 0xFF);
            }
        }
        const std::string& shader = batch.material ? batch.material->shader : kUnlit;
        Program& p = program(shader, false);
        // The program has to be in use before applyCamera and applyMaterial, whose writes go to
        // the current program.
        if (&p != previous) glUseProgram(p.id);
        applyCamera(p, pass);
        // Batches next to each other that share program and material differ only in their picture.
        if (&p != previous || batch.material != previousMaterial) applyMaterial(p, batch.material, 1);
        previous = &p;
        previousMaterial = batch.material;
        glActiveTexture(GL_TEXTURE0);
        // A render texture takes precedence over a plain one, and a batch with neither is drawn
        // with white. targetFor may create the image here and bind it, which is harmless because
        // the right picture is bound straight after.
        if (batch.renderTexture)
            glBindTexture(GL_TEXTURE_2D, targetFor(*batch.renderTexture).color);
        else
            glBindTexture(GL_TEXTURE_2D, textureFor(batch.texture ? *batch.texture : *whiteTexture()));
        // The last argument is a byte offset into the index buffer: a batch starting at quad 3
        // begins at 3 * 6 * 4 = 72.
        glDrawElements(
            GL_TRIANGLES, static_cast<GLsizei>(batch.quadCount * 6), GL_UNSIGNED_INT,
            reinterpret_cast<void*>(static_cast<uintptr_t>(batch.firstQuad) * 6 * sizeof(uint32_t)));
        ++stats_.drawCalls;
    }
    glDisable(GL_STENCIL_TEST);
    stats_.quads += static_cast<int>(quads);
    glBindVertexArray(0);
}

// Relies on drawQuads having bound vao_ and uploaded the vertices, and leaves the stencil test off
// with color writes on again.
void GLDevice::drawMasks(const DrawPass& pass) {
    // Inside the scissored viewport only: other cameras' masks stay out of this one.
    glStencilMask(0xFF);
    glClearStencil(0);
    glClear(GL_STENCIL_BUFFER_BIT);
    if (pass.maskBatches.empty()) return;
    glEnable(GL_STENCIL_TEST);
    // Every fragment the mask shader does not discard writes 1, whatever was there, so overlapping
    // masks simply join. Color writes are off because a mask shapes the stencil without being
    // seen.
    glStencilFunc(GL_ALWAYS, 1, 0xFF);
    glStencilOp(GL_KEEP, GL_KEEP, GL_REPLACE);
    glColorMask(GL_FALSE, GL_FALSE, GL_FALSE, GL_FALSE);
    Program& p = program("sprite/mask", false);
    glUseProgram(p.id);
    applyCamera(p, pass);
    applyMaterial(p, nullptr, 1);
    glActiveTexture(GL_TEXTURE0);
    for (const DrawBatch& batch : pass.maskBatches) {
        glBindTexture(GL_TEXTURE_2D, textureFor(batch.texture ? *batch.texture : *whiteTexture()));
        glDrawElements(
            GL_TRIANGLES, static_cast<GLsizei>(batch.quadCount * 6), GL_UNSIGNED_INT,
            reinterpret_cast<void*>(static_cast<uintptr_t>(batch.firstQuad) * 6 * sizeof(uint32_t)));
        ++stats_.drawCalls;
    }
    glColorMask(GL_TRUE, GL_TRUE, GL_TRUE, GL_TRUE);
    glStencilOp(GL_KEEP, GL_KEEP, GL_KEEP);
    glDisable(GL_STENCIL_TEST);
}

// Draws the pass into a temporary image the size of its viewport, then runs the effects from image
// to image. The last effect writes into the pass's viewport of the real destination.
void GLDevice::runEffects(const DrawPass& pass, Target& destination) {
    glm::ivec4 vp = pass.viewport;
    Target source = acquireTemporary(vp.z, vp.w);
    // Both the clear and the blit are cut by the scissor rectangle, which still belongs to
    // whatever was drawn before.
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

    // An effect's output replaces what is in its target; with blending left on from drawQuads, old
    // content of reused images would show through.
    glDisable(GL_BLEND);
    glBindVertexArray(effectVao_);
    for (size_t i = 0; i < pass.effects.size(); ++i) {
        bool last = i + 1 == pass.effects.size();
        Target next = last ? destination : acquireTemporary(vp.z, vp.w);
        runEffect(*pass.effects[i], source, next, last ? vp : glm::ivec4(0, 0, vp.z, vp.w), pass);
        // The image just read is free for the next round, so a long chain alternates between two
        // images. With three effects, A goes to B, B to A, and A to the destination. After the
        // last round source names the destination, which is not a temporary and must not be
        // released.
        releaseTemporary(source);
        source = next;
    }
    glBindVertexArray(0);
}

// Runs one effect's steps. Steps may read the input, scratch buffers and the output, and the
// buffers are borrowed only for the length of this call.
void GLDevice::runEffect(const EffectProgram& effect, const Target& input, const Target& output,
                         glm::ivec4 outputViewport, const DrawPass& pass) {
    glm::ivec2 size(pass.viewport.z, pass.viewport.w);
    const int buffers = static_cast<int>(effect.buffers.size());
    effectBuffers_.resize(effect.buffers.size());
    for (int b = 0; b < buffers; ++b) {
        glm::ivec2 s = effect.bufferSize(b, size);
        effectBuffers_[b] = acquireTemporary(s.x, s.y);
    }
    auto image = [&](int index) -> const Target& {
        if (index >= 0 && index < buffers) return effectBuffers_[index];
        return index == EffectStep::kOutput ? output : input;
    };
    // Needs p in use. It recognises the output by address, which works because image returns
    // references to the originals rather than copies. Buffers are drawn over their full size, the
    // output only within its viewport.
    auto draw = [&](Program& p, const Target& from, const Target& to) {
        bool toOutput = &to == &output;
        bindTarget(to, toOutput ? outputViewport : glm::ivec4(0, 0, to.width, to.height));
        glActiveTexture(GL_TEXTURE0);
        glBindTexture(GL_TEXTURE_2D, from.color);
        // Holds the size of one pixel and the full size: a 320x180 image gives 0.003125, about
        // 0.00556, 320, 180.
        glUniform4f(p.mainTexTexelSize, 1.0f / from.width, 1.0f / from.height, float(from.width),
                    float(from.height));
        // applyCamera is not used for effects, so the time is set here.
        glUniform1f(p.time, pass.time);
        // One triangle without vertex data; kEffectVertex has to place its corners by itself.
        glDrawArrays(GL_TRIANGLES, 0, 3);
        ++stats_.drawCalls;
    };
    static const std::string kCopy = "effect/copy";
    bool wroteOutput = false;
    for (const EffectStep& step : effect.steps) {
        // A step cannot read the output or write the input through these two fields: such a source
        // becomes the input and such a target the output.
        const Target& from = image(step.source == EffectStep::kOutput ? EffectStep::kInput : step.source);
        const Target& to = image(step.target == EffectStep::kInput ? EffectStep::kOutput : step.target);
        // An image cannot be read while it is drawn into; such a step is left out.
        if (&from == &to) continue;
        Program& p = program(step.material ? step.material->shader : kCopy, true, step.shaderPass);
        glUseProgram(p.id);
        // The step's own textures continue after those of the material: if the material took units
        // 1 and 2, the first one here gets unit 3. The loop leaves a higher unit active, and the
        // draw lambda selects unit 0 again.
        int unit = applyMaterial(p, step.material, 1);
        for (const auto& [name, index] : step.textures) {
            const Uniform& u = p.uniform(name);
            if (u.location < 0) continue;
            glActiveTexture(GL_TEXTURE0 + unit);
            glBindTexture(GL_TEXTURE_2D, image(index).color);
            glUniform1i(u.location, unit++);
        }
        // Set after the material so that a step's value wins over the material's value of the same
        // name.
        for (const auto& [name, value] : step.floats) glUniform1f(p.uniform(name).location, value);
        draw(p, from, to);
        wroteOutput |= &to == &output;
    }
    // An effect that never reached its result passes its image on.
    if (!wroteOutput) {
        Program& p = program(kCopy, true);
        glUseProgram(p.id);
        applyMaterial(p, nullptr, 1);
        draw(p, input, output);
    }
    for (int b = 0; b < buffers; ++b) releaseTemporary(effectBuffers_[b]);
}

// Draws one pass into its render texture, or into the screen image when it has none.
void GLDevice::draw(const DrawPass& pass) {
    ++stats_.passes;
    // Raising the serial makes the camera values held by all programs stale, so each gets the new
    // ones on its first use in this pass.
    ++passSerial_;
    if (pass.viewport.z <= 0 || pass.viewport.w <= 0) return;
    Target& target = pass.target ? targetFor(*pass.target) : screen_;
    if (!pass.effects.empty()) {
        runEffects(pass, target);
        return;
    }
    // Must come before the clear, because its scissor limits the clear to this camera's viewport.
    bindTarget(target, pass.viewport);
    if (pass.clearFlags == static_cast<int>(ClearFlags::SolidColor)) {
        glClearColor(pass.clearColor.r, pass.clearColor.g, pass.clearColor.b, pass.clearColor.a);
        glClear(GL_COLOR_BUFFER_BIT);
    }
    drawQuads(pass);
}

// Scales the screen image into the picture rectangle and leaves the window's framebuffer bound.
// The scissor is off so that the black clear reaches the whole window, including the bars.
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

// Answers nothing before the first beginFrame, when there is no screen image yet. The pixels are
// read right after composing and before any swap, since a swap leaves the back buffer's content
// undefined.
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
    // GL delivers the bottom row first, so the rows are turned over to put the top row first.
    image.flipRows();
    return image;
}

// Reads the whole image, not just a viewport, and leaves the window's framebuffer bound for
// reading.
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
    // A render texture that was never drawn into is created here and reads as fully transparent.
    return readTarget(targetFor(texture));
}

}  // namespace hm::render
