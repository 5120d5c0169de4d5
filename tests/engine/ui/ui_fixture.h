#pragma once
#include <gtest/gtest.h>

#include "engine/core/clock.h"
#include "engine/core/world.h"
#include "engine/render/null_device.h"
#include "engine/render/render_system.h"
#include "engine/render/text/font.h"
#include "engine/ui/canvas.h"
#include "engine/ui/ui_system.h"

namespace hm::ui::test {

// A 1280x720 world drawn by the recording device, with the interface installed, fixed font metrics
// and one canvas at its reference resolution.
class UIWorld : public ::testing::Test {
  protected:
    void SetUp() override { render::setDefaultFont(render::makeFixedMetricsFont()); }
    void TearDown() override { render::setDefaultFont(nullptr); }

    // A child with a rectangle of this size whose top-left sits at `topLeft` from the canvas's top-left.
    template <class T = UIRect>
    T& widget(const std::string& name, glm::vec2 topLeft, glm::vec2 size, GameObject* parent = nullptr) {
        GameObject& o = world.createObject(name, parent ? parent : &canvas->gameObject());
        auto* r = o.addComponent<UIRect>();
        r->anchorMin = r->anchorMax = {0, 1};
        r->pivot = {0, 1};
        r->anchoredPosition = {topLeft.x, -topLeft.y};
        r->sizeDelta = size;
        if constexpr (std::is_same_v<T, UIRect>)
            return *r;
        else
            return *o.addComponent<T>();
    }
    void frame() {
        clock.advance(1.0 / 60);
        world.tick();
    }
    void key(SDL_Keycode code) {
        SDL_Event e{};
        e.type = SDL_KEYDOWN;
        e.key.keysym.sym = code;
        ui.handleEvent(e);
    }
    // Canvas units from the top-left to screen pixels from the bottom-left (scale 1 here).
    static glm::vec2 at(float x, float y) { return {x, 720 - y}; }

    ManualClock clock;
    World world{&clock};
    render::RenderSystem& render = render::installNull(world, {1280, 720});
    render::NullDevice& device = static_cast<render::NullDevice&>(render.device());
    UISystem& ui = install(world);
    Canvas* canvas = world.createObject("canvas").addComponent<Canvas>();
};

}  // namespace hm::ui::test
