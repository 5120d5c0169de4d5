#include <gtest/gtest.h>

#include <algorithm>

#include "engine/input/input_script.h"
#include "engine/render/null_device.h"
#include "engine/render/render_system.h"
#include "engine/ui/graphics.h"
#include "engine/ui/ui_system.h"
#include "game/menus/slots/main_menu_continue.h"
#include "game/menus/slots/save_block.h"
#include "tests/game/menus/menu_fixture.h"

namespace game::test {
namespace {

// The slot menus scene drawn headless: two slots saved by levels first, then the player's keys from an
// input script, frame by frame, down to the continued level.
class SaveSlotsPlaythrough : public MenuWorld {
  protected:
    void SetUp() override {
        MenuWorld::SetUp();
        render = &hm::render::installNull(w.world);
        hm::ui::install(w.world);
    }
    // Whether the last frame drew this interface component.
    bool drawn(const hm::Component* component) const {
        const auto& device = static_cast<const hm::render::NullDevice&>(render->device());
        for (const auto& pass : device.passes()) {
            if (std::find(pass.owners.begin(), pass.owners.end(), component) != pass.owners.end())
                return true;
        }
        return false;
    }

    hm::render::RenderSystem* render = nullptr;
};

TEST_F(SaveSlotsPlaythrough, TilesShowTheSavedSlotsAndContinueLoadsTheChosenOne) {
    hm::render::Image amber = solidImage(8, 4, {245, 192, 100, 255});
    saveSlot(0, "gate", 1, "east-wing-visited", &amber);
    saveSlot(1, "render-proof", 2, "boiler-room-visited");  // its picture never got written

    ASSERT_NE(scenes->load("MainMenu"), nullptr);
    input->play(
        hm::input::parseInputScript("2 tap return\n"  // title: 開始
                                    "6 tap down\n"
                                    "10 tap return\n"  // 單人存檔
                                    "20 tap right\n"
                                    "24 tap left\n"
                                    "30 tap return\n",  // continue slot 0
                                    "menu-keys"));
    step(16);
    auto* grid = find<MainMenu_Continue>("ContinueArea");
    ASSERT_TRUE(grid->isActiveAndEnabled());
    SaveBlock& saved = *grid->SaveBlockz[0];
    SaveBlock& noPicture = *grid->SaveBlockz[1];
    SaveBlock& empty = *grid->SaveBlockz[2];
    EXPECT_EQ(saved.SaveBlockNumberText->text, "儲存格1");
    EXPECT_EQ(saved.ChapterText->text, "序章　大門");
    EXPECT_EQ(noPicture.SaveBlockNumberText->text, "儲存格2");
    EXPECT_EQ(noPicture.ChapterText->text, "第一章　東翼");
    EXPECT_EQ(empty.SaveBlockNumberText->text, "儲存格3");
    EXPECT_EQ(empty.ChapterText->text, "無");

    // The saved picture, whole, centred, and on screen; the others show none.
    const hm::ui::UIImage& picture = *saved.ScreenImage;
    ASSERT_TRUE(picture.enabled());
    ASSERT_NE(picture.sprite, nullptr);
    EXPECT_EQ(picture.sprite->rect, glm::vec4(0, 0, 8, 4));
    EXPECT_EQ(picture.sprite->pivot, glm::vec2(4, 2));
    EXPECT_EQ(picture.sprite->texture->image.at(7, 3), glm::u8vec4(245, 192, 100, 255));
    EXPECT_TRUE(drawn(&picture));
    EXPECT_TRUE(drawn(saved.ChapterText.get()));
    EXPECT_FALSE(noPicture.ScreenImage->enabled());
    EXPECT_FALSE(drawn(noPicture.ScreenImage.get()));
    EXPECT_FALSE(drawn(empty.ScreenImage.get()));

    step(18);  // the turn to black has begun, and the level waits for it
    EXPECT_EQ(grid->Index, 0);
    EXPECT_EQ(activeScene(), "MainMenu");
    EXPECT_GT(find<hm::ui::UIImage>("TurnBlack")->color.a, 0.0f);

    DataCenter::GlobalDataBoolTable.add("left-over", true);
    step(40);
    EXPECT_EQ(activeScene(), "gate");
    EXPECT_EQ(GameManagerState::NowSaveBlockIndex, 0);
    EXPECT_EQ(DataCenter::GlobalDataBoolTable.size(), 1u);
    EXPECT_NE(DataCenter::GlobalDataBoolTable.find("east-wing-visited"), nullptr);
}

}  // namespace
}  // namespace game::test
