#pragma once
#include <string>
#include <vector>

#include "engine/core/handle.h"
#include "engine/core/type_registry.h"
#include "game/level/game_manager.h"

namespace game {

class ESCMenu;

// The interface of a level played with the player controller: opens the escape menu with Escape (not
// while a player is dying or dead), and keeps the item list: the item key shows the items the
// character carries, up and down choose one (the list scrolls to keep it in view), the item key or
// Escape closes it.
class UIHandle : public hm::Behaviour {
    HM_TYPE(UIHandle)
    static void reflect(hm::TypeBuilder<UIHandle>& t);

    hm::Handle<ESCMenu> EscapeMenu;
    GameManager::State OldState = GameManager::State::GameWorld;
    hm::Handle<hm::GameObject> Item, ItemContent, ItemBoxTemplate;
    std::vector<hm::Handle<hm::GameObject>> ItemBoxz;
    int ChooseIndex = 0;
    float MinY = 0;
    float MaxY = 100;
    float MoveContent = 10;
    int LineBoxCount = 7;
    hm::Handle<hm::GameObject> Monster3JumpFace;
    bool IsManCharacter = true;
    bool IsChanging = false;

    void start() override;
    void update() override;
    void Refresh();
    void RefreshAllPlayerItem();
    void ShowMonster3JumpFace();
    // The level's state back as it was before the escape menu, one frame from now.
    void restoreState();
    static std::string stateName(GameManager::State state);

  private:
    void openEscapeMenu(GameManager& manager);
    void itemListStep();
    void markChosen();
    hm::Routine restoreLater();
    bool restoring_ = false;
};

}  // namespace game
