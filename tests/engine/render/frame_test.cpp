/*
 * Checks the contents of a frame through the passes that a recording device notes down, without
 * looking at pixels. Tests fill a NullWorld with cameras and sprites, call frame() to advance the
 * clock and tick the world, then read the pass named after a camera: its owners, viewport, draw
 * calls, lights and effects. A change to the scene reaches the device only with the next frame(),
 * while Camera::main() and pixelRect() can be asked without one. The last test covers screenshot
 * requests that cannot be met.
 */
#include <gtest/gtest.h>

#include "engine/core/clock.h"
#include "engine/core/world.h"
#include "engine/render/camera.h"
#include "engine/render/light.h"
#include "engine/render/null_device.h"
#include "engine/render/render_system.h"
#include "engine/render/screen_effect.h"
#include "engine/render/sprite_renderer.h"

namespace hm::render {
namespace {

// A world drawn by the recording device on an 800x600 screen.
struct NullWorld {
    // The order of these members matters: the world takes the clock's address, and the two
    // references below come from the finished world. Destruction runs the other way, so the clock
    // outlives the world.
    ManualClock clock;
    World world{&clock};
    RenderSystem& system = installNull(world, {800, 600});
    NullDevice& device = static_cast<NullDevice&>(system.device());

    Camera& camera(const std::string& name, glm::vec4 rect, uint32_t mask, float depth = 0) {
        GameObject& o = world.createObject(name);
        o.transform().setPosition({0, 0, -10});
        auto* c = o.addComponent<Camera>();
        c->viewportRect = rect;
        c->cullingMask = mask;
        c->depth = depth;
        return *c;
    }
    // `layer` is what camera masks filter on. Sorting layer and order keep their defaults unless
    // the caller sets them through the returned reference.
    SpriteRenderer& sprite(const std::string& name, int layer, glm::vec3 at = {0, 0, 0},
                           std::shared_ptr<const Sprite> s = placeholderSprite()) {
        GameObject& o = world.createObject(name);
        o.setLayer(layer);
        o.transform().setPosition(at);
        auto* r = o.addComponent<SpriteRenderer>();
        r->sprite = std::move(s);
        return *r;
    }
    void frame() {
        clock.advance(1.0 / 60);
        world.tick();
    }
    std::vector<std::string> drawn(const std::string& pass) const {
        std::vector<std::string> names;
        const NullDevice::Pass* p = device.pass(pass);
        // A missing pass becomes a readable entry, so the comparison fails with the camera's name
        // in its message instead of crashing on null.
        if (!p) return {"<no pass " + pass + ">"};
        // The owners are untyped pointers; the cast holds because these worlds draw nothing but
        // sprites. The names are read from the live renderers, so call this before destroying any
        // that were drawn.
        for (const void* owner : p->owners)
            names.push_back(static_cast<const SpriteRenderer*>(owner)->name());
        return names;
    }
};

constexpr uint32_t layerBit(int layer) {
    // The unsigned 1 keeps the shift to bit 31 well defined; layer must lie between 0 and 31.
    return 1u << layer;
}

TEST(Frame, SplitScreenCamerasCullByLayerIntoTheirOwnHalves) {
    NullWorld w;
    // Bit 0 is in both masks, so the room shows in both halves. Bits 24 and 25 belong to one
    // camera each, and layer 31 to neither.
    w.camera("left", {0, 0, 0.5f, 1}, layerBit(0) | layerBit(24));
    w.camera("right", {0.5f, 0, 0.5f, 1}, layerBit(0) | layerBit(25));
    w.sprite("room", 0);
    w.sprite("player1", 24);
    w.sprite("player2", 25);
    w.sprite("hidden", 31);
    w.frame();

    EXPECT_EQ(w.drawn("left"), (std::vector<std::string>{"room", "player1"}));
    EXPECT_EQ(w.drawn("right"), (std::vector<std::string>{"room", "player2"}));
    EXPECT_EQ(w.device.pass("left")->viewport, glm::ivec4(0, 0, 400, 600));
    EXPECT_EQ(w.device.pass("right")->viewport, glm::ivec4(400, 0, 400, 600));
    EXPECT_EQ(w.device.presented(), 1);

    // Moving a player to the other camera's layer moves it between halves on the next frame.
    w.world.find("player1")->setLayer(25);
    w.frame();
    EXPECT_EQ(w.drawn("left"), (std::vector<std::string>{"room"}));
    // All sort keys are equal here, so creation order decides: player1 comes before player2
    // although it joined this half later.
    EXPECT_EQ(w.drawn("right"), (std::vector<std::string>{"room", "player1", "player2"}));
}

TEST(Frame, CamerasDrawByDepthAndSkipDisabledOnes) {
    NullWorld w;
    // Created in the opposite order to their depths, so creation order cannot pass for depth
    // order. The disabled camera's depth of 0 would place it between the two.
    w.camera("late", {0, 0, 1, 1}, ~0u, 5);
    w.camera("early", {0, 0, 1, 1}, ~0u, -1);
    Camera& off = w.camera("off", {0, 0, 1, 1}, ~0u, 0);
    off.setEnabled(false);
    w.frame();
    // Stops the test before the indexing below if the number of passes is wrong.
    ASSERT_EQ(w.device.passes().size(), 2u);
    EXPECT_EQ(w.device.passes()[0].name, "early");
    EXPECT_EQ(w.device.passes()[1].name, "late");
}

TEST(Frame, SortsByLayerOrderThenDistanceAndBatchesByTexture) {
    NullWorld w;
    w.camera("cam", {0, 0, 1, 1}, ~0u);
    // A copy that differs only in its texture, so nothing else can cause a break between batches.
    auto other = std::make_shared<Sprite>(*placeholderSprite());
    other->texture = whiteTexture();
    w.sprite("front", 0, {0, 0, 0}).orderInLayer = 2;
    w.sprite("far", 0, {0, 0, 5});
    w.sprite("near", 0, {0, 0, 1});
    // The lower sorting layer wins over distance: this sprite is nearer than "far" and "near" but
    // is drawn before both.
    w.sprite("background", 0).sortingLayer = -1;
    // Order 1 puts it between the sprites of order 0 and "front", which splits the placeholder
    // texture into two runs.
    w.sprite("white", 0, {0, 0, 0}, other).orderInLayer = 1;
    SpriteRenderer& disabled = w.sprite("disabled", 0);
    disabled.setEnabled(false);
    GameObject& inactive = w.world.createObject("inactive");
    inactive.setActive(false);
    // The child itself is active and enabled; only its inactive parent keeps it from being drawn.
    w.sprite("child", 0).gameObject().setParent(&inactive);
    w.frame();
    EXPECT_EQ(w.drawn("cam"), (std::vector<std::string>{"background", "far", "near", "white", "front"}));
    // Same texture runs merge: placeholder x3, white, placeholder.
    EXPECT_EQ(w.device.pass("cam")->drawCalls, 3);
}

TEST(Frame, LightsAreCappedAtEightWithAmbientSummedAndEffectsInComponentOrder) {
    NullWorld w;
    Camera& cam = w.camera("cam", {0, 0, 1, 1}, ~0u);
    // Ten lights, two more than the cap, and the ambient one below comes on top.
    for (int i = 0; i < 10; ++i) {
        GameObject& o = w.world.createObject("light" + std::to_string(i));
        o.transform().setPosition({float(i), 0, 0});
        o.addComponent<Light>();
    }
    auto* ambient = w.world.createObject("ambient").addComponent<Light>();
    ambient->lightType = LightType::Ambient;
    auto* first = cam.gameObject().addComponent<ScreenEffect>();
    first->material = std::make_shared<Material>("effect/grayscale");
    auto* second = cam.gameObject().addComponent<ScreenEffect>();
    second->material = std::make_shared<Material>("effect/vignette");
    cam.gameObject().addComponent<ScreenEffect>();  // no material: nothing to apply
    w.frame();
    EXPECT_EQ(w.device.pass("cam")->lightCount, 8);
    EXPECT_EQ(w.device.pass("cam")->effects,
              (std::vector<std::string>{"effect/grayscale", "effect/vignette"}));
}

TEST(Frame, MainCameraPrefersTheTaggedOne) {
    NullWorld w;
    EXPECT_EQ(Camera::main(), nullptr);
    Camera& a = w.camera("a", {0, 0, 1, 1}, ~0u);
    Camera& b = w.camera("b", {0, 0, 1, 1}, ~0u);
    // With no tag set, the camera created first is the main one.
    EXPECT_EQ(Camera::main(), &a);
    b.gameObject().setTag("MainCamera");
    // The tag counts at once, without a frame in between.
    EXPECT_EQ(Camera::main(), &b);
    w.world.destroy(&b.gameObject());
    w.frame();
    // With the tagged camera gone, the choice falls back to the untagged one.
    EXPECT_EQ(Camera::main(), &a);
}

TEST(Frame, PixelPerfectCameraScalesByWholeNumbersAndLetterboxes) {
    struct Case {
        glm::ivec2 screen;
        glm::ivec4 viewport;
    } cases[] = {
        {{1280, 720}, {0, 0, 1280, 720}},    // 4x
        {{1920, 1080}, {0, 0, 1920, 1080}},  // 6x
        {{1280, 800}, {0, 40, 1280, 720}},   // 4x, bars above and below
        {{1000, 600}, {20, 30, 960, 540}},   // 3x, centred
        {{200, 100}, {0, 0, 200, 100}},      // smaller than the reference: 1x, cropped
    };
    for (const Case& c : cases) {
        NullWorld w;
        Camera& cam = w.camera("cam", {0, 0, 1, 1}, ~0u);
        cam.pixelPerfect = true;
        // At 32 pixels per unit this is (0.32, 32.64) in sprite pixels, which rounds to (0, 33).
        cam.transform().setPosition({0.01f, 1.02f, -10});
        w.system.setScreenSize(c.screen);
        // The reference is 320x180. For 1000x600 the ratios are 3.1 and 3.3, so the scale is 3,
        // the picture 960x540, and the margins (1000 - 960) / 2 = 20 and (600 - 540) / 2 = 30.
        EXPECT_EQ(cam.pixelRect(), c.viewport) << c.screen.x << "x" << c.screen.y;
        if (c.viewport.w == 720) {
            // 180 pixels at 32 per unit are 5.625 units high, and the orthographic size is half of
            // that.
            EXPECT_FLOAT_EQ(cam.settings().orthographicSize, 180.0f / 32 / 2);
            // The position snaps to whole sprite pixels: (0.01, 1.02) draws as (0, 33 / 32).
            glm::vec3 centre = cam.worldToScreenPoint({0, 33.0f / 32, 0});
            EXPECT_NEAR(centre.x, 640, 1e-3f);
            // Screen coordinates include the bar: for 1280x800 the centre is at 40 + 360 = 400.
            EXPECT_NEAR(centre.y, c.viewport.y + 360, 1e-3f);
        }
    }
}

TEST(Screenshot, DevicesWithoutPixelsAndWorldsWithoutRenderingReportFailure) {
    // Declared outside the block because the callbacks write to it and it is read after the world
    // is gone.
    std::vector<std::pair<bool, std::string>> reports;
    auto record = [&](bool ok, const std::string& path) { reports.emplace_back(ok, path); };
    {
        ManualClock clock;
        World world(&clock);
        requestScreenshot("/tmp/none.png", record);  // nothing renders in this world
        RenderSystem& system = installNull(world);
        system.requestScreenshot("/tmp/null.png", record);
        clock.advance(1.0 / 60);
        world.tick();
        system.requestScreenshot("/tmp/late.png", record);
        // Settles the request made after the last tick, which no further frame would pick up.
        system.finishScreenshots();  // after the last frame: this device has no pixels to give
    }
    // Comparing the whole list shows that each request is answered exactly once, in the order made
    // and with its own path.
    EXPECT_EQ(reports, (std::vector<std::pair<bool, std::string>>{
                           {false, "/tmp/none.png"}, {false, "/tmp/null.png"}, {false, "/tmp/late.png"}}));
}

}  // namespace
}  // namespace hm::render
