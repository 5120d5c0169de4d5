/*
 * Drives focus, clicks, sliders and scrolling through simulated keys, controller events and
 * pointer moves. The button tests attach handlers that log events in order, so a test can compare
 * the whole sequence rather than just the final state. Key and controller input is followed by a
 * frame before the result is checked, while pointer calls are checked straight away.
 */
#include "engine/ui/graphics.h"
#include "engine/ui/scroll_view.h"
#include "engine/ui/selectable.h"
#include "tests/engine/ui/ui_fixture.h"

namespace hm::ui {
namespace {

using Interaction = test::UIWorld;

// A button with an image, recording what happens to it.
struct Probe {
    Button* button;
    std::vector<std::string> events;
};

// Makes the rectangle a clickable button and logs its events. The handlers capture a raw pointer
// to the Probe, so each Probe lives on the heap and stays put when the vector grows. The vector
// must outlive any input sent to the button, and the returned reference is valid only as long as
// it does.
Probe& probe(std::vector<std::unique_ptr<Probe>>& keep, UIRect& rect) {
    rect.gameObject().addComponent<UIImage>();
    auto p = std::make_unique<Probe>();
    p->button = rect.gameObject().addComponent<Button>();
    Probe* raw = p.get();
    p->button->onClick.push_back([raw] { raw->events.push_back("click"); });
    p->button->onPointerEnter.push_back([raw](Selectable&) { raw->events.push_back("enter"); });
    p->button->onPointerExit.push_back([raw](Selectable&) { raw->events.push_back("exit"); });
    p->button->onPointerDown.push_back([raw](Selectable&) { raw->events.push_back("down"); });
    p->button->onPointerUp.push_back([raw](Selectable&) { raw->events.push_back("up"); });
    keep.push_back(std::move(p));
    return *raw;
}

TEST_F(Interaction, ArrowKeysMoveFocusByPlacementAndReturnClicks) {
    std::vector<std::unique_ptr<Probe>> keep;
    // A column of three with one to the right of the middle one.
    Probe& top = probe(keep, widget("top", {100, 100}, {200, 40}));
    Probe& middle = probe(keep, widget("middle", {100, 160}, {200, 40}));
    Probe& bottom = probe(keep, widget("bottom", {100, 220}, {200, 40}));
    Probe& side = probe(keep, widget("side", {400, 160}, {100, 40}));

    key(SDLK_DOWN);  // nothing focused yet: the first selectable takes focus
    frame();
    EXPECT_EQ(ui.selected(), top.button);
    std::vector<std::pair<SDL_Keycode, Button*>> path = {
        {SDLK_DOWN, middle.button}, {SDLK_RIGHT, side.button},
        {SDLK_RIGHT, side.button},  // nothing further right
        {SDLK_LEFT, middle.button}, {SDLK_DOWN, bottom.button},
        {SDLK_UP, middle.button},
    };
    // Each step starts from the focus the previous one left, so the order of the path matters.
    for (auto [code, expected] : path) {
        key(code);
        frame();
        EXPECT_EQ(ui.selected(), expected) << SDL_GetKeyName(code);
    }
    key(SDLK_RETURN);
    frame();
    // Confirming by key reports only the click, with no enter, down or up, since the pointer took
    // no part.
    EXPECT_EQ(middle.events, (std::vector<std::string>{"click"}));

    // A disabled neighbour is skipped; explicit navigation overrides the geometry.
    bottom.button->interactable = false;
    key(SDLK_DOWN);
    frame();
    EXPECT_EQ(ui.selected(), middle.button);
    middle.button->navigation = NavigationMode::Explicit;
    // Down now leads to the button above, which placement alone would never choose.
    middle.button->selectOnDown = top.button;
    key(SDLK_DOWN);
    frame();
    EXPECT_EQ(ui.selected(), top.button);
}

TEST_F(Interaction, JoystickMovesOncePerPushAndConfirms) {
    std::vector<std::unique_ptr<Probe>> keep;
    Probe& a = probe(keep, widget("a", {100, 100}, {100, 40}));
    Probe& b = probe(keep, widget("b", {100, 200}, {100, 40}));
    Probe& c = probe(keep, widget("c", {100, 300}, {100, 40}));
    ui.setSelected(a.button);
    // Feeds one vertical stick position to the UI. Positive values push down, as in SDL.
    auto axis = [&](int16_t v) {
        SDL_Event e{};
        e.type = SDL_CONTROLLERAXISMOTION;
        e.caxis.axis = SDL_CONTROLLER_AXIS_LEFTY;
        e.caxis.value = v;
        ui.handleEvent(e);
    };
    axis(20000);
    axis(25000);  // still the same push
    frame();
    EXPECT_EQ(ui.selected(), b.button);
    // Returning to the centre ends the push. Without it the next value would count as the same
    // push and focus would stay on b.
    axis(0);
    axis(30000);
    frame();
    EXPECT_EQ(ui.selected(), c.button);
    SDL_Event press{};
    press.type = SDL_CONTROLLERBUTTONDOWN;
    press.cbutton.button = SDL_CONTROLLER_BUTTON_A;
    ui.handleEvent(press);
    frame();
    EXPECT_EQ(c.events, (std::vector<std::string>{"click"}));
}

TEST_F(Interaction, PointerEntersPressesAndClicksOnlyWhenReleasedOver) {
    std::vector<std::unique_ptr<Probe>> keep;
    Probe& p = probe(keep, widget("button", {100, 100}, {200, 50}));
    p.button->highlightedColor = {0, 1, 0, 1};
    ui.setPointer(at(150, 120));
    ui.pointerButton(true);
    ui.pointerButton(false);
    // Up is reported before click, so a click handler runs when the press is already over.
    EXPECT_EQ(p.events, (std::vector<std::string>{"enter", "down", "up", "click"}));
    // The pointer is still over the button after the release, so it shows the highlighted colour.
    EXPECT_EQ(p.button->stateColor(), glm::vec4(0, 1, 0, 1));
    p.events.clear();
    ui.pointerButton(true);
    ui.setPointer(at(500, 500));  // dragged off before release: no click
    ui.pointerButton(false);
    EXPECT_EQ(p.events, (std::vector<std::string>{"down", "exit", "up"}));  // up still reaches it

    // A locked canvas group makes the button neither clickable nor focusable.
    p.events.clear();
    // The group sits on the canvas object, above the button, so its settings reach the button
    // through the hierarchy.
    auto* group = canvas->gameObject().addComponent<CanvasGroup>();
    group->interactable = false;
    ui.setPointer(at(150, 120));
    ui.pointerButton(true);
    ui.pointerButton(false);
    // A locked button still hears the pointer enter, but the press and release give no down, up or
    // click.
    EXPECT_EQ(p.events, (std::vector<std::string>{"enter"}));
    EXPECT_EQ(p.button->stateColor(), p.button->disabledColor);
    group->interactable = true;
    // Unlocking the group is not enough for hovering: with raycasts off the pointer passes through
    // everything beneath it.
    group->blocksRaycasts = false;
    ui.setPointer(at(160, 120));
    EXPECT_EQ(ui.hovered(), nullptr);
}

TEST_F(Interaction, SliderStepsClampsAndReportsOnlyChanges) {
    UIRect& track = widget("slider", {100, 100}, {200, 20});
    auto* slider = track.gameObject().addComponent<Slider>();
    track.gameObject().addComponent<UIImage>();
    UIRect& fill = widget("fill", {0, 0}, {0, 0}, &track.gameObject());
    slider->fillRect = &fill.gameObject();
    slider->minValue = 0;
    slider->maxValue = 5;
    slider->wholeNumbers = true;
    std::vector<float> heard;
    slider->onValueChanged.push_back([&](float v) { heard.push_back(v); });
    frame();
    ui.setSelected(slider);
    // All four keys are handled in the one frame that follows, each as its own step: 0 to 1, 2,
    // back to 1, and up changes nothing.
    for (SDL_Keycode k : {SDLK_RIGHT, SDLK_RIGHT, SDLK_LEFT, SDLK_UP}) key(k);
    frame();
    EXPECT_EQ(slider->value(), 1);
    EXPECT_EQ(heard, (std::vector<float>{1, 2, 1}));  // up is not along the slider
    // Clamped to 5 and reported as 5. The next call clamps to the same 5, so it is silent, and 2.4
    // rounds to 2.
    slider->setValue(99);
    slider->setValue(7);  // already at the top: no report
    slider->setValue(2.4f);
    EXPECT_EQ(heard, (std::vector<float>{1, 2, 1, 5, 2}));
    // The fill's right anchor follows the value as a fraction of the range: 2 / 5 = 0.4.
    EXPECT_FLOAT_EQ(fill.anchorMax.x, 0.4f);

    slider->wholeNumbers = false;
    slider->maxValue = 1;
    slider->setValue(0.5f);
    ui.setSelected(slider);
    key(SDLK_RIGHT);
    frame();
    // Without whole numbers a key moves a tenth of the range, here 0.5 + 0.1.
    EXPECT_NEAR(slider->value(), 0.6f, 1e-5f);  // a tenth of the range
    ui.setPointer(at(100 + 150, 110));          // press three quarters along
    ui.pointerButton(true);
    // The track starts at 100 and is 200 wide, so 150 along it is 0.75. Pressing sets the value at
    // once, without a frame.
    EXPECT_NEAR(slider->value(), 0.75f, 1e-5f);
    // The button is still held, so the slider keeps following the pointer outside its track: 500 /
    // 200 is clamped to 1.
    ui.setPointer(at(100 + 500, 110));  // dragging past the end holds at the maximum
    EXPECT_FLOAT_EQ(slider->value(), 1.0f);
    ui.pointerButton(false);
}

TEST_F(Interaction, ScrollViewKeepsTheFocusedChildVisible) {
    UIRect& view = widget("view", {0, 0}, {200, 100});
    auto* scroll = view.gameObject().addComponent<ScrollView>();
    // Eight rows of 50 make 400, four times the height of the view, so at most two whole rows show
    // at once.
    UIRect& content = widget("content", {0, 0}, {200, 400}, &view.gameObject());
    scroll->content = &content;
    std::vector<std::unique_ptr<Probe>> keep;
    std::vector<Button*> rows;
    for (int i = 0; i < 8; ++i)
        rows.push_back(
            probe(keep, widget("row" + std::to_string(i), {0, i * 50.0f}, {200, 50}, &content.gameObject()))
                .button);
    ui.setSelected(rows[0]);
    for (int i = 0; i < 4; ++i) key(SDLK_DOWN);
    frame();
    ASSERT_EQ(ui.selected(), rows[4]);
    // Row 4 spans 200..250 of the content; the view shows 100, so the content moved up by 150.
    EXPECT_FLOAT_EQ(scroll->contentOffset().y, 150);
    key(SDLK_UP);
    key(SDLK_UP);
    key(SDLK_UP);
    frame();
    EXPECT_EQ(ui.selected(), rows[1]);
    // Row 1 spans 50..100. Moving up, the view scrolls just until the row's top edge shows, so the
    // offset is 50, not the 0 that would put the row at the bottom.
    EXPECT_FLOAT_EQ(scroll->contentOffset().y, 50);
    // The end is the content height less the view height, 400 - 100 = 300. The position reads back
    // as 1, not the 2 that was set.
    scroll->setNormalizedPosition({0, 2});  // clamped to the end
    EXPECT_FLOAT_EQ(scroll->contentOffset().y, 300);
    EXPECT_EQ(scroll->normalizedPosition(), glm::vec2(0, 1));
}

}  // namespace
}  // namespace hm::ui
