#pragma once
#include <vector>

#include "engine/core/handle.h"
#include "engine/core/type_registry.h"
#include "engine/ui/graphics.h"
#include "game/level/game_manager_state.h"
#include "game/menus/common/menu_input_gate.h"

namespace game {

class MainMenuHandle;
class SaveBlock;

// The slot grid: continues a saved slot, or starts a new game on one (asking before it overwrites).
class MainMenu_Continue : public hm::Behaviour {
    HM_TYPE(MainMenu_Continue)
    static void reflect(hm::TypeBuilder<MainMenu_Continue>& t);

    enum class Type { StartNewGame = 0, Continue = 1 };
    enum class BackDoing { goBackScene = 0, goBackStart = 1 };

    hm::Handle<MainMenuHandle> aMainMenuHandle;
    Type aType = Type::Continue;
    BackDoing backDoing = BackDoing::goBackStart;
    hm::Handle<hm::GameObject> CheckOverridePanel;
    int Index = 0;
    int LineCount = 3;
    GameManagerState::Mode mode = GameManagerState::Mode::onePlayer;
    std::vector<hm::Handle<SaveBlock>> SaveBlockz;
    hm::Handle<hm::ui::UIText> CoverSaveText, chooseSelectDataText, backText;

    // Shows the grid (filling it again when it appears).
    void show();
    void onEnable() override;
    void update() override;

  private:
    void shown();
    // Whether the keys or the mouse did something this frame.
    bool moveOrChoose();
    bool pointAtTiles();
    void choose();
    void startNewGame();
    void back();
    void setHighlight(bool on);
    bool confirming() const;
    int realSlot() const;
    MenuInputGate input_;
};

}  // namespace game
