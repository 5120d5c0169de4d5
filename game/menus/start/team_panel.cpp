/*
 * Keeps one chapter of the credits on view and turns menu input into chapter changes or scrolling.
 * onEnable and update both go through setCH, which resets all tabs and views before picking one,
 * so at most one is selected. setCH also leaves the chosen view in scrollRect, and that is the
 * view update scrolls.
 */
#include "game/menus/start/team_panel.h"

#include "engine/core/game_object.h"
#include "engine/input/input.h"
#include "game/menus/common/menu_pointer.h"
#include "game/menus/common/ui_input.h"

namespace game {

HM_REGISTER(TeamPanel, "TeamPanel")

void TeamPanel::reflect(hm::TypeBuilder<TeamPanel>& t) {
    t.field("scrollRect", &TeamPanel::scrollRect);
    t.field("CHList", &TeamPanel::CHList);
    t.field("CHScrollView", &TeamPanel::CHScrollView);
    t.field("noneTextColor", &TeamPanel::noneTextColor);
    t.field("seletedTextColor", &TeamPanel::seletedTextColor);
    t.method("setCH", &TeamPanel::setCH);
}

void TeamPanel::onEnable() {
    setCH(1);
}

void TeamPanel::setCH(int ch) {
    for (auto& tab : CHList) {
        if (tab) tab->color = noneTextColor;
    }
    for (auto& view : CHScrollView) {
        if (view) view->gameObject().setActive(false);
    }
    // Out of range, 0 included, ends here: no tab is coloured, the views stay hidden, and shown
    // keeps the last valid chapter.
    if (ch < 1 || static_cast<size_t>(ch) > CHList.size()) return;
    shown = ch;
    if (hm::ui::UIText* tab = CHList[static_cast<size_t>(ch - 1)].get()) tab->color = seletedTextColor;
    if (static_cast<size_t>(ch) <= CHScrollView.size()) {
        if (hm::ui::ScrollView* view = CHScrollView[static_cast<size_t>(ch - 1)].get()) {
            view->gameObject().setActive(true);
            // Each selection puts the view back at {0, 0}, so an earlier scroll position is not
            // kept.
            view->setNormalizedPosition({0, 0});
            scrollRect = hm::Handle<hm::ui::ScrollView>(view);
        }
    }
}

void TeamPanel::update() {
    // Input taken elsewhere stops everything below, the wheel included.
    if (UIInput::consumed()) return;
    if (MenuPointer::clicked()) {
        for (size_t i = 0; i < CHList.size(); ++i) {
            if (CHList[i] && MenuPointer::over(CHList[i]->gameObject())) {
                UIInput::Consume();
                setCH(static_cast<int>(i) + 1);
                return;
            }
        }
    }
    // The chapters do not wrap round. shown counts from 1, so with three tabs left works from 2
    // and 3, right from 1 and 2.
    if (UIInput::GetLeftKeyDown() && shown > 1) {
        UIInput::Consume();
        setCH(shown - 1);
    } else if (UIInput::GetRightKeyDown() && static_cast<size_t>(shown) < CHList.size()) {
        UIInput::Consume();
        setCH(shown + 1);
    }
    // Read after the tab keys, so a chapter change and a scroll in one frame act on the new view.
    hm::ui::ScrollView* view = scrollRect.get();
    if (!view) return;
    float wheel = 0;
    if (const hm::input::Input* input = hm::input::Input::current()) wheel = input->mouseWheel();
    // A key press counts as one wheel step: up alone gives scrollBy {0, -48}, down {0, 48}, and
    // both together cancel out.
    if (UIInput::GetUpKeyDown()) wheel += 1;
    if (UIInput::GetDonwKeyDown()) wheel -= 1;
    if (wheel != 0) view->scrollBy({0, -wheel * kScrollStep});
}

}  // namespace game
