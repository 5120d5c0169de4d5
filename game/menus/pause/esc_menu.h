#pragma once
#include <memory>
#include <vector>

#include "engine/core/handle.h"
#include "engine/core/type_registry.h"
#include "engine/render/sprite.h"
#include "engine/ui/graphics.h"

namespace game {

class UIHandle;

// The escape menu of the levels played with the player controller: resume, options (the settings
// screen), and a return to the save-slot title scene. While it shows, the sounds and the story runners
// are paused and the level manager holds game time in its EscapeMenu state.
class ESCMenu : public hm::Behaviour {
    HM_TYPE(ESCMenu)
    static void reflect(hm::TypeBuilder<ESCMenu>& t);

    enum Entry { Resume = 0, OpenOptions = 1, BackToTitle = 2 };

    int Index = 0;
    std::vector<std::shared_ptr<const hm::render::Sprite>> Menu;
    hm::Handle<hm::GameObject> MenuObject;
    hm::Handle<hm::GameObject> Options;
    hm::Handle<hm::ui::UIImage> MenuShower;
    // The words over the entries, where the mouse points and clicks.
    std::vector<hm::Handle<hm::GameObject>> MenuTargets;
    hm::Handle<UIHandle> aUIHandle;
    std::string titleScene = "MainMenu";

    void onEnable() override;
    void onDisable() override;
    void update() override;
    void BackToFirst();
    // Closes the menu; the level gets its state back a frame later.
    void close();

  private:
    void choose();
};

}  // namespace game
