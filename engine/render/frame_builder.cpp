/*
 * Draws a frame of a world: renderFrame orders the cameras, gathers the sprite quads once for all
 * of them, then builds and draws a pass per camera, followed by the overlays. gatherSprites keeps
 * quads_ parallel to the sprite registry and lists in changed_ what differs from the gather
 * before. buildPass relies on both to update a camera's sorted list instead of rebuilding it, so a
 * gather must come before it. One DrawPass is reused throughout, so it has to be drawn before the
 * next is built. Presenting the frame is left to the caller.
 */
#include "engine/render/frame_builder.h"

#include <algorithm>
#include <glm/gtc/matrix_transform.hpp>
#include <tuple>

#include "engine/core/frame_meter.h"
#include "engine/core/game_object.h"
#include "engine/core/log.h"
#include "engine/core/world.h"
#include "engine/render/camera.h"
#include "engine/render/light.h"
#include "engine/render/registry.h"
#include "engine/render/screen.h"
#include "engine/render/screen_effect.h"
#include "engine/render/sprite_mask.h"
#include "engine/render/sprite_renderer.h"

namespace hm::render {

namespace {

// The registries are not split by world, so each user of their lists filters by the world's
// identity.
bool inWorld(const Behaviour& b, const World& world) {
    return &b.world() == &world && b.isActiveAndEnabled();
}

// Among equals in layer and order the farther sprite comes first: distance 10 is drawn before
// distance 4. The sequence is unique within a list, so no two items tie and an unstable sort still
// gives the same order every frame.
bool drawsBefore(const auto& a, const auto& b) {
    if (a.sortingLayer != b.sortingLayer) return a.sortingLayer < b.sortingLayer;
    if (a.order != b.order) return a.order < b.order;
    if (a.distance != b.distance) return a.distance > b.distance;
    return a.sequence < b.sequence;
}

// A stable insertion sort: the lists it gets are short (cameras, lights), and std::stable_sort would
// ask for a scratch buffer every frame.
template <class T, class Less>
void insertionSort(std::vector<T>& list, Less less) {
    for (size_t i = 1; i < list.size(); ++i) {
        for (size_t j = i; j > 0 && less(list[j], list[j - 1]); --j) std::swap(list[j], list[j - 1]);
    }
}

}  // namespace

// Computes the sprite's corners in world space, their bounding box and the texture coordinates. It
// leaves the fields that record what the quad was made from to gatherSprites.
void FrameBuilder::placeSprite(const Sprite& s, bool flipX, bool flipY, const glm::mat4& m, SpriteQuad& q) {
    float ppu = s.pixelsPerUnit > 0 ? s.pixelsPerUnit : 32.0f;
    // The pivot becomes the local origin. A width of 64 with pivot 16 at 32 pixels per unit spans
    // -0.5 to 1.5, and flipped in x it spans -1.5 to 0.5.
    float x0 = -s.pivot.x / ppu, x1 = (s.rect.z - s.pivot.x) / ppu;
    float y0 = -s.pivot.y / ppu, y1 = (s.rect.w - s.pivot.y) / ppu;
    // A flip mirrors the quad about the pivot and the picture with it.
    if (flipX) std::tie(x0, x1) = std::pair(-x1, -x0);
    // The pair holds copies of both negated values before either variable is assigned, so neither
    // overwrites the other too early.
    if (flipY) std::tie(y0, y1) = std::pair(-y1, -y0);
    q.corners = {glm::vec3(m * glm::vec4(x0, y0, 0, 1)), glm::vec3(m * glm::vec4(x1, y0, 0, 1)),
                 glm::vec3(m * glm::vec4(x1, y1, 0, 1)), glm::vec3(m * glm::vec4(x0, y1, 0, 1))};
    q.min = glm::min(glm::min(q.corners[0], q.corners[1]), glm::min(q.corners[2], q.corners[3]));
    q.max = glm::max(glm::max(q.corners[0], q.corners[1]), glm::max(q.corners[2], q.corners[3]));
    // This is the transform's origin, where the pivot lies, so depth sorting measures from the
    // pivot and not from the quad's centre.
    q.position = glm::vec3(m[3]);
    q.uv = s.uvRect();
    // Corner 0 is still the lower left after a flip, so the picture mirrors only if the texture
    // coordinates are swapped too.
    if (flipX) std::swap(q.uv.x, q.uv.z);
    if (flipY) std::swap(q.uv.y, q.uv.w);
}

void FrameBuilder::addMasks(World& world, const Camera& camera, const ViewVolume& volume, DrawPass& pass) {
    for (auto& handle : Registry<SpriteMask>::all()) {
        SpriteMask* mask = handle.get();
        if (!mask || !inWorld(*mask, world) || !camera.seesLayer(mask->gameObject().layer())) continue;
        // A mask that follows a renderer takes its sprite, flips and transform, while layer and
        // enabled state stay the mask's own. If the followed renderer has no sprite the mask is
        // skipped and does not fall back to its own.
        const SpriteRenderer* follow = mask->follow.get();
        const Sprite* sprite = follow ? follow->sprite.get() : mask->sprite.get();
        if (!sprite) continue;
        SpriteQuad q;
        placeSprite(*sprite, follow && follow->flipX, follow && follow->flipY,
                    follow ? follow->transform().localToWorld() : mask->transform().localToWorld(), q);
        if (!mayBeVisible(volume, q.min, q.max)) continue;
        pass.addMaskQuad(q.corners, q.uv, std::clamp(mask->alphaCutoff, 0.0f, 1.0f), sprite->texture.get(), mask);
    }
}

std::vector<Camera*> FrameBuilder::camerasInOrder(World& world) {
    std::vector<Camera*> cameras;
    FrameBuilder().orderCameras(world, cameras);
    return cameras;
}

void FrameBuilder::orderCameras(World& world, std::vector<Camera*>& out) {
    // The loop below dereferences each handle without a null check, so dead ones have to be pruned
    // first.
    Registry<Camera>::prune();
    out.clear();
    for (auto& handle : Registry<Camera>::all()) {
        if (inWorld(*handle, world)) out.push_back(handle.get());
    }
    // The comparison is strict and the sort stable, so cameras of equal depth stay in registry
    // order.
    insertionSort(out, [](Camera* a, Camera* b) { return a->depth < b->depth; });
}

// Sums ambient lights into the pass and ranks the others by score, keeping the best kMaxLights.
// The ambient sum starts from what the pass holds, so the pass must have been reset.
void FrameBuilder::collectLights(World& world, const Camera& camera, DrawPass& pass) {
    lights_.clear();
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
        // Through the matrix, so a spot carried by a mirrored character shines the way it faces.
        glm::vec3 forward = glm::vec3(light->transform().localToWorld() * glm::vec4(0, 0, 1, 0));
        // A transform scaled to zero leaves no direction to normalize, so the light then points
        // along +z.
        d.direction = glm::length(forward) > 1e-6f ? glm::normalize(forward) : glm::vec3(0, 0, 1);
        d.color = color;
        d.range = std::max(1e-3f, light->range);
        // The angle is the full cone: 60 degrees gives cos 30, about 0.866. Stopping at 179 keeps
        // the half angle below 90 and the cosine positive.
        d.spotCos = std::cos(glm::radians(std::clamp(light->spotAngle, 0.0f, 179.0f) * 0.5f));
        // Directional lights always make the cut; the rest by brightness over distance in the plane.
        float distance = glm::length(glm::vec2(d.position - cameraPos));
        // A white light of intensity 1 scores 3 / (1 + 2) = 1 at distance 2 and 0.5 at distance 5.
        float score = d.type == static_cast<int>(LightType::Directional)
                          ? 1e9f
                          : (color.r + color.g + color.b) / (1.0f + distance);
        lights_.push_back({score, d});
    }
    insertionSort(lights_, [](const LightCandidate& a, const LightCandidate& b) { return a.score > b.score; });
    pass.lightCount = std::min<int>(kMaxLights, static_cast<int>(lights_.size()));
    // Entries past lightCount may still hold lights of an earlier pass, so readers must stop at
    // the count.
    for (int i = 0; i < pass.lightCount; ++i) pass.lights[i] = lights_[i].data;
}

