/*
 * Covers the rules that fit the picture, the interface and the cursor to a screen, mostly as plain
 * functions with worked numbers and without a world. The last two tests run the canvas importer
 * and scaler in a world, once with the shared defaults asset and once with content that lacks it.
 * There, both components sit on the same object as the canvas, and their effect is read from the
 * canvas after one frame.
 */
#include <gtest/gtest.h>

#include "game/menus/settings/canvas_defaults.h"
#include "game/menus/settings/cursor.h"
#include "game/menus/settings/screen_fitting.h"
#include "game/menus/settings/ui_fitting.h"
#include "tests/game/menus/menu_fixture.h"

namespace game::test {
namespace {

TEST(ScreenFitting, ADeveloperResolutionIsTwoWholeNumbersOfAListedMode) {
    const std::vector<hm::ScreenMode> listed = {{1280, 720, 60}, {1920, 1080, 60}};
    hm::test::LogCapture log;
    struct Case {
        const char* typed;
        bool taken;
    } cases[] = {{"1280,720", true}, {"1920,1080", true}, {"1280, 720", false}, {"1280x720", false},
                 {"1280,720,60", false}, {"-1280,720", false}, {"1366,768", false}, {"", false},
                 {"99999999999,1", false}, {"0,0", false}};
    // The text must match exactly: a space, another separator, a third number or a sign is
    // refused, and a number too large for an int is refused rather than wrapped. "1366,768" is
    // well formed but not listed, so it gets a message of its own.
    for (const Case& c : cases) EXPECT_EQ(parseDeveloperResolution(c.typed, listed).has_value(), c.taken) << c.typed;
    EXPECT_TRUE(log.contains("螢幕不支援解析度1366x768"));
    EXPECT_TRUE(log.contains("解析度格式錯誤"));
}

TEST(ScreenFitting, PixelCameraReferenceAndInterfaceScaleRules) {
    // A screen that holds the reference in both directions keeps it. At 1024 x 768 the width is
    // too small, and the whole screen size is taken, not the smaller value of each side, which
    // would give 1024 x 720.
    EXPECT_EQ(SetResolutionWell::referenceFor({1280, 720}, {1920, 1080}), glm::vec2(1280, 720));
    EXPECT_EQ(SetResolutionWell::referenceFor({1280, 720}, {1024, 768}), glm::vec2(1024, 768));
    // 1080 / 720 is 1.5. With the flag set the factor becomes a whole number, here 1, and 480 /
    // 720, about 0.67, is raised to 1.
    EXPECT_FLOAT_EQ(ScaleGoodUI::factorFor(1, 720, false, 1080), 1.5f);
    EXPECT_FLOAT_EQ(ScaleGoodUI::factorFor(1, 720, true, 1080), 1.0f);
    EXPECT_FLOAT_EQ(ScaleGoodUI::factorFor(1, 720, true, 480), 1.0f) << "at least 1";
    EXPECT_FLOAT_EQ(ScalerFit::matchFor({1920, 1080}, 16.0f / 9.0f), 1.0f);
    // 1366 / 768 is about 1.7786 against 1.7778, a difference below 0.001. 1280 / 800 is 1.6, too
    // far off, and gives 0.
    EXPECT_FLOAT_EQ(ScalerFit::matchFor({1366, 768}, 16.0f / 9.0f), 1.0f) << "within 0.01 counts as 16:9";
    EXPECT_FLOAT_EQ(ScalerFit::matchFor({1280, 800}, 16.0f / 9.0f), 0.0f);
    // Content that fits is not enlarged. Wider content shrinks by available over needed width: 640
    // / 1000 is 0.64, while 640 / 100000 would be 0.0064 and stops at 0.1.
    EXPECT_FLOAT_EQ(MaxWidthHeight::fittingScale(1000, 1280), 1.0f);
    EXPECT_FLOAT_EQ(MaxWidthHeight::fittingScale(1000, 640), 0.64f);
    EXPECT_FLOAT_EQ(MaxWidthHeight::fittingScale(100000, 640), 0.1f) << "never below a tenth";
    EXPECT_EQ(CursorLogic::frameAt(0.25f, 4), 2u);
    // The frames start over after the last: with 0.1 seconds a frame, 0.25 falls in frame 2 and
    // 0.45 in frame 4, which wraps to 0 of 4.
    EXPECT_EQ(CursorLogic::frameAt(0.45f, 4), 0u);
}

TEST(CanvasDefaults, MatchModesAndAMissingAssetKeepTheBuiltInDefaults) {
    GlobalDataBox box;
    box.referenceResolution = {1280, 720};
    box.match = 0.5f;
    EXPECT_FLOAT_EQ(OneCanvasScaler::matchFor(box, {1024, 768}), 0.5f);
    box.screenMatchMode = 1;  // expand: the whole reference stays on screen
    // Expand follows the side with the smaller ratio. 1024 / 1280 is 0.8 and 768 / 720 about 1.07,
    // so width decides and the match is 0. At 1920 x 800 the ratios are 1.5 and about 1.11, so
    // height decides and the match is 1. Shrink takes the larger ratio instead.
    EXPECT_FLOAT_EQ(OneCanvasScaler::matchFor(box, {1024, 768}), 0.0f);
    EXPECT_FLOAT_EQ(OneCanvasScaler::matchFor(box, {1920, 800}), 1.0f);
    box.screenMatchMode = 2;  // shrink: the screen is filled
    EXPECT_FLOAT_EQ(OneCanvasScaler::matchFor(box, {1024, 768}), 1.0f);

    hm::test::LogCapture log;
    // Values out of range do not make the load fail: each falls back to its default. The
    // resolution is replaced as a pair, so the valid 5 is not kept beside the bad 0.
    auto bad = GlobalDataBox::fromJson("box", R"({"match": 3, "screenMatchMode": 9, "referenceResolution": [0, 5]})");
    EXPECT_FLOAT_EQ(bad->match, 0.0f);
    EXPECT_EQ(bad->screenMatchMode, 0);
    EXPECT_EQ(bad->referenceResolution, glm::vec2(800, 600));
    EXPECT_TRUE(log.contains("box: referenceResolution"));
}

class CanvasDefaultsScene : public MenuWorld {};

TEST_F(CanvasDefaultsScene, TheImporterSaysWhetherTheAssetIsThereAndTheScalerWorksEitherWay) {
    hm::test::LogCapture log;
    hm::ui::Canvas* canvas = nullptr;
    {
        // The construction scope closes before the first step, so the object has all its
        // components before a frame runs.
        hm::World::Construction construction(w.world);
        auto& object = w.world.createObject("Interface");
        canvas = object.addComponent<hm::ui::Canvas>();
        object.addComponent<DataImporter>();
        object.addComponent<OneCanvasScaler>();
    }
    step();
    EXPECT_TRUE(log.contains("Interface 載入GlobalDataBox成功"));
    EXPECT_EQ(canvas->referenceResolution, glm::vec2(1280, 720));
    EXPECT_FLOAT_EQ(canvas->matchWidthOrHeight, 0.5f);
}

// Content without the canvas defaults asset.
class NoCanvasDefaults : public MenuWorld {
  protected:
    // Two parents up from this source file is the menus test folder, whose fixtures folder serves
    // as the content. The path comes from __FILE__, so the sources must still be there when the
    // test runs.
    NoCanvasDefaults() : MenuWorld(std::filesystem::path(__FILE__).parent_path().parent_path() / "fixtures") {}
};

TEST_F(NoCanvasDefaults, TheImporterReportsTheMissingAssetAndTheScalerKeepsTheBuiltInDefaults) {
    hm::test::LogCapture log;
    hm::ui::Canvas* canvas = nullptr;
    {
        hm::World::Construction construction(w.world);
        auto& object = w.world.createObject("Interface");
        canvas = object.addComponent<hm::ui::Canvas>();
        // A value nobody would choose, so that the 800 x 600 checked below must have been written
        // by the scaler and cannot be what the canvas started with.
        canvas->referenceResolution = {1, 1};
        object.addComponent<DataImporter>();
        object.addComponent<OneCanvasScaler>();
    }
    step();
    EXPECT_TRUE(log.contains("Interface 載入GlobalDataBox失敗"));
    EXPECT_EQ(canvas->referenceResolution, glm::vec2(800, 600));
}

}  // namespace
}  // namespace game::test
