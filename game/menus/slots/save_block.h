#pragma once
#include <memory>

#include "engine/core/handle.h"
#include "engine/core/type_registry.h"
#include "engine/render/sprite.h"
#include "engine/ui/graphics.h"

namespace game {

class MainMenu_Continue;

// One slot tile: its number, the chapter saved in it and its screenshot.
class SaveBlock : public hm::Behaviour {
    HM_TYPE(SaveBlock)
    static void reflect(hm::TypeBuilder<SaveBlock>& t);

    int Index = 0;
    hm::Handle<MainMenu_Continue> mainMenu_Continue;
    hm::Handle<hm::ui::UIText> SaveBlockNumberText, ChapterText;
    hm::Handle<hm::ui::UIImage> ScreenImage;
    hm::Handle<hm::GameObject> SelectBox;

    // Reads the slot this tile shows in the grid's play mode.
    void ini();
};

// A slot's screenshot as a sprite of the picture's full size, pivot at its centre.
std::shared_ptr<const hm::render::Sprite> screenshotSprite(int slot);

}  // namespace game
