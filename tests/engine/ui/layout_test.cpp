/*
 * Checks the numbers behind UI layout and drawing: canvas scaling, anchored rectangles, layout
 * groups, and the quads that images and text produce. Rectangles are x, y, width, height with y
 * growing upwards, so a top edge is y plus height. Layout groups are rebuilt explicitly before
 * their children are measured. The drawing tests mostly build into a pass of their own, which lets
 * them compare single vertices.
 */
#include "engine/ui/layout_group.h"

#include "engine/ui/graphics.h"
#include "tests/engine/ui/ui_fixture.h"

namespace hm::ui {
namespace {

using Layout = test::UIWorld;

// The ratios are blended as powers, not averaged: with match 0.5, ratios of 2 and 1 give sqrt(2 *
// 1) = 1.414, where a plain mean would give 1.5. Match 0 uses width alone and match 1 height
// alone.
TEST_F(Layout, ScalerBlendsWidthAndHeightRatios) {
    struct Case {
        glm::ivec2 screen;
        float match;
        float scale;
    } cases[] = {
        {{1920, 1080}, 0, 1.5f},
        {{1280, 800}, 0, 1.0f},
        {{1280, 800}, 1, 800 / 720.0f},
        {{2560, 720}, 0.5f, std::sqrt(2.0f)},  // twice as wide, same height: geometric middle
        {{640, 360}, 1, 0.5f},
    };
    for (const Case& c : cases) {
        canvas->matchWidthOrHeight = c.match;
        EXPECT_NEAR(canvas->scaleFor(c.screen), c.scale, 1e-4f) << c.screen.x << "x" << c.screen.y;
    }
    canvas->scaleMode = ScaleMode::ConstantPixelSize;
    canvas->scaleFactor = 2;
    // With a constant pixel size the reference resolution plays no part: the canvas is the screen
    // divided by the factor, 1280 / 2 by 720 / 2.
    EXPECT_EQ(canvas->sizeFor({1280, 720}), glm::vec2(640, 360));
}

TEST_F(Layout, AnchorsPivotAndSizeDeltaPlaceRectangles) {
    GameObject& panel = world.createObject("panel", &canvas->gameObject());
    auto* p = panel.addComponent<UIRect>();
    p->anchorMin = {0, 0};
    p->anchorMax = {1, 0.5f};  // bottom half, inset 10 on every side
    // sizeDelta is added to the span between the anchors: 1280 - 20 by 360 - 20. The default pivot
    // centres the result, leaving 10 on each side.
    p->sizeDelta = {-20, -20};
    p->anchoredPosition = {0, 0};
    EXPECT_EQ(p->rect(), glm::vec4(10, 10, 1260, 340));
    GameObject& child = world.createObject("child", &panel);
    auto* c = child.addComponent<UIRect>();
    c->anchorMin = c->anchorMax = {1, 1};  // pinned to the panel's top-right
    c->pivot = {1, 1};
    c->sizeDelta = {100, 50};
    c->anchoredPosition = {-5, -5};
    // The panel's top-right corner is at 1270, 350. The child's own top-right pivot sits 5 in from
    // it, and its size extends left and down from there.
    EXPECT_EQ(c->rect(), glm::vec4(1270 - 5 - 100, 350 - 5 - 50, 100, 50));
    c->anchorMin = {0, 1};
    // The anchors now span the parent's width, so sizeDelta.x has to become 300 - 1260 = -960.
    // They still meet vertically, so there it is plainly 50.
    c->setSize({300, 50});  // spans 1260 of the parent: sizeDelta makes up the rest
    EXPECT_EQ(c->size(), glm::vec2(300, 50));
}

TEST_F(Layout, FlowGroupWrapsAndReportsRowsImmediately) {
    auto& flow = widget<FlowLayoutGroup>("flow", {0, 0}, {100, 0});
    flow.spacing = {10, 5};
    // Left, right, top, bottom: the checks below find 5 before the first child, 2 above the first
    // row and 3 under the last.
    flow.padding = {5, 5, 2, 3};
    flow.fitHeight = true;
    float widths[] = {40, 40, 30, 90, 200, 10};
    std::vector<GameObject*> kids;
    for (float w : widths)
        kids.push_back(
            &widget("w" + std::to_string(kids.size()), {0, 0}, {w, 20}, &flow.gameObject()).gameObject());
    flow.rebuild();
    // Inner width 90: 40+10+40 fits; 30 wraps; 90 cannot join 30; 200 gets a row of its own.
    EXPECT_EQ(flow.rowIndices(), (std::vector<int>{0, 0, 1, 2, 3, 4}));
    EXPECT_EQ(flow.rowOf(*kids[3]), 2);
    EXPECT_EQ(flow.rowCount(), 5);
    glm::vec4 top = flow.getComponent<UIRect>()->rect();
    // Top padding, five rows of 20, four gaps of 5 and bottom padding: 125. The height was created
    // as 0, so it comes entirely from fitHeight.
    EXPECT_FLOAT_EQ(top.w, 2 + 5 * 20 + 4 * 5 + 3);
    glm::vec4 second = kids[1]->getComponent<UIRect>()->rect();
    EXPECT_FLOAT_EQ(second.x, 5 + 40 + 10);
    EXPECT_FLOAT_EQ(second.y + second.w, top.y + top.w - 2);  // first row starts below the top padding
    // A hidden child leaves the flow.
    kids[0]->setActive(false);
    flow.rebuild();
    // The list has one entry per child in the flow, so it shrinks to five and its indices no
    // longer match those of kids.
    EXPECT_EQ(flow.rowIndices(), (std::vector<int>{0, 0, 1, 2, 3}));  // 40 and 30 now share a row
    EXPECT_EQ(flow.rowOf(*kids[0]), -1);
}

TEST_F(Layout, VerticalGroupStacksWrappedTextAndGridFillsRows) {
    auto& list = widget<VerticalLayoutGroup>("list", {0, 0}, {64, 0});
    list.spacing = {0, 4};
    auto& line = widget<UIText>("line", {0, 0}, {10, 10}, &list.gameObject());
    line.text = "空湖的冬天很冷";  // 7 wide characters of 16 in 64: two lines of 20
    widget("box", {0, 0}, {30, 30}, &list.gameObject());
    list.rebuild();
    // The group sets the child's width to its own 64, replacing the 10 it was created with. Only
    // then does the text wrap, four characters and then three, which gives its height.
    EXPECT_EQ(line.getComponent<UIRect>()->size(), glm::vec2(64, 40));
    EXPECT_FLOAT_EQ(list.contentHeight(), 40 + 4 + 30);

    auto& grid = widget<GridLayoutGroup>("grid", {0, 200}, {250, 0});
    grid.cellSize = {50, 50};
    grid.spacing = {25, 10};
    std::vector<UIRect*> cells;
    for (int i = 0; i < 5; ++i)
        cells.push_back(&widget("c" + std::to_string(i), {0, 0}, {1, 1}, &grid.gameObject()));
    // Three columns need 3 * 50 + 2 * 25 = 200, and a fourth would need 275. Five cells therefore
    // take two rows, 50 + 10 + 50 = 110 high.
    grid.rebuild();  // three columns of 50 with 25 between fit in 250
    glm::vec4 g = grid.getComponent<UIRect>()->rect();
    EXPECT_FLOAT_EQ(cells[2]->rect().x, g.x + 150);
    EXPECT_FLOAT_EQ(cells[3]->rect().x, g.x);
    EXPECT_FLOAT_EQ(cells[3]->rect().y, g.y + g.w - 110);
    EXPECT_FLOAT_EQ(grid.contentHeight(), 110);
}

TEST_F(Layout, ImagesFillAndTextDrawsAlignedGlyphs) {
    auto& bar = widget<UIImage>("bar", {100, 100}, {200, 20});
    bar.fillMethod = FillMethod::Horizontal;
    bar.fillAmount = 0.25f;
    auto& dial = widget<UIImage>("dial", {400, 100}, {40, 40});
    dial.fillMethod = FillMethod::Radial360;
    dial.fillAmount = 0.25f;  // a quarter turn: two eighth-turn triangles
    auto& text = widget<UIText>("text", {0, 300}, {200, 100});
    text.text = "林安 ok";
    text.alignment = TextAnchor::MiddleRight;
    EXPECT_EQ(text.preferredSize(), glm::vec2(16 * 2 + 8 * 3, 20));
    frame();
    const auto* pass = device.pass("overlay");
    ASSERT_TRUE(pass);
    std::map<const void*, int> quads;
    // Owners holds one entry per quad, so counting a widget's address gives the number of quads it
    // drew.
    for (const void* o : pass->owners) ++quads[o];
    EXPECT_EQ(quads[&bar], 1);
    EXPECT_EQ(quads[&dial], 2);
    EXPECT_EQ(quads[&text], 4);  // the space draws nothing

    // Record geometry through a pass of our own to check the bar's cut and the text's alignment.
    render::DrawPass own;
    bar.build(own, glm::vec4(100, 600, 200, 20), 1, glm::vec4(1));
    // The first two vertices are the ends of one horizontal edge, so their distance is the filled
    // width, 200 * 0.25.
    EXPECT_FLOAT_EQ(own.vertices[1].position.x - own.vertices[0].position.x, 50);
    // Empty the pass first, or the bar's vertices would be counted in the text's bounds below.
    own.reset();
    text.build(own, glm::vec4(0, 320, 200, 100), 1, glm::vec4(1));
    float right = 0, top = 0;
    for (const auto& v : own.vertices)
        right = std::max(right, v.position.x), top = std::max(top, v.position.y);
    EXPECT_NEAR(right, 200 - 8 * 0.1f, 0.6f);               // the last glyph box ends near the right edge
    EXPECT_NEAR(top, 320 + 50 + 10 - 20 * 0.2f + 0, 1.0f);  // vertically centred line
}

TEST_F(Layout, TextRevealsGlyphsWithoutReflowAndTakesPerGlyphChanges) {
    auto& text = widget<UIText>("text", {0, 0}, {40, 100});
    text.text = "空湖\n的冬";  // two lines of two
    render::DrawPass all, some;
    text.build(all, glm::vec4(0, 0, 40, 100), 1, glm::vec4(1));
    text.maxVisibleCharacters = 3;
    text.glyphModifier = [](size_t glyph, glm::vec2& offset, glm::vec4& color) {
        // Glyph indices skip the line break, so 2 is the first character of the second line. With
        // four vertices to a quad, it starts at vertex 8.
        if (glyph == 2) offset.y = 5, color = {1, 0, 0, 1};
    };
    text.build(some, glm::vec4(0, 0, 40, 100), 1, glm::vec4(1, 1, 1, 0.5f));
    ASSERT_EQ(all.quadCount(), 4u);
    ASSERT_EQ(some.quadCount(), 3u);
    EXPECT_EQ(some.vertices[0].position, all.vertices[0].position);  // nothing moved by hiding the rest
    EXPECT_EQ(some.vertices[8].position, all.vertices[8].position + glm::vec3(0, 5, 0));
    EXPECT_EQ(some.vertices[8].color, glm::vec4(1, 0, 0, 0.5f));  // canvas-group alpha still applies
    // The count covers the whole text, including the glyph hidden by maxVisibleCharacters.
    EXPECT_EQ(text.glyphCount(), 4u);
}

TEST_F(Layout, ColourTagsColourTheirGlyphsAndLeaveTheLayout) {
    auto& text = widget<UIText>("text", {0, 0}, {400, 100});
    text.color = {0, 0, 1, 1};
    text.text = "a<color=#FF0000>紅<color=green>b</color>c</color>\nd<b>";
    // The first line is the wider: 8 + 16 + 8 + 8 = 40, against four narrow characters in the
    // second. Two lines of 20 give the height.
    EXPECT_EQ(text.preferredSize(), glm::vec2(8 + 16 + 8 + 8, 40)) << "tags take no room; unknown ones stay";
    render::DrawPass pass;
    text.build(pass, glm::vec4(0, 0, 400, 100), 1, glm::vec4(1));
    ASSERT_EQ(pass.quadCount(), 8u);  // a 紅 b c, then d < b >
    std::vector<glm::vec4> colours;
    for (size_t q = 0; q < pass.quadCount(); ++q) colours.push_back(pass.vertices[q * 4].color);
    glm::vec4 blue(0, 0, 1, 1), red(1, 0, 0, 1), green(0, 0.5f, 0, 1);
    // Tags nest: closing green returns to red for c, and closing red returns to the text's own
    // blue.
    EXPECT_EQ(colours, (std::vector<glm::vec4>{blue, red, green, red, blue, blue, blue, blue}));
    text.richText = false;
    // The first line now counts its tags too: 47 narrow characters of 8 and one wide one of 16.
    EXPECT_EQ(text.preferredSize().x, 47 * 8 + 16) << "shown as written";
}

}  // namespace
}  // namespace hm::ui
