#include <gtest/gtest.h>
#include <stdlib.h>

#include "game/menus/start/start_menu.h"
#include "game/story/avg_system.h"
#include "game/story/effect/qiv_effect_text_script.h"
#include "game/story/many_avg_manager.h"
#include "tests/game/menus/menu_fixture.h"

namespace game::test {
namespace {

class StoryLanguage : public MenuWorld {
  protected:
    void SetUp() override {
        MenuWorld::SetUp();
        ::setenv("LANGUAGE", "zh_TW", 1);
    }
    void TearDown() override {
        ::unsetenv("LANGUAGE");
        MenuWorld::TearDown();
    }
    // The first line the prologue's gate shows.
    std::string firstLine() {
        EXPECT_NE(scenes->load("prologue-gate"), nullptr);
        step(90);
        return ManyAvgManager::active()->GetBigAvg()->textScript().Script;
    }
};

TEST_F(StoryLanguage, TheLanguageChosenOnTheLanguagePageIsTheLanguageOfTheStory) {
    EXPECT_EQ(firstLine(), "湖面結了冰，一點聲音也沒有。");

    ASSERT_NE(scenes->load("menu"), nullptr);
    step(30);  // a first launch: the language page
    tap("down");
    step(30);
    tap("return");  // English
    step(30);
    EXPECT_EQ(LanguageSystem::NowLanguageIndex(), 10);
    EXPECT_EQ(firstLine(), "The lake has frozen over. Not a sound.");

    // A level reads the stored language again: the choice holds on the next start as well.
    LanguageSystem::use(41);
    EXPECT_EQ(firstLine(), "The lake has frozen over. Not a sound.");
}

}  // namespace
}  // namespace game::test