// Brings quads_ up to date with the registry, recomputing only quads whose inputs changed. Each
// call starts a new gather number, which buildPass uses to tell whether a camera has missed any
// changes.
void FrameBuilder::gatherSprites(World& world) {
    Registry<SpriteRenderer>::prune();
    const auto& renderers = Registry<SpriteRenderer>::all();
    ++gathers_;
    quadsVersion_ = Registry<SpriteRenderer>::version();
    quads_.resize(renderers.size());
    changed_.clear();
    // New entries start at 0, which no pass uses as a stamp because stamp_ is raised before its
    // first use.
    if (seenStamp_.size() < renderers.size()) seenStamp_.resize(renderers.size(), 0);
    for (uint32_t i = 0; i < renderers.size(); ++i) {
        SpriteQuad& q = quads_[i];
        const SpriteRenderer* r = renderers[i].get();
        if (!r || !r->sprite || !inWorld(*r, world)) {
            // A quad that stops being drawable counts as changed once, so cameras drop it; later
            // gathers pass over the empty slot.
            if (q.renderer) {
                q.renderer = nullptr;
                q.changedAt = gathers_;
                changed_.push_back(i);
            }
            continue;
        }
        const Transform& t = r->transform();
        const uint64_t revision = t.worldRevision();
        const int layer = r->gameObject().layer();
        // Colour, material, mask interaction and sorting keys are not compared here because
        // buildPass reads them from the renderer each time. The renderer check also catches a slot
        // that now belongs to another renderer after the registry changed.
        if (q.renderer == r && q.transformRevision == revision && q.sprite == r->sprite.get() &&
            q.flipX == r->flipX && q.flipY == r->flipY && q.layer == layer) {
            continue;
        }
        placeSprite(*r->sprite, r->flipX, r->flipY, t.localToWorld(), q);
        q.layer = layer;
        q.renderer = r;
        q.transformRevision = revision;
        q.sprite = r->sprite.get();
        q.flipX = r->flipX;
        q.flipY = r->flipY;
        q.changedAt = gathers_;
        changed_.push_back(i);
    }
}

