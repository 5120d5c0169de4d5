/*
 * Moves a current index through a list of items and sends the chosen item's message. update takes
 * the pointer first and the keys after it; both go through select or step, which accept only
 * usable items, and activation goes through current().
 */
#include "game/menus/common/menu_list.h"

#include "engine/core/game_object.h"
#include "engine/core/log.h"
#include "engine/core/messages.h"
#include "game/menus/common/menu_pointer.h"
#include "game/menus/common/ui_input.h"

namespace game {

HM_REGISTER(MenuItem, "MenuItem")
HM_REGISTER(MenuList, "MenuList")

void MenuItem::reflect(hm::TypeBuilder<MenuItem>& t) {
    t.field("target", &MenuItem::target);
    t.field("method", &MenuItem::method);
    t.field("argument", &MenuItem::argument);
    t.field("number", &MenuItem::number);
    t.field("highlight", &MenuItem::highlight);
    t.field("label", &MenuItem::label);
    t.field("selectedColor", &MenuItem::selectedColor);
    t.field("normalColor", &MenuItem::normalColor);
    t.field("interactable", &MenuItem::interactable);
}

void MenuItem::activate() {
    hm::GameObject* object = target.get();
    if (!object || method.empty()) {
        hm::log::error("<color=red>選項[" + name() + "]沒有設定要做的事</color>");
        return;
    }
    // The text wins over the number: argument "a" with number 2 sends "a", an empty argument with
    // number 0 sends 0, and with number -1 the message carries no value.
    if (!argument.empty()) {
        hm::sendMessage(*object, method, std::any(argument), true);
    } else if (number >= 0) {
        hm::sendMessage(*object, method, std::any(number), true);
    } else {
        hm::sendMessage(*object, method, {}, true);
    }
}

void MenuItem::show(bool current) {
    if (hm::GameObject* frame = highlight.get()) frame->setActive(current);
    if (hm::ui::UIText* text = label.get()) text->color = current ? selectedColor : normalColor;
}

void MenuList::reflect(hm::TypeBuilder<MenuList>& t) {
    t.field("items", &MenuList::items);
    t.field("index", &MenuList::index);
    t.field("horizontal", &MenuList::horizontal);
    t.field("startIndex", &MenuList::startIndex);
    t.method("select", &MenuList::select);
}

bool MenuList::usable(int i) const {
    // The negative test must come before the cast, which would turn -1 into a huge index.
    if (i < 0 || static_cast<size_t>(i) >= items.size()) return false;
    const MenuItem* item = items[static_cast<size_t>(i)].get();
    return item && item->interactable && item->gameObject().activeInHierarchy();
}

MenuItem* MenuList::current() const {
    return usable(index) ? items[static_cast<size_t>(index)].get() : nullptr;
}

void MenuList::onEnable() {
    if (startIndex >= 0) index = startIndex;
    // A current choice that is hidden moves to the first one shown.
    if (!usable(index)) step(+1);
    paint();
}

void MenuList::select(int i) {
    // Leaving early on the same index keeps a mouse moving within one item from calling onMove
    // again.
    if (!usable(i) || i == index) return;
    index = i;
    paint();
    if (onMove) onMove(index);
}

void MenuList::step(int direction) {
    // Skips unusable items: with item 1 of three hidden, a step of +1 from 0 passes 1 and selects
    // 2. Another step finds nothing, and the index stays at 2.
    for (int i = index + direction; i >= 0 && static_cast<size_t>(i) < items.size(); i += direction) {
        if (usable(i)) {
            select(i);
            return;
        }
    }
    if (!usable(index)) {
        // Nothing usable on that side: the nearest usable one from the start.
        for (int i = 0; static_cast<size_t>(i) < items.size(); ++i) {
            if (usable(i)) {
                index = i;
                break;
            }
        }
    }
}

void MenuList::paint() {
    for (size_t i = 0; i < items.size(); ++i) {
        if (MenuItem* item = items[i].get()) item->show(static_cast<int>(i) == index);
    }
}

void MenuList::update() {
    if (blocked && blocked()) return;
    std::vector<hm::Handle<hm::GameObject>> targets;
    targets.reserve(items.size());
    // An empty item still gets an entry, so that a position in targets is the same position in
    // items.
    for (const auto& item : items) targets.emplace_back(item ? &item->gameObject() : nullptr);
    if (auto pointed = MenuPointer::pointed(targets); pointed && usable(*pointed)) {
        select(*pointed);
        if (MenuPointer::clicked()) {
            // Used up before activating, so a menu opened by the choice does not take the same
            // click as its own.
            UIInput::Consume();
            if (MenuItem* item = current()) item->activate();
            return;
        }
    }
    // If both directions go down in one frame, back wins.
    bool back = horizontal ? UIInput::GetLeftKeyDown() : UIInput::GetUpKeyDown();
    bool forward = horizontal ? UIInput::GetRightKeyDown() : UIInput::GetDonwKeyDown();
    if (back || forward) {
        UIInput::Consume();
        step(back ? -1 : +1);
    } else if (UIInput::GetEnterKeyDown()) {
        UIInput::Consume();
        if (MenuItem* item = current()) item->activate();
    }
}

}  // namespace game
