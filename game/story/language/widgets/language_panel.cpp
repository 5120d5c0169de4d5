/*
 * Checks the selection on each update and gives a lost focus back to the remembered control, but
 * only while that control is active and enabled, so a hidden or disabled one never receives it.
 */
#include "game/story/language/widgets/language_panel.h"

#include "engine/core/world.h"
#include "engine/ui/ui_system.h"

namespace game {

HM_REGISTER(LanguagePanel, "LanguagePanel")

void LanguagePanel::reflect(hm::TypeBuilder<LanguagePanel>&) {}

void LanguagePanel::update() {
    auto* ui = world().system<hm::ui::UISystem>();
    if (!ui) return;
    hm::ui::Selectable* selected = ui->selected();
    if (!selected) {
        if (hm::ui::Selectable* last = last_.get(); last && last->isActiveAndEnabled()) ui->setSelected(last);
        return;
    }
    last_ = hm::Handle<hm::ui::Selectable>(selected);
}

}  // namespace game