// The reference points into orders_ and lasts only until another camera's entry is added or
// entries are erased.
FrameBuilder::CameraOrder& FrameBuilder::orderFor(const Camera& camera) {
    uint64_t id = camera.instanceId();
    for (CameraOrder& o : orders_) {
        if (o.cameraId == id) return o;
    }
    CameraOrder& o = orders_.emplace_back();
    o.cameraId = id;
    return o;
}

void FrameBuilder::buildCameraPass(World& world, Camera& camera, DrawPass& pass) {
    // This moves the gather number on, so other cameras that skip this gather test every quad
    // again on their next pass.
    gatherSprites(world);
    buildPass(world, camera, pass);
}

void FrameBuilder::buildPass(World& world, Camera& camera, DrawPass& pass) {
    pass.reset();
    CameraView view = camera.view();
    pass.name = camera.gameObject().name();
    pass.target = camera.targetTexture.get();
    pass.viewport = view.pixelRect;
    pass.clearFlags = static_cast<int>(camera.clearFlags);
    pass.clearColor = camera.backgroundColor;
    pass.viewProjection = view.viewProjection;
    pass.time = static_cast<float>(world.time().unscaledTime());
    collectLights(world, camera, pass);

    const ViewVolume volume = viewVolume(view.viewProjection);
    // Masks must precede the addQuad calls below, since the pass numbers its quads in order of
    // arrival.
    addMasks(world, camera, volume, pass);
    auto shown = [&](const SpriteQuad& q) {
        return q.renderer && camera.seesLayer(q.layer) && mayBeVisible(volume, q.min, q.max);
    };
    auto itemOf = [&](const SpriteQuad& q, uint32_t index) {
        return Item{q.renderer->sortingLayer, q.renderer->orderInLayer,
                    glm::dot(q.position - view.position, view.forward), index};
    };

    // What was in view last frame, in last frame's order, keys refreshed; then what came into view.
    // With the same view and the previous gather seen, only quads that changed need testing.
    CameraOrder& o = orderFor(camera);
    // changed_ covers only the latest gather, so the shortcut needs a camera that saw the one just
    // before: last seen at gather 6, it qualifies at 7 but not at 8.
    const bool sameView = o.registryVersion == quadsVersion_ && o.gather + 1 == gathers_ &&
                          o.viewProjection == view.viewProjection && o.cullingMask == camera.cullingMask;
    // Items refer to quads by registry index, so once the registry changes the old list is
    // meaningless and is emptied below.
    const bool sameList = o.registryVersion == quadsVersion_;
    // These fields are overwritten only after the comparisons above have read them. renderFrame
    // uses the frame number to drop old orders: a camera last drawn in frame 10 keeps its order
    // through 11 and loses it in 12.
    o.frame = frame_;
    o.gather = gathers_;
    o.viewProjection = view.viewProjection;
    o.cullingMask = camera.cullingMask;
    o.registryVersion = quadsVersion_;
    // A fresh stamp per pass marks the quads already listed, without clearing seenStamp_ between
    // cameras.
    const uint64_t stamp = ++stamp_;
    size_t kept = 0;
    if (sameList) {
        for (const Item& old : o.items) {
            const SpriteQuad& q = quads_[old.sequence];
            // With the same view, an unchanged quad that was visible still is, so its test is
            // skipped.
            if ((!sameView || q.changedAt == gathers_) && !shown(q)) continue;
            // Compacts in place: the write position never passes the read position. Rebuilding the
            // item picks up new sorting keys even when the quad itself did not change.
            o.items[kept++] = itemOf(q, old.sequence);
            seenStamp_[old.sequence] = stamp;
        }
    }
    o.items.resize(kept);
    fresh_.clear();
    if (sameView) {
        // With an unchanged view a sprite can only come into sight by changing, so the other quads
        // need no look.
        for (uint32_t i : changed_) {
            if (seenStamp_[i] != stamp && shown(quads_[i])) fresh_.push_back(itemOf(quads_[i], i));
        }
    } else {
        for (uint32_t i = 0; i < quads_.size(); ++i) {
            if (seenStamp_[i] != stamp && shown(quads_[i])) fresh_.push_back(itemOf(quads_[i], i));
        }
    }
    // The kept items are usually still in order, which a linear check confirms without a sort.
    if (!std::is_sorted(o.items.begin(), o.items.end(), drawsBefore<Item, Item>))
        std::sort(o.items.begin(), o.items.end(), drawsBefore<Item, Item>);
    if (!fresh_.empty()) {
        std::sort(fresh_.begin(), fresh_.end(), drawsBefore<Item, Item>);
        merged_.resize(o.items.size() + fresh_.size());
        std::merge(o.items.begin(), o.items.end(), fresh_.begin(), fresh_.end(), merged_.begin(),
                   drawsBefore<Item, Item>);
        // Swapping hands the old list's storage to merged_ for reuse by the next merge.
        o.items.swap(merged_);
    }

    for (const Item& item : o.items) {
        const SpriteQuad& q = quads_[item.sequence];
        const SpriteRenderer& r = *q.renderer;
        pass.addQuad(q.corners, q.uv, r.color, r.sprite->texture.get(), r.material.get(), &r, nullptr,
                     static_cast<int>(r.maskInteraction));
    }

    glm::ivec2 size(pass.viewport.z, pass.viewport.w);
    for (const auto& component : camera.gameObject().components()) {
        if (!component->alive() || !isA<ScreenEffect>(*component)) continue;
        auto* effect = componentAs<ScreenEffect>(component.get());
        if (!effect->isActiveAndEnabled()) continue;
        // Effects with parameters of their own run game code here; a failure passes the image through.
        try {
            // Only the pointer is stored, so the program must stay alive and unchanged until the
            // pass is drawn. Effects are listed in component order; one with no program or no
            // steps is left out.
            if (const EffectProgram* program = effect->prepareImage(camera, size)) {
                if (!program->steps.empty()) pass.effects.push_back(program);
            }
        } catch (const std::exception& e) {
            log::error("render: the effect on '" + camera.gameObject().path() + "' failed: " + e.what());
        }
    }
}

