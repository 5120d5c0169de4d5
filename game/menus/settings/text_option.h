#pragma once
#include "engine/ui/text_field.h"
#include "game/menus/settings/setting_options.h"

namespace game {

// A row whose value the player types: Enter on the row (or a click on the field) edits it in place,
// and the field's own Enter or Escape ends that. Its text takes the row's colours.
class UISettingTextOption : public UISettingOption {
    HM_TYPE(UISettingTextOption)
    static void reflect(hm::TypeBuilder<UISettingTextOption>& t);

    hm::Handle<hm::ui::TextField> Field;

    void update() override;
    std::string valueText() const override { return {}; }
    bool step(int) override { return false; }
    bool confirm() override;
};

}  // namespace game
