/*
 * Switches a level between play, the escape menu and the item list. Opening either one saves the
 * manager's state in OldState and sets a menu state; closing goes through restoreState, which puts
 * the old state back a frame later. Refresh rebuilds the item boxes from the current character's
 * list, and markChosen shows the selection and scrolls to it. The input is handled in update,
 * which leaves the escape menu's own keys to ESCMenu.
 */
#include "game/menus/pause/ui_handle.h"

#include <algorithm>

#include "engine/anim/animator.h"
#include "engine/core/game_object.h"
#include "engine/core/log.h"
#include "engine/core/world.h"
#include "engine/ui/canvas.h"
#include "game/level/item_system.h"
#include "game/level/level_character.h"
#include "game/menus/common/ui_input.h"
#include "game/menus/pause/esc_menu.h"
#include "game/player/character_ui.h"

namespace game {

HM_REGISTER(UIHandle, "UIHandle")

void UIHandle::reflect(hm::TypeBuilder<UIHandle>& t) {
    t.field("EscapeMenu", &UIHandle::EscapeMenu);
    t.field("Item", &UIHandle::Item);
    t.field("ItemContent", &UIHandle::ItemContent);
    t.field("ItemBoxTemplate", &UIHandle::ItemBoxTemplate);
    t.field("ChooseIndex", &UIHandle::ChooseIndex);
    t.field("MinY", &UIHandle::MinY);
    t.field("MaxY", &UIHandle::MaxY);
    t.field("MoveContent", &UIHandle::MoveContent);
    t.field("LineBoxCount", &UIHandle::LineBoxCount);
    t.field("Monster3JumpFace", &UIHandle::Monster3JumpFace);
    t.field("IsManCharacter", &UIHandle::IsManCharacter);
    t.field("IsChanging", &UIHandle::IsChanging);
    t.method("Refresh", &UIHandle::Refresh);
    t.method("RefreshAllPlayerItem", &UIHandle::RefreshAllPlayerItem);
    t.method("ShowMonster3JumpFace", &UIHandle::ShowMonster3JumpFace);
}

// Gives the text for the log line in openEscapeMenu; a value outside the enum gives a question
// mark.
std::string UIHandle::stateName(GameManager::State state) {
    using S = GameManager::State;
    switch (state) {
        case S::GameWorld:
            return "GameWorld";
        case S::GameDie:
            return "GameDie";
        case S::ItemMenu:
            return "ItemMenu";
        case S::QTE:
            return "QTE";
        case S::EscapeMenu:
            return "EscapeMenu";
        case S::ChangingScene:
            return "ChangingScene";
        case S::IntoScene:
            return "IntoScene";
        case S::intoDie:
            return "intoDie";
    }
    return "?";
}

void UIHandle::start() {
    if (Item) Item->setActive(false);
    // The template is only copied from, so it stays hidden and Refresh activates each copy.
    if (ItemBoxTemplate) ItemBoxTemplate->setActive(false);
    Refresh();
}

void UIHandle::update() {
    GameManager* manager = GameManager::The();
    // During the frame of waiting in restoreLater the state is still that of the closed menu, so
    // input is ignored until it is restored.
    if (!manager || restoring_ || UIInput::consumed()) return;
    using S = GameManager::State;
    ESCMenu* menu = EscapeMenu.get();
    bool menuShown = menu && menu->gameObject().activeSelf();
    if (manager->aState == S::ItemMenu) {
        itemListStep();
        return;
    }
    // ESCMenu reads its own keys while shown, and a dying or dead player can open neither menu.
    if (menuShown || manager->aState == S::GameDie || manager->aState == S::intoDie) return;
    // Escape opens its menu from the other states too, such as QTE, while the item list opens from
    // GameWorld only.
    if (UIInput::GetEscapeKeyDown() && menu) {
        UIInput::Consume();
        openEscapeMenu(*manager);
    } else if (UIInput::GetItemKeyDown() && Item && manager->aState == S::GameWorld) {
        UIInput::Consume();
        OldState = manager->aState;
        manager->aState = S::ItemMenu;
        // The boxes are rebuilt before the list is shown, so it opens with the items held now.
        Refresh();
        Item->setActive(true);
    }
}

void UIHandle::openEscapeMenu(GameManager& manager) {
    // Must be saved before aState is overwritten, as it is the only record of where to return.
    OldState = manager.aState;
    hm::log::info(stateName(OldState));
    manager.aState = GameManager::State::EscapeMenu;
    if (hm::GameObject* canvas = manager.StartCanvas.get()) {
        // Stopped here and set back to 1 by ESCMenu::onDisable.
        if (auto* animator = canvas->getComponent<hm::anim::Animator>()) animator->speed = 0;
    }
    EscapeMenu->gameObject().setActive(true);
}

void UIHandle::itemListStep() {
    int count = static_cast<int>(ItemBoxz.size());
    if (UIInput::GetItemKeyDown() || UIInput::GetEscapeKeyDown()) {
        UIInput::Consume();
        if (Item) Item->setActive(false);
        restoreState();
        return;
    }
    int before = ChooseIndex;
    if (UIInput::GetUpKeyDown()) ChooseIndex -= 1;
    if (UIInput::GetDonwKeyDown()) ChooseIndex += 1;
    // With three boxes the choice stays between 0 and 2; with none it stays at 0.
    ChooseIndex = std::clamp(ChooseIndex, 0, std::max(count - 1, 0));
    if (ChooseIndex != before) {
        // The key counts as used only if the choice moved; a press against either end of the list
        // is left unconsumed.
        UIInput::Consume();
        markChosen();
    }
}

void UIHandle::restoreState() {
    // A second request during the wait is dropped, so only one routine at a time writes the state
    // back.
    if (restoring_) return;
    restoring_ = true;
    startRoutine(restoreLater());
}

hm::Routine UIHandle::restoreLater() {
    // A frame later: the key that closed the menu does not also act in the level.
    co_await hm::nextFrame();
    restoring_ = false;
    if (GameManager* manager = GameManager::The()) manager->aState = OldState;
}

void UIHandle::Refresh() {
    const std::vector<std::string>& items = IsManCharacter ? ItemSystem::ManPlayerHasItemz : ItemSystem::WomanPlayerHasItemz;
    // The shared list is set to this character's items before the item data is refreshed and the
    // boxes are built.
    ItemSystem::PlayerHasItemz = items;
    ItemSystem::DatabaseSetDataz();
    for (auto& box : ItemBoxz) {
        // A box may already be gone, so each handle is tested before its object is destroyed.
        if (hm::GameObject* old = box.get()) world().destroy(old);
    }
    ItemBoxz.clear();
    hm::GameObject* content = ItemContent.get();
    hm::GameObject* original = ItemBoxTemplate.get();
    if (!content || !original) return;
    for (const std::string& id : items) {
        hm::GameObject* box = world().instantiate(*original, content);
        if (!box) continue;
        box->setName("Item-" + id);
        box->setActive(true);
        auto found = ItemSystem::Dataz.find(id);
        // The children are recognised by name and component: the picture must be called Icon and
        // the text Name, or the copy keeps what the template had.
        for (hm::GameObject* child : box->children()) {
            if (auto* icon = child->getComponent<hm::ui::UIImage>(); icon && child->name() == "Icon") {
                icon->sprite = found != ItemSystem::Dataz.end() ? found->second.Image : nullptr;
            }
            if (auto* label = child->getComponent<hm::ui::UIText>(); label && child->name() == "Name") {
                // An item without data still gets a box, labelled with its id and with no picture.
                label->text = found != ItemSystem::Dataz.end() ? found->second.Name : id;
            }
        }
        ItemBoxz.emplace_back(box);
    }
    // The new list may be shorter: a choice of 4 becomes 2 when three boxes are left.
    ChooseIndex = std::clamp(ChooseIndex, 0, std::max(static_cast<int>(ItemBoxz.size()) - 1, 0));
    markChosen();
}

void UIHandle::markChosen() {
    for (size_t i = 0; i < ItemBoxz.size(); ++i) {
        hm::GameObject* box = ItemBoxz[i].get();
        if (!box) continue;
        for (hm::GameObject* child : box->children()) {
            if (child->name() == "Select") child->setActive(static_cast<int>(i) == ChooseIndex);
        }
    }
    // Keep the chosen box in view: the list moves by MoveContent until the box is between MinY and MaxY.
    hm::GameObject* content = ItemContent.get();
    auto* rect = content ? content->getComponent<hm::ui::UIRect>() : nullptr;
    if (!rect || ChooseIndex < 0 || static_cast<size_t>(ChooseIndex) >= ItemBoxz.size() || !ItemBoxz[ChooseIndex])
        return;
    auto* boxRect = ItemBoxz[ChooseIndex]->getComponent<hm::ui::UIRect>();
    // A step of zero or less could not bring the box into view, so the list is left where it is.
    if (!boxRect || MoveContent <= 0) return;
    // With limits -100 and 100, a step of 50 and a box at -220, y goes through -170 and -120 to
    // -70 and stops. If the step is larger than the space between the limits, the list can jump
    // back and forth over it, and the guard ends that.
    for (int guard = 0; guard < 1000; ++guard) {
        float y = boxRect->anchoredPosition.y + rect->anchoredPosition.y;
        if (y < MinY) {
            rect->anchoredPosition.y += MoveContent;
        } else if (y > MaxY) {
            rect->anchoredPosition.y -= MoveContent;
        } else {
            break;
        }
    }
}

void UIHandle::RefreshAllPlayerItem() {
    // Entries whose player, display or CharacterUI is missing are skipped, and the rest redraw
    // their keys.
    for (const auto& entry : PlayerLists::players) {
        LevelCharacter* player = entry.get();
        hm::GameObject* display = player ? player->UI.get() : nullptr;
        if (auto* ui = display ? display->getComponent<CharacterUI>() : nullptr) ui->refreshKeys();
    }
}

void UIHandle::ShowMonster3JumpFace() {
    if (hm::GameObject* face = Monster3JumpFace.get()) face->setActive(true);
}

}  // namespace game