void FrameBuilder::renderFrame(World& world, RenderDevice& device, glm::ivec2 screenSize,
                               const std::vector<OverlaySource*>& overlays) {
    // Raised before any pass is built, so orders used in this frame carry its number.
    ++frame_;
    Registry<Light>::prune();
    Registry<SpriteMask>::prune();
    // Cameras measure their viewports against the screen size.
    setScreenSize(screenSize);
    device.beginFrame(screenSize);
    frame_meter::enter(FramePhase::Build);
    // Every overlay prepares before the first camera pass, as each may add world items to any of
    // them.
    for (OverlaySource* overlay : overlays) overlay->prepare(world);
    orderCameras(world, cameras_);
    // Without cameras the gather is skipped, yet the screen overlays at the end are still drawn.
    if (!cameras_.empty()) gatherSprites(world);
    for (Camera* camera : cameras_) {
        frame_meter::enter(FramePhase::Build);
        buildPass(world, *camera, pass_);
        for (OverlaySource* overlay : overlays) overlay->buildWorldItems(world, *camera, pass_);
        frame_meter::enter(FramePhase::Draw);
        device.draw(pass_);
        // Overlays reuse pass_ and reset() drops its target, so both values are saved first.
        glm::ivec4 viewport = pass_.viewport;
        const RenderTexture* target = pass_.target;
        for (OverlaySource* overlay : overlays) {
            frame_meter::enter(FramePhase::Build);
            pass_.reset();
            pass_.name.assign(camera->gameObject().name()).append(" overlay");
            pass_.target = target;
            pass_.viewport = viewport;
            // Clearing here would wipe the camera image the overlay is drawn onto.
            pass_.clearFlags = static_cast<int>(ClearFlags::Nothing);
            // One unit is one pixel: in an 800 x 600 viewport, (0, 0) is the bottom-left corner
            // and (800, 600) the top-right.
            pass_.viewProjection = glm::ortho(0.0f, float(viewport.z), 0.0f, float(viewport.w), -1.0f, 1.0f);
            overlay->buildCameraOverlay(world, *camera, pass_, {viewport.z, viewport.w});
            frame_meter::enter(FramePhase::Draw);
            if (!pass_.batches.empty()) device.draw(pass_);
        }
    }
    // Orders of cameras that no longer draw go.
    std::erase_if(orders_, [&](const CameraOrder& o) { return o.frame + 1 < frame_; });
    // Runs after all cameras, so these overlays land on top. reset() leaves the target null, which
    // means the screen, even if the last camera drew into a texture.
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
