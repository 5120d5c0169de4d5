/*
 * Checks how a reference string becomes a sprite, either a whole picture or "sheet#name" for one
 * rectangle of a sheet. The tests write their pictures and JSON into a TempAssets, call loadSprite
 * on them and compare the pivot, scale and texture that come back. Bad input is expected to give a
 * usable placeholder or a default value plus a log line, so those tests start a LogCapture before
 * loading.
 */
#include "engine/render/sprite.h"

#include <gtest/gtest.h>

#include "tests/engine/render/render_fixture.h"

namespace hm::render {
namespace {

using test::LogCapture;
using test::TempAssets;

TEST(Sprite, SheetCutsNamedSpritesWithPixelPivots) {
    TempAssets t;
    t.writePicture("chars.png", 64, 32, {0, 0, 255, 255}, {255, 0, 0, 255});
    t.write("chars.sheet.json", R"({"image": "chars.png", "pixelsPerUnit": 16, "sprites": [
        {"name": "left", "rect": [0, 0, 32, 32], "pivot": [16, 0]},
        {"name": "right", "rect": [32, 0, 32, 32]}]})");
    auto left = loadSprite(t.assets(), "chars.sheet.json#left");
    auto right = loadSprite(t.assets(), "chars.sheet.json#right");
    ASSERT_FALSE(left->placeholder);
    EXPECT_EQ(left->texture, right->texture);  // one picture, one texture
    // Red is the corner colour, so this also pins down that image row 0 is the top one.
    EXPECT_EQ(left->texture->image.at(0, 0), glm::u8vec4(255, 0, 0, 255));
    EXPECT_EQ(left->pivot, glm::vec2(16, 0));
    EXPECT_EQ(right->pivot, glm::vec2(16, 16));  // centre by default
    // 32 pixels at 16 pixels a unit make 2 units each way.
    EXPECT_EQ(left->sizeInUnits(), glm::vec2(2, 2));
    // The order is left, top, right, bottom: pixels 32..64 of 64 give 0.5..1 across, and the full
    // height gives 0..1.
    EXPECT_EQ(right->uvRect(), glm::vec4(0.5f, 0, 1, 1));
}

TEST(Sprite, PlainPictureIsOneSpriteNamedAfterItsFile) {
    TempAssets t;
    t.writePicture("bg/night.png", 8, 4, {1, 2, 3, 255}, {1, 2, 3, 255});
    auto s = loadSprite(t.assets(), "bg/night.png");
    EXPECT_EQ(s->name, "night");
    EXPECT_EQ(s->rect, glm::vec4(0, 0, 8, 4));
    EXPECT_EQ(s->pivot, glm::vec2(4, 2));
}

TEST(Sprite, BadPicturesAndNamesGiveALoggedMagentaStandIn) {
    TempAssets t;
    t.write("broken.png", "not a picture at all");
    t.writePicture("ok.png", 4, 4, {9, 9, 9, 255}, {9, 9, 9, 255});
    t.write("ok.sheet.json", R"({"image": "ok.png", "sprites": [{"name": "a", "rect": [0, 0, 4, 4]}]})");
    t.write("garbage.sheet.json", "{ nope");
    struct Case {
        const char* reference;
        const char* logged;
    } cases[] = {
        {"missing.png", "missing.png"},     {"broken.png", "broken.png"},
        {"ok.sheet.json#nobody", "nobody"}, {"garbage.sheet.json#a", "garbage.sheet.json"},
        {"../outside.png", "outside.png"},
    };
    for (const Case& c : cases) {
        // A new capture for each case, so a line logged by an earlier one cannot satisfy the
        // check.
        LogCapture log;
        auto s = loadSprite(t.assets(), c.reference);
        ASSERT_TRUE(s) << c.reference;
        EXPECT_TRUE(s->placeholder) << c.reference;
        EXPECT_EQ(s->texture->image.at(0, 0), glm::u8vec4(255, 0, 255, 255)) << c.reference;
        EXPECT_TRUE(log.contains(c.logged)) << c.reference;
    }
}

TEST(Sprite, EntriesOfTheWrongKindAreLoggedAndTheRestOfTheSheetLoads) {
    TempAssets t;
    t.writePicture("ok.png", 4, 4, {9, 9, 9, 255}, {9, 9, 9, 255});
    t.write("odd.sheet.json", R"({"image": "ok.png", "pixelsPerUnit": "many", "sprites": [
        {"name": [0], "rect": [0, 0, 4, 4]}, 7, {"name": "b", "rect": [0, 0, 4, 4]}]})");
    t.write("list.sheet.json", R"({"image": "ok.png", "sprites": {"name": "c"}})");
    LogCapture log;
    // "b" stands after both bad entries, so finding it shows that the reader skips them and
    // carries on.
    auto b = loadSprite(t.assets(), "odd.sheet.json#b");
    EXPECT_FALSE(b->placeholder);
    // "many" is no number, so the scale falls back to 32.
    EXPECT_EQ(b->pixelsPerUnit, 32.0f);
    EXPECT_TRUE(log.contains("without a name or rectangle"));
    EXPECT_TRUE(loadSprite(t.assets(), "list.sheet.json#c")->placeholder);
}

}  // namespace
}  // namespace hm::render
