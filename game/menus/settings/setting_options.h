#pragma once
#include <functional>
#include <glm/vec2.hpp>
#include <glm/vec4.hpp>
#include <string>
#include <vector>

#include "engine/core/handle.h"
#include "engine/core/type_registry.h"
#include "engine/ui/graphics.h"
#include "engine/window/window.h"

namespace game {

// One row of the options screen: a label, a value and two arrows that show while the row is selected.
// While selected, left and right (or a click on an arrow) change the value, Enter (or a click on the
// value) acts, and OnValueChange hears every change. Rows read the menu keys and the pointer; each
// change uses up the frame's menu input.
class UISettingOption : public hm::Behaviour {
  public:
    hm::Handle<hm::GameObject> LeftIcon, RightIcon;
    std::function<void()> OnValueChange;
    bool Selecting = false;
    glm::vec4 SelectingColor{0.96f, 0.78f, 0.42f, 1.0f};
    glm::vec4 NoSelectingColor{0.87f, 0.90f, 0.94f, 1.0f};
    hm::Handle<hm::ui::UIText> ValueText, LabelText;

    void update() override;
    // The value as the row shows it.
    virtual std::string valueText() const = 0;
    // Right (+1) or left (-1); false when the value cannot move that way.
    virtual bool step(int direction) = 0;
    // Enter on the row; true when that changed the value.
    virtual bool confirm() { return false; }
    void paint();

  protected:
    // The fields every kind of row shares, for the reflect of a row type T.
    template <class T>
    static void reflectOption(hm::TypeBuilder<T>& t) {
        t.field("LeftIcon", static_cast<hm::Handle<hm::GameObject> T::*>(&UISettingOption::LeftIcon));
        t.field("RightIcon", static_cast<hm::Handle<hm::GameObject> T::*>(&UISettingOption::RightIcon));
        t.field("Selecting", static_cast<bool T::*>(&UISettingOption::Selecting));
        t.field("SelectingColor", static_cast<glm::vec4 T::*>(&UISettingOption::SelectingColor));
        t.field("NoSelectingColor", static_cast<glm::vec4 T::*>(&UISettingOption::NoSelectingColor));
        t.field("ValueText", static_cast<hm::Handle<hm::ui::UIText> T::*>(&UISettingOption::ValueText));
        t.field("LabelText", static_cast<hm::Handle<hm::ui::UIText> T::*>(&UISettingOption::LabelText));
    }
    void changed();
};

class UISettingBoolOption : public UISettingOption {
    HM_TYPE(UISettingBoolOption)
    static void reflect(hm::TypeBuilder<UISettingBoolOption>& t);

    bool IsOpen = false;
    std::string valueText() const override;
    bool step(int direction) override;
    bool confirm() override { return step(IsOpen ? -1 : +1); }
};

// Numbers from aRange.x to aRange.y every Interval, both ends included.
class UISettingFloatOption : public UISettingOption {
    HM_TYPE(UISettingFloatOption)
    static void reflect(hm::TypeBuilder<UISettingFloatOption>& t);

    glm::vec2 aRange{0.0f, 100.0f};
    float Interval = 5;
    std::vector<float> Valuez;
    int Index = 0;
    // How the value reads: "{0}" is the number, "{0}%" a percent.
    std::string format = "{0}";

    void start() override;
    // The values, made from the range and the interval (once).
    const std::vector<float>& values();
    float Value();
    // The first value at least v (within a hair of float error); unchanged when none is.
    void SetByNear(float v);
    std::string valueText() const override;
    bool step(int direction) override;

    // The values of a range: whole steps counted from the start, so none is lost or repeated by float
    // error; an interval of 0 or less gives the start alone.
    static std::vector<float> makeValues(glm::vec2 range, float interval);
};

// One of a list of named choices (the language row).
class UISettingChoiceOption : public UISettingOption {
    HM_TYPE(UISettingChoiceOption)
    static void reflect(hm::TypeBuilder<UISettingChoiceOption>& t);

    std::vector<std::string> Labelz;
    int Index = 0;
    std::string valueText() const override;
    bool step(int direction) override;
};

// A row that only acts: Enter or a click fires OnKeyDown.
class UISettingResetOption : public UISettingOption {
    HM_TYPE(UISettingResetOption)
    static void reflect(hm::TypeBuilder<UISettingResetOption>& t);

    std::function<void()> OnKeyDown;
    std::string shown;
    std::string valueText() const override { return shown; }
    bool step(int) override { return false; }
    bool confirm() override;
};

// Screen modes: 854 x 480 first, then every mode of the display that is about 16:9, in its order.
class UISettingResolutionOption : public UISettingOption {
    HM_TYPE(UISettingResolutionOption)
    static void reflect(hm::TypeBuilder<UISettingResolutionOption>& t);

    std::vector<hm::ScreenMode> Valuez;
    int Index = 0;

    void buildValues(const std::vector<hm::ScreenMode>& displayModes);
    hm::ScreenMode resolution() const;
    // Selects the first mode equal in all three numbers; false (selection unchanged) when none is.
    bool trySet(const hm::ScreenMode& wanted);
    std::string valueText() const override;
    bool step(int direction) override;
};

}  // namespace game
