#include "engine/render/frame_builder.h"

#include <algorithm>
#include <glm/gtc/matrix_transform.hpp>
#include <tuple>

#include "engine/core/frame_meter.h"
#include "engine/core/game_object.h"
#include "engine/core/world.h"
#include "engine/render/camera.h"
#include "engine/render/light.h"
#include "engine/render/registry.h"
#include "engine/render/screen.h"
#include "engine/render/screen_effect.h"
#include "engine/render/sprite_renderer.h"

namespace hm::render {

namespace {

bool inWorld(const Behaviour& b, const World& world) {
    return &b.world() == &world && b.isActiveAndEnabled();
}

}  // namespace

std::vector<Camera*> FrameBuilder::camerasInOrder(World& world) {
    Registry<Camera>::prune();
    std::vector<Camera*> cameras;
    for (auto& handle : Registry<Camera>::all()) {
        if (inWorld(*handle, world)) cameras.push_back(handle.get());
    }
    std::stable_sort(cameras.begin(), cameras.end(),
                     [](Camera* a, Camera* b) { return a->depth < b->depth; });
    return cameras;
}

void FrameBuilder::collectLights(World& world, const Camera& camera, DrawPass& pass) {
    struct Candidate {
        float score;
        LightData data;
    };
    std::vector<Candidate> candidates;
    glm::vec3 cameraPos = camera.transform().position();
    for (auto& handle : Registry<Light>::all()) {
        Light* light = handle.get();
        if (!light || !inWorld(*light, world) || !camera.seesLayer(light->gameObject().layer())) continue;
        glm::vec3 color = glm::vec3(light->color) * std::max(0.0f, light->intensity);
        if (light->lightType == LightType::Ambient) {
            pass.ambient += color;
            continue;
        }
        LightData d;
        d.type = static_cast<int>(light->lightType);
        d.position = light->transform().position();
        d.direction = glm::normalize(light->transform().forward());
        d.color = color;
        d.range = std::max(1e-3f, light->range);
        d.spotCos = std::cos(glm::radians(std::clamp(light->spotAngle, 0.0f, 179.0f) * 0.5f));
        // Directional lights always make the cut; the rest by brightness over distance in the plane.
        float distance = glm::length(glm::vec2(d.position - cameraPos));
        float score = d.type == static_cast<int>(LightType::Directional)
                          ? 1e9f
                          : (color.r + color.g + color.b) / (1.0f + distance);
        candidates.push_back({score, d});
    }
    std::stable_sort(candidates.begin(), candidates.end(),
                     [](const Candidate& a, const Candidate& b) { return a.score > b.score; });
    pass.lightCount = std::min<int>(kMaxLights, static_cast<int>(candidates.size()));
    for (int i = 0; i < pass.lightCount; ++i) pass.lights[i] = candidates[i].data;
}

void FrameBuilder::buildCameraPass(World& world, Camera& camera, DrawPass& pass) {
    pass.reset();
    CameraView view = camera.view();
    pass.name = camera.gameObject().name();
    pass.target = camera.targetTexture.get();
    pass.viewport = view.pixelRect;
    pass.clearFlags = static_cast<int>(camera.clearFlags);
    pass.clearColor = camera.backgroundColor;
    pass.viewProjection = view.viewProjection;
    collectLights(world, camera, pass);

    items_.clear();
    uint32_t sequence = 0;
    for (auto& handle : Registry<SpriteRenderer>::all()) {
        SpriteRenderer* r = handle.get();
        ++sequence;
        if (!r || !r->sprite || !inWorld(*r, world) || !camera.seesLayer(r->gameObject().layer())) continue;
        float distance = glm::dot(r->transform().position() - view.position, view.forward);
        items_.push_back({r->sortingLayer, r->orderInLayer, distance, sequence, r});
    }
    std::sort(items_.begin(), items_.end(), [](const Item& a, const Item& b) {
        if (a.sortingLayer != b.sortingLayer) return a.sortingLayer < b.sortingLayer;
        if (a.order != b.order) return a.order < b.order;
        if (a.distance != b.distance) return a.distance > b.distance;
        return a.sequence < b.sequence;
    });

    for (const Item& item : items_) {
        const auto& r = *static_cast<const SpriteRenderer*>(item.renderer);
        const Sprite& s = *r.sprite;
        float ppu = s.pixelsPerUnit > 0 ? s.pixelsPerUnit : 32.0f;
        float x0 = -s.pivot.x / ppu, x1 = (s.rect.z - s.pivot.x) / ppu;
        float y0 = -s.pivot.y / ppu, y1 = (s.rect.w - s.pivot.y) / ppu;
        // A flip mirrors the quad about the pivot and the picture with it.
        if (r.flipX) std::tie(x0, x1) = std::pair(-x1, -x0);
        if (r.flipY) std::tie(y0, y1) = std::pair(-y1, -y0);
        glm::mat4 m = r.transform().localToWorld();
        std::array<glm::vec3, 4> corners = {
            glm::vec3(m * glm::vec4(x0, y0, 0, 1)), glm::vec3(m * glm::vec4(x1, y0, 0, 1)),
            glm::vec3(m * glm::vec4(x1, y1, 0, 1)), glm::vec3(m * glm::vec4(x0, y1, 0, 1))};
        glm::vec4 uv = s.uvRect();
        if (r.flipX) std::swap(uv.x, uv.z);
        if (r.flipY) std::swap(uv.y, uv.w);
        pass.addQuad(corners, uv, r.color, s.texture.get(), r.material.get(), &r);
    }

    for (ScreenEffect* effect : camera.gameObject().getComponents<ScreenEffect>()) {
        if (effect->isActiveAndEnabled() && effect->material) pass.effects.push_back(effect->material.get());
    }
}

void FrameBuilder::renderFrame(World& world, RenderDevice& device, glm::ivec2 screenSize,
                               const std::vector<OverlaySource*>& overlays) {
    Registry<SpriteRenderer>::prune();
    Registry<Light>::prune();
    // Cameras measure their viewports against the screen size.
    setScreenSize(screenSize);
    device.beginFrame(screenSize);
    frame_meter::enter(FramePhase::Build);
    for (OverlaySource* overlay : overlays) overlay->prepare(world);
    for (Camera* camera : camerasInOrder(world)) {
        frame_meter::enter(FramePhase::Build);
        buildCameraPass(world, *camera, pass_);
        for (OverlaySource* overlay : overlays) overlay->buildWorldItems(world, *camera, pass_);
        frame_meter::enter(FramePhase::Draw);
        device.draw(pass_);
        glm::ivec4 viewport = pass_.viewport;
        const RenderTexture* target = pass_.target;
        for (OverlaySource* overlay : overlays) {
            frame_meter::enter(FramePhase::Build);
            pass_.reset();
            pass_.name.assign(camera->gameObject().name()).append(" overlay");
            pass_.target = target;
            pass_.viewport = viewport;
            pass_.clearFlags = static_cast<int>(ClearFlags::Nothing);
            pass_.viewProjection = glm::ortho(0.0f, float(viewport.z), 0.0f, float(viewport.w), -1.0f, 1.0f);
            overlay->buildCameraOverlay(world, *camera, pass_, {viewport.z, viewport.w});
            frame_meter::enter(FramePhase::Draw);
            if (!pass_.batches.empty()) device.draw(pass_);
        }
    }
    for (OverlaySource* overlay : overlays) {
        frame_meter::enter(FramePhase::Build);
        pass_.reset();
        pass_.name = "overlay";
        pass_.viewport = {0, 0, screenSize.x, screenSize.y};
        pass_.clearFlags = static_cast<int>(ClearFlags::Nothing);
        pass_.viewProjection = glm::ortho(0.0f, float(screenSize.x), 0.0f, float(screenSize.y), -1.0f, 1.0f);
        overlay->buildOverlay(world, pass_, screenSize);
        frame_meter::enter(FramePhase::Draw);
        if (!pass_.batches.empty()) device.draw(pass_);
    }
}

}  // namespace hm::render
