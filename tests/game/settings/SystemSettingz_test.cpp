/*
 * Covers the player's stored settings: reading them with defaults, saving them, and fitting the
 * stored resolution to the display at hand. The settings are shared static state loaded from a
 * preference store, so every test runs on a temporary store and resets them around itself. A reset
 * drops the values in memory, and the next get reads the store again.
 */
#include "game/persistence/settings/SystemSettingz.h"

#include <gtest/gtest.h>

#include "game/persistence/saving/f.h"
#include "tests/support/recorder.h"
#include "tests/support/temp_pref_store.h"

namespace game {
namespace {

class SystemSettingzTest : public ::testing::Test {
  protected:
    void SetUp() override { SystemSettingz::reset(); }
    // The store member is destroyed after TearDown, so this reset still runs with the temporary
    // store in place.
    void TearDown() override { SystemSettingz::reset(); }
    hm::test::TempPrefStore store;
};

// A window has 1366 x 698 to live in here: 768 less a 40-pixel panel less a 30-pixel title bar.
// That rules out 1280 x 720 and leaves 1024 x 576.
hm::DisplayInfo laptop1366() {
    hm::DisplayInfo d;
    d.size = {1366, 768};
    d.usable = {1366, 728};
    d.decoration = {0, 30};
    d.refreshRate = 60;
    d.modes = {{1024, 576, 60}, {1280, 720, 60}, {1366, 768, 60}};
    return d;
}

TEST_F(SystemSettingzTest, MissingKeysGiveWindowedHalfVolumeAndTheDefaultResolution) {
    const auto& values = SystemSettingz::get();
    EXPECT_FALSE(values.FullScreen);
    // Tells a player who never chose from one who chose a window, as FullScreen is false for both.
    EXPECT_FALSE(values.fullScreenChosen);
    EXPECT_FLOAT_EQ(values.Volume, 0.5f);
    EXPECT_EQ(values.resolution, (hm::ScreenMode{1366, 768, 60}));
}

TEST_F(SystemSettingzTest, SavedValuesAreReadBackAfterAReset) {
    auto& values = SystemSettingz::get();
    values.FullScreen = true;
    values.Volume = 0.25f;
    values.resolution = {1920, 1080, 144};
    SystemSettingz::Save();
    EXPECT_EQ(store->getInt("SystemSettingz.FullScreen"), 1);
    SystemSettingz::reset();
    const auto& reread = SystemSettingz::get();
    EXPECT_TRUE(reread.FullScreen);
    EXPECT_TRUE(reread.fullScreenChosen);
    EXPECT_FLOAT_EQ(reread.Volume, 0.25f);
    EXPECT_EQ(reread.resolution, (hm::ScreenMode{1920, 1080, 144}));
}

TEST_F(SystemSettingzTest, FullScreenIsOnlyTheStoredValueOne) {
    f::SaveInt("SystemSettingz.FullScreen", 2);
    EXPECT_FALSE(SystemSettingz::get().FullScreen);
}

// The player's big monitor is gone: the window falls back with a line in the log, and the resolution
// stays stored through later saves, for the day the monitor returns.
TEST_F(SystemSettingzTest, AStoredResolutionThatNoLongerFitsFallsBackAndStaysStored) {
    f::SaveInt("SystemSettingz.resolution.width", 1920);
    f::SaveInt("SystemSettingz.resolution.height", 1080);
    f::SaveInt("SystemSettingz.resolution.refreshRate", 144);
    hm::test::LogCapture log;
    WindowFit fit = SystemSettingz::fitToDisplay(laptop1366(), SystemSettingz::get().resolution, false);
    EXPECT_EQ(fit.mode, (hm::ScreenMode{1024, 576, 60}));
    EXPECT_TRUE(log.contains("1920x1080 does not fit this display (1366x768, usable 1366x728); using 1024x576 "
                             "windowed, the stored resolution is kept"));

    // The fitted size came back as a return value, so saving another setting must not write 1024 x
    // 576 over the stored one.
    SystemSettingz::get().Volume = 0.7f;
    SystemSettingz::Save();
    EXPECT_EQ(store->getInt("SystemSettingz.resolution.width"), 1920);
    EXPECT_EQ(store->getInt("SystemSettingz.resolution.height"), 1080);
    EXPECT_EQ(store->getInt("SystemSettingz.resolution.refreshRate"), 144);
}

TEST_F(SystemSettingzTest, AResolutionThatFitsSaysNothing) {
    hm::test::LogCapture log;
    WindowFit fit = SystemSettingz::fitToDisplay(laptop1366(), {1024, 576, 60}, std::nullopt);
    EXPECT_FALSE(fit.fellBack);
    EXPECT_FALSE(log.contains("does not fit"));
}

}  // namespace
}  // namespace game
