/*
 * Compares the sprite lists that the render system passes to a recording device with lists
 * computed the slow way, over 120 frames of random edits. Each frame alters a few objects,
 * advances the clock and ticks the world, which records one pass per camera; only then are the
 * pass's owners compared, pointer for pointer, with expectedFor. That function keeps nothing
 * between calls, so a stale list in the frame builder shows up as a difference. The random seed is
 * fixed, which makes a failing frame repeatable.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <random>
#include <tuple>

#include "engine/core/clock.h"
#include "engine/core/world.h"
#include "engine/render/camera.h"
#include "engine/render/null_device.h"
#include "engine/render/registry.h"
#include "engine/render/render_system.h"
#include "engine/render/sprite_renderer.h"

namespace hm::render {
namespace {

// What each camera should draw, worked out from scratch: every drawable sprite whose quad overlaps the
// camera's view rectangle and whose layer it sees, sorted by layer, order, distance, then registry order.
std::vector<const void*> expectedFor(World& world, const Camera& camera) {
    CameraView view = camera.view();
    glm::vec2 centre(view.position);
    float halfHeight = camera.orthographicSize;
    // z and w of the pixel rectangle are width and height. Each test camera covers 400x600 pixels,
    // so a half height of 4 gives a half width of 4 * 400 / 600, about 2.67.
    float halfWidth = halfHeight * float(view.pixelRect.z) / float(view.pixelRect.w);
    struct Entry {
        int layer, order;
        float distance;
        size_t sequence;
        const SpriteRenderer* renderer;
    };
    std::vector<Entry> entries;
    const auto& all = Registry<SpriteRenderer>::all();
    for (size_t i = 0; i < all.size(); ++i) {
        const SpriteRenderer* r = all[i].get();
        // The registry can hold empty slots and renderers of other worlds, so both are passed over
        // along with sprites that would not draw.
        if (!r || !r->sprite || &r->world() != &world || !r->isActiveAndEnabled()) continue;
        if (!camera.seesLayer(r->gameObject().layer())) continue;
        glm::vec2 p(r->transform().position());
        // The pivot is centred.
        glm::vec2 half = glm::vec2(r->sprite->rect.z, r->sprite->rect.w) / r->sprite->pixelsPerUnit * 0.5f;
        // The comparisons are strict, so a quad that only touches the view's edge counts as
        // visible. Rotation and scale are left out, which holds only while the test never sets
        // them.
        if (p.x + half.x < centre.x - halfWidth || p.x - half.x > centre.x + halfWidth ||
            p.y + half.y < centre.y - halfHeight || p.y - half.y > centre.y + halfHeight)
            continue;
        // Depth along z is enough because the cameras are never turned: from z = -10, a sprite at
        // z = 1 is 11 away.
        float distance = r->transform().position().z - view.position.z;
        entries.push_back({r->sortingLayer, r->orderInLayer, distance, i, r});
    }
    std::sort(entries.begin(), entries.end(), [](const Entry& a, const Entry& b) {
        // The negated distance puts farther sprites first, so nearer ones draw over them. The
        // registry index settles the remaining ties, which std::sort alone would leave in no
        // particular order.
        return std::tuple(a.layer, a.order, -a.distance, a.sequence) <
               std::tuple(b.layer, b.order, -b.distance, b.sequence);
    });
    std::vector<const void*> out;
    for (const Entry& e : entries) out.push_back(e.renderer);
    return out;
}

// Frames of random changes to sprites and cameras: the kept, culled and merged lists of the frame
// builder must always equal a build from scratch.
TEST(FrameCache, KeptOrdersAndCullingMatchABuildFromScratch) {
    ManualClock clock;
    World world(&clock);
    RenderSystem& system = installNull(world, {800, 600});
    auto& device = static_cast<NullDevice&>(system.device());
    std::mt19937 random(7);
    auto uniform = [&](float a, float b) { return std::uniform_real_distribution<float>(a, b)(random); };
    // Answers 0 to n - 1, so n must not be zero. The objects list meets this because it only ever
    // grows.
    auto pick = [&](size_t n) { return std::uniform_int_distribution<size_t>(0, n - 1)(random); };

    std::vector<Camera*> cameras;
    for (int c = 0; c < 2; ++c) {
        GameObject& o = world.createObject(c == 0 ? "left" : "right");
        // The views lie 30 units apart and the sprites start between x = -10 and 40, so a sprite
        // can be in either view or in neither.
        o.transform().setPosition({c * 30.0f, 0, -10});
        auto* camera = o.addComponent<Camera>();
        camera->viewportRect = {c * 0.5f, 0, 0.5f, 1};
        camera->orthographicSize = 4;
        cameras.push_back(camera);
    }
    std::vector<Handle<GameObject>> objects;
    auto addSprite = [&] {
        GameObject& o = world.createObject("sprite");
        o.transform().setPosition({uniform(-10, 40), uniform(-8, 8), uniform(-1, 1)});
        o.setLayer(int(pick(3)));
        auto* r = o.addComponent<SpriteRenderer>();
        r->sprite = placeholderSprite();
        // Few distinct values for layer and order make ties common, so distance and registry order
        // get to decide too.
        r->orderInLayer = int(pick(3));
        r->sortingLayer = int(pick(2));
        objects.push_back(o.handle());
    };
    for (int i = 0; i < 80; ++i) addSprite();

    for (int frame = 0; frame < 120; ++frame) {
        SCOPED_TRACE("frame " + std::to_string(frame));
        // A few changes of every kind, most frames leaving most things alone.
        for (int k = 0; k < 3; ++k) {
            GameObject* picked = objects[pick(objects.size())].get();
            // The handle of a destroyed object stays in the list and answers null from then on.
            if (!picked) continue;
            GameObject& o = *picked;
            auto* r = o.getComponent<SpriteRenderer>();
            switch (pick(8)) {
                case 0: o.transform().translate({uniform(-3, 3), uniform(-3, 3), 0}); break;
                case 1: r->orderInLayer = int(pick(3)); break;
                case 2: r->setEnabled(!r->enabled()); break;
                case 3: o.setLayer(int(pick(3))); break;
                case 4: o.setActive(!o.activeSelf()); break;
                case 5: world.destroy(&o); break;
                case 6: addSprite(); break;
                // Changes depth only: the sprite may move in the draw order while its overlap with
                // the views stays the same.
                case 7: o.transform().setLocalPosition(o.transform().localPosition() + glm::vec3(0, 0, uniform(-1, 1))); break;
            }
        }
        // Frames 5, 15, 25 and so on; in between the views stand still while the sprites change.
        if (frame % 10 == 5) cameras[pick(2)]->transform().translate({uniform(-4, 4), uniform(-2, 2), 0});
        // Flips one of the three layer bits that sprites use, so a later flip of the same bit
        // brings the layer back.
        if (frame % 25 == 12) cameras[pick(2)]->cullingMask ^= 1u << pick(3);
        clock.advance(1.0 / 60);
        world.tick();
        for (Camera* camera : cameras) {
            const NullDevice::Pass* pass = device.pass(camera->gameObject().name());
            ASSERT_NE(pass, nullptr);
            EXPECT_EQ(pass->owners, expectedFor(world, *camera)) << camera->gameObject().name();
        }
    }
}

}  // namespace
}  // namespace hm::render
