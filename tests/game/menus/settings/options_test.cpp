/*
 * Drives the settings screen with simulated key and controller taps, then compares the text each
 * row shows with the value that reached the store. The fixture swaps in a fixed list of display
 * modes and resets the cached settings before loading the menu scene, then walks from the title
 * into the settings, so each test begins on row 0. Moving between rows relies on the screen's own
 * Index, which is also the position in its list of row objects. The last two tests build single
 * rows in a bare world and check how they make and match values.
 */
#include <gtest/gtest.h>

#include "engine/platform/command_line.h"
#include "game/menus/settings/options.h"
#include "game/menus/slots/main_menu_handle.h"
#include "game/persistence/settings/SystemSettingz.h"
#include "game/persistence/settings/text_speed_setting.h"
#include "tests/game/menus/menu_fixture.h"

namespace game::test {
namespace {

// Mixes aspect ratios on purpose. The resolution row keeps 1024x600 (about 1.71), 1280x720,
// 1366x768 and 1920x1080, but drops 800x600 (1.33) and 1280x800 (1.6), so its 16:9 match has some
// tolerance.
const std::vector<hm::ScreenMode> kDisplay = {
    {800, 600, 60}, {1024, 600, 60}, {1280, 720, 60}, {1280, 800, 60}, {1366, 768, 60}, {1920, 1080, 60}};

// The settings screen of the slot menus' title, row by row, by keys and by a controller.
class SettingsScreen : public MenuWorld {
  protected:
    void SetUp() override {
        MenuWorld::SetUp();
        SystemSettingz::reset();
        TextSpeedSetting::reset();
        // Set before the scene loads, so that the list is in place whenever the resolution row
        // gets built.
        Options::displayModes() = [] { return kDisplay; };
        ASSERT_NE(scenes->load("MainMenu"), nullptr);
        step(2);
        tap("down");
        tap("return");  // the title's settings
        options = find<Options>("Options");
        ASSERT_TRUE(options && options->isActiveAndEnabled());
    }
    void TearDown() override {
        // The hook is reached through a static function and outlives this fixture, so an empty
        // list replaces the test's modes.
        Options::displayModes() = [] { return std::vector<hm::ScreenMode>{}; };
        SystemSettingz::reset();
        TextSpeedSetting::reset();
        MenuWorld::TearDown();
    }
    // Moves to row `index` with the keys.
    void row(int index) {
        while (options->Index < index) tap("down");
        while (options->Index > index) tap("up");
    }
    // Reads the text the row displays, not the stored setting, so a test can tell a stale label
    // from a value that was not saved. The object must carry a UISettingOption.
    std::string value(const hm::Handle<hm::GameObject>& object) {
        return object->getComponent<UISettingOption>()->ValueText->text;
    }
    std::string valueOf(int index) { return value(options->UISettingOptionz[static_cast<size_t>(index)]); }

