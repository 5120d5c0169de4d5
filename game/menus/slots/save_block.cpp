/*
 * Fills one tile of the save grid from stored data. ini() translates the tile's position into a
 * storage slot, then shows either the saved chapter with its picture or the text for an empty
 * slot. It needs the grid it belongs to, because the play mode held there decides which slot is
 * read.
 */
#include "game/menus/slots/save_block.h"

#include "engine/core/game_object.h"
#include "engine/core/log.h"
#include "game/level/game_flow.h"
#include "game/menus/slots/main_menu_continue.h"
#include "game/story/language/language_system.h"
#include "game/story/language/text_database.h"
#include "game/persistence/saving/SaveSystem.h"

namespace game {

HM_REGISTER(SaveBlock, "SaveBlock")

void SaveBlock::reflect(hm::TypeBuilder<SaveBlock>& t) {
    t.field("Index", &SaveBlock::Index);
    t.field("mainMenu_Continue", &SaveBlock::mainMenu_Continue);
    t.field("SaveBlockNumberText", &SaveBlock::SaveBlockNumberText);
    t.field("ChapterText", &SaveBlock::ChapterText);
    t.field("ScreenImage", &SaveBlock::ScreenImage);
    t.field("SelectBox", &SaveBlock::SelectBox);
}

// Returns null when no picture loads or when a side is zero or negative, so callers must be ready
// to show nothing.
std::shared_ptr<const hm::render::Sprite> screenshotSprite(int slot) {
    auto picture = SaveSystem(slot).LoadScreenImage();
    if (!picture || picture->width <= 0 || picture->height <= 0) return nullptr;
    hm::render::Image image;
    image.width = picture->width;
    image.height = picture->height;
    image.pixels = std::move(picture->rgba);
    auto sprite = std::make_shared<hm::render::Sprite>();
    sprite->name = "screen-" + std::to_string(slot);
    // Shown smaller than it was taken: linear filtering keeps the shrunken picture readable.
    sprite->texture = std::make_shared<const hm::render::Texture>(std::move(image), true);
    // Only the pixel buffer was moved out above, so width and height are still readable here. A
    // 1920 by 1080 picture gets its pivot at 960, 540.
    sprite->rect = {0.0f, 0.0f, static_cast<float>(picture->width), static_cast<float>(picture->height)};
    sprite->pivot = {picture->width / 2.0f, picture->height / 2.0f};
    return sprite;
}

void SaveBlock::ini() {
    if (!mainMenu_Continue) {
        hm::log::error("<color=red>儲存格[" + name() + "]沒有設定存檔選單</color>");
        return;
    }
    // The label below uses Index and not this slot: Index 0 reads as 1 whichever slot the mode
    // maps it to.
    int slot = GameFlow::getRealIndex(mainMenu_Continue->mode, Index);
    auto texts = LanguageSystem::GetNowLanguageTextDatabase();
    if (SaveBlockNumberText) SaveBlockNumberText->text = texts->SaveBlockText + std::to_string(Index + 1);
    if (SelectBox) SelectBox->setActive(false);

    SaveSystem save(slot);
    if (save.IsExit()) {
        if (ChapterText) ChapterText->text = texts->chapterName(save.LoadChapter());
        if (ScreenImage) {
            ScreenImage->setEnabled(true);
            ScreenImage->sprite = screenshotSprite(slot);
            // A saved slot without its picture shows none rather than a stale one.
            if (!ScreenImage->sprite) ScreenImage->setEnabled(false);
        }
    } else {
        if (ChapterText) ChapterText->text = texts->SaveBlockNoneText;
        if (ScreenImage) ScreenImage->setEnabled(false);
    }
}

}  // namespace game
