#include "game/persistence/settings/SystemSettingz.h"

#include <gtest/gtest.h>

#include "game/persistence/saving/f.h"
#include "tests/support/temp_pref_store.h"

namespace game {
namespace {

class SystemSettingzTest : public ::testing::Test {
  protected:
    void SetUp() override { SystemSettingz::reset(); }
    void TearDown() override { SystemSettingz::reset(); }
    hm::test::TempPrefStore store;
};

const std::vector<hm::ScreenMode> kWideDisplay = {{1280, 720, 60}, {1920, 1080, 60}};
const std::vector<hm::ScreenMode> kSmallDisplay = {{640, 480, 60}, {1024, 768, 60}};

TEST_F(SystemSettingzTest, MissingKeysGiveWindowedHalfVolumeAndTheDefaultResolution) {
    const auto& values = SystemSettingz::get(kWideDisplay);
    EXPECT_FALSE(values.FullScreen);
    EXPECT_FLOAT_EQ(values.Volume, 0.5f);
    EXPECT_EQ(values.resolution, (hm::ScreenMode{1366, 768, 60}));
}

TEST_F(SystemSettingzTest, SavedValuesAreReadBackAfterAReset) {
    auto& values = SystemSettingz::get(kWideDisplay);
    values.FullScreen = true;
    values.Volume = 0.25f;
    values.resolution = {1920, 1080, 144};
    SystemSettingz::Save();
    EXPECT_EQ(store->getInt("SystemSettingz.FullScreen"), 1);
    SystemSettingz::reset();
    const auto& reread = SystemSettingz::get(kWideDisplay);
    EXPECT_TRUE(reread.FullScreen);
    EXPECT_FLOAT_EQ(reread.Volume, 0.25f);
    EXPECT_EQ(reread.resolution, (hm::ScreenMode{1920, 1080, 144}));
}

TEST_F(SystemSettingzTest, ASmallDisplayStartsAt854x480WhateverWasStored) {
    f::SaveInt("SystemSettingz.resolution.width", 1920);
    f::SaveInt("SystemSettingz.resolution.height", 1080);
    EXPECT_EQ(SystemSettingz::get(kSmallDisplay).resolution, (hm::ScreenMode{854, 480, 59}));
    EXPECT_EQ(store->getInt("SystemSettingz.resolution.width"), 854);
}

TEST_F(SystemSettingzTest, FullScreenIsOnlyTheStoredValueOne) {
    f::SaveInt("SystemSettingz.FullScreen", 2);
    EXPECT_FALSE(SystemSettingz::get(kWideDisplay).FullScreen);
}

}  // namespace
}  // namespace game
