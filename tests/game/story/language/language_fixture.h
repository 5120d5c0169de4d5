#pragma once
#include <gtest/gtest.h>

#include <filesystem>

#include "engine/assets/assets.h"
#include "engine/scene/scene_manager.h"
#include "game/persistence/settings/text_speed_setting.h"
#include "game/story/language/language_system.h"
#include "tests/support/recorder.h"
#include "tests/support/temp_pref_store.h"

namespace game::test {

// A fresh store, Traditional Chinese in use, and a world whose content is this folder's fixtures.
class LanguageWorld : public ::testing::Test {
  protected:
    LanguageWorld() : assets(std::filesystem::path(__FILE__).parent_path() / "fixtures") {
        w.world.addSystem<hm::SceneManager>(w.world, assets);
        LanguageSystem::use(41);
        TextSpeedSetting::reset();
    }
    ~LanguageWorld() override {
        LanguageSystem::use(41);
        TextSpeedSetting::reset();
    }

    hm::test::TempPrefStore store;
    hm::Assets assets;
    hm::test::ManualWorld w;
};

}  // namespace game::test