    Options* options = nullptr;
};

// Rows are visited in order, and each block checks the store and the label after one tap. The
// values left behind by the resolution and volume rows are read back at the end.
TEST_F(SettingsScreen, EveryRowChangesItsSettingAndStoresIt) {
    EXPECT_EQ(valueOf(0), "關");
    tap("right");  // full screen
    EXPECT_EQ(f::LoadInt("SystemSettingz.FullScreen"), 1);
    EXPECT_EQ(valueOf(0), "開");
    tap("left");
    EXPECT_EQ(f::LoadInt("SystemSettingz.FullScreen"), 0);

    row(1);  // resolution: 854 x 480 first, then the display's 16:9 modes
    auto& resolution = *options->ResolutionOption;
    // Five entries: the fixed 854x480, then the four modes of kDisplay that pass the aspect check,
    // in their listed order.
    ASSERT_EQ(resolution.Valuez.size(), 5u);
    EXPECT_EQ(resolution.Valuez[1], (hm::ScreenMode{1024, 600, 60}));
    EXPECT_EQ(valueOf(1), "1366x768(60fps)") << "the default resolution";
    // The default sits at entry 3, so one step left lands on entry 2, 1280x720. Width and height
    // are stored under separate keys.
    tap("left");
    EXPECT_EQ(f::LoadInt("SystemSettingz.resolution.width"), 1280);
    EXPECT_EQ(f::LoadInt("SystemSettingz.resolution.height"), 720);
    EXPECT_EQ(valueOf(1), "1280x720(60fps)");

    row(2);  // volume in fives
    EXPECT_EQ(valueOf(2), "50%");
    // One step takes 50 to 55. The row counts in percent while the store holds a fraction, hence
    // 0.55.
    tap("right");
    EXPECT_FLOAT_EQ(f::LoadFloat("SystemSettingz.Volume"), 0.55f);

    row(3);  // language: the menu's words follow at once
    tap("right");
    // Index 10 is English, as the labels read below confirm.
    EXPECT_EQ(LanguageSystem::NowLanguageIndex(), 10);
    EXPECT_EQ(f::LoadInt(LanguageSystem::kIndexKey), 10);
    step();
    EXPECT_EQ(valueOf(0), "Off");
    EXPECT_EQ(options->UISettingOptionz[3]->getComponent<UISettingOption>()->LabelText->text, "Language");

    row(4);  // text speed
    tap("right");
    // The store keeps a multiplier and the row shows it as a percentage: 1.25 is 125%.
    EXPECT_FLOAT_EQ(f::LoadFloat(TextSpeedSetting::kKey), 1.25f);
    EXPECT_EQ(valueOf(4), "125%");

    // A new start reads what was stored.
    SystemSettingz::reset();
    // The reset drops the values held in memory, so this get() can only find 0.55 in the store.
    EXPECT_FLOAT_EQ(SystemSettingz::get().Volume, 0.55f);
    EXPECT_EQ(SystemSettingz::get().resolution, (hm::ScreenMode{1280, 720, 60}));
}

TEST_F(SettingsScreen, ResetGivesFullScreenHalfVolumeAndTheLargestListedMode) {
    row(2);
    // Moves the volume off 50% first; otherwise the 50% expected after the reset would prove
    // nothing.
    tap("left");
    row(5);
    tap("return");
    EXPECT_EQ(f::LoadInt("SystemSettingz.FullScreen"), 1);
    EXPECT_FLOAT_EQ(f::LoadFloat("SystemSettingz.Volume"), 0.5f);
    // 1920x1080 is the last and largest mode in kDisplay, not the 1366x768 that the screen starts
    // with.
    EXPECT_EQ(f::LoadInt("SystemSettingz.resolution.width"), 1920);
    EXPECT_EQ(valueOf(1), "1920x1080(60fps)");
    EXPECT_EQ(valueOf(2), "50%");
}

TEST_F(SettingsScreen, AControllerWorksTheRowsAndEscapeReturnsToTheTitle) {
    tap("controller dpad down");
    tap("controller dpad down");
    EXPECT_EQ(options->Index, 2);
    tap("controller dpad right");
    EXPECT_FLOAT_EQ(f::LoadFloat("SystemSettingz.Volume"), 0.55f);
    tap("controller b");
    EXPECT_FALSE(options->gameObject().activeSelf());
    EXPECT_TRUE(findObject("Title")->activeSelf());
}

TEST_F(SettingsScreen, DeletingEverySaveIsOnlyOfferedToDevelopersAndAsksTwice) {
    EXPECT_FALSE(options->DeleteSavesOption->gameObject().activeSelf());
    // Eight taps are more than enough to pass the last row, so Index would go beyond 6 if the
    // hidden row could be selected.
    for (int i = 0; i < 8; ++i) tap("down");
    EXPECT_EQ(options->Index, 6) << "the hidden row cannot be reached: the cloud row above it is the last";

    saveSlot(3, "gate", 1, "a-save");
    // A volume other than the default 0.5, so that a deletion which also wiped the settings would
    // show.
    f::SaveFloat("SystemSettingz.Volume", 0.25f);
    options->DeleteSaves();
    EXPECT_TRUE(SaveSystem(3).IsExit()) << "the first press only asks";
    EXPECT_EQ(options->DeleteSavesOption->shown, "再按一次刪除所有存檔");
    options->DeleteSaves();
    EXPECT_FALSE(SaveSystem(3).IsExit());
    EXPECT_FLOAT_EQ(f::LoadFloat("SystemSettingz.Volume"), 0.25f) << "settings are not saves";
}

TEST(SettingRows, VolumeValuesAndTheNearestStoredValue) {
    auto values = UISettingFloatOption::makeValues({0, 100}, 5);
    // Both ends count: 0, 5, 10 and so on up to 100 makes 21 values.
    ASSERT_EQ(values.size(), 21u);
    EXPECT_EQ(values.back(), 100.0f);
    // Adding 0.1f ten times gives slightly more than 1, so a plain comparison with the end would
    // drop the eleventh value.
    EXPECT_EQ(UISettingFloatOption::makeValues({0, 1}, 0.1f).size(), 11u) << "the end is not lost to float error";
    hm::test::LogCapture log;
    // An interval of zero or less could never reach the end, so the row gets a single value and
    // the problem is logged.
    EXPECT_EQ(UISettingFloatOption::makeValues({0, 100}, 0).size(), 1u);
    EXPECT_EQ(UISettingFloatOption::makeValues({0, 100}, -5).size(), 1u);
    EXPECT_TRUE(log.contains("設定列的間隔必須大於0"));

    hm::test::ManualWorld w;
    hm::World::Construction construction(w.world);
    auto& row = *w.world.createObject("Volume").addComponent<UISettingFloatOption>();
    // The match is the first value not below the stored one, not the closest: 0.52 becomes 52 and
    // shows 55, although 50 is nearer. Exact values such as 0.5 stay where they are.
    struct Case {
        float stored, shown;
    } cases[] = {{0.52f, 55}, {0.55f, 55}, {0.5f, 50}, {0.0f, 0}, {1.0f, 100}};
    for (const Case& c : cases) {
        row.SetByNear(c.stored * 100);
        EXPECT_EQ(row.Value(), c.shown) << c.stored;
    }
    // The last case left the row on 100, which is therefore what it must still show.
    row.SetByNear(1000);
    EXPECT_EQ(row.Value(), 100) << "nothing at least that large: the row stays";
}

TEST(SettingRows, AResolutionTheRowDoesNotListLeavesItOnItsFirstEntry) {
    hm::test::ManualWorld w;
    hm::World::Construction construction(w.world);
    auto& row = *w.world.createObject("Resolution").addComponent<UISettingResolutionOption>();
    row.buildValues(kDisplay);
    // 1280x800 is in kDisplay but is filtered out when the values are built, so it cannot be
    // selected.
    EXPECT_FALSE(row.trySet({1280, 800, 60}));
    EXPECT_EQ(row.resolution(), (hm::ScreenMode{854, 480, 59}));
    EXPECT_TRUE(row.trySet({1366, 768, 60}));
    // A failed trySet leaves the selection alone: the row keeps the 60 Hz mode chosen just before.
    EXPECT_FALSE(row.trySet({1366, 768, 59})) << "all three numbers must match";
    EXPECT_EQ(row.resolution(), (hm::ScreenMode{1366, 768, 60}));
}

}  // namespace
}  // namespace game::test
