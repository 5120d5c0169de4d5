/*
 * Ties a settings row to an editable text field: each frame the field's text takes one of the
 * row's two colours, and confirming the row starts editing in place. With no field set, both steps
 * do nothing.
 */
#include "game/menus/settings/text_option.h"

namespace game {

HM_REGISTER(UISettingTextOption, "UISettingTextOption")

void UISettingTextOption::reflect(hm::TypeBuilder<UISettingTextOption>& t) {
    using T = UISettingTextOption;
    // Inherited members need the cast because &UISettingOption::LeftIcon is a pointer to a member
    // of the base, while the builder is for T.
    t.field("LeftIcon", static_cast<hm::Handle<hm::GameObject> T::*>(&UISettingOption::LeftIcon));
    t.field("RightIcon", static_cast<hm::Handle<hm::GameObject> T::*>(&UISettingOption::RightIcon));
    t.field("Selecting", static_cast<bool T::*>(&UISettingOption::Selecting));
    t.field("SelectingColor", static_cast<glm::vec4 T::*>(&UISettingOption::SelectingColor));
    t.field("NoSelectingColor", static_cast<glm::vec4 T::*>(&UISettingOption::NoSelectingColor));
    t.field("LabelText", static_cast<hm::Handle<hm::ui::UIText> T::*>(&UISettingOption::LabelText));
    t.field("Field", &T::Field);
}

void UISettingTextOption::update() {
    UISettingOption::update();
    hm::ui::TextField* field = Field.get();
    // The row keeps the selected colour while its field is being edited, even if Selecting has
    // gone false.
    if (hm::ui::UIText* shown = field ? field->textComponent.get() : nullptr)
        shown->color = Selecting || field->editing() ? SelectingColor : NoSelectingColor;
}

bool UISettingTextOption::confirm() {
    if (hm::ui::TextField* field = Field.get()) field->beginEdit();
    return false;
}

}  // namespace game
