/*
 * Implements the rows of the settings screen. The base update turns a click or key on the selected
 * row into step() or confirm(), which each row type defines; when one returns true, changed()
 * repaints and calls OnValueChange. Index or IsOpen holds a row's state, and valueText() derives
 * the shown text from it at each paint. Setting that state from outside, as SetByNear and trySet
 * do, fires no callback.
 */
#include "game/menus/settings/setting_options.h"

#include <algorithm>
#include <charconv>
#include <cmath>

#include "engine/core/game_object.h"
#include "engine/core/log.h"
#include "game/menus/common/menu_pointer.h"
#include "game/menus/common/ui_input.h"
#include "game/persistence/settings/window_fit.h"
#include "game/story/language/language_system.h"
#include "game/story/language/text_database.h"

namespace game {

HM_REGISTER(UISettingBoolOption, "UISettingBoolOption")
HM_REGISTER(UISettingFloatOption, "UISettingFloatOption")
HM_REGISTER(UISettingChoiceOption, "UISettingChoiceOption")
HM_REGISTER(UISettingResetOption, "UISettingResetOption")
HM_REGISTER(UISettingResolutionOption, "UISettingResolutionOption")

namespace {

// Caps the list a small interval can produce: 0 to 100 by 0.001 would need about 100,000 values.
constexpr int kMaxValues = 10000;

// 55.00003 reads "55" and 2.5 reads "2.50". Text that does not fit the buffer gives an empty
// string.
std::string number(float v) {
    char text[32];
    // Whole numbers without a point; others with up to two decimals.
    auto [end, error] = std::abs(v - std::round(v)) < 1e-4f
                            ? std::to_chars(text, text + sizeof text, static_cast<long long>(std::llround(v)))
                            : std::to_chars(text, text + sizeof text, v, std::chars_format::fixed, 2);
    return error == std::errc() ? std::string(text, end) : std::string();
}

std::string formatted(std::string pattern, const std::string& value) {
    size_t at = pattern.find("{0}");
    // A pattern without "{0}" shows the bare value, so the number is not lost. Only the first
    // "{0}" is replaced: "{0}%" with 55 gives "55%".
    if (at == std::string::npos) return value;
    return pattern.replace(at, 3, value);
}

}  // namespace

void UISettingOption::changed() {
    paint();
    // An empty std::function throws when called, so a row without a listener is checked for here.
    if (OnValueChange) OnValueChange();
}

void UISettingOption::paint() {
    if (hm::GameObject* icon = LeftIcon.get()) icon->setActive(Selecting);
    if (hm::GameObject* icon = RightIcon.get()) icon->setActive(Selecting);
    if (hm::ui::UIText* label = LabelText.get()) label->color = Selecting ? SelectingColor : NoSelectingColor;
    if (hm::ui::UIText* value = ValueText.get()) {
        value->text = valueText();
        value->color = Selecting ? SelectingColor : NoSelectingColor;
    }
}

void UISettingOption::update() {
    if (Selecting && !UIInput::consumed()) {
        int direction = 0;
        bool confirmed = false;
        // A click is tried first and keys are read only if it hit nothing. An arrow wins over the
        // value text, so a click where they overlap steps and does not confirm.
        if (MenuPointer::clicked()) {
            if (LeftIcon && MenuPointer::over(*LeftIcon)) direction = -1;
            if (RightIcon && MenuPointer::over(*RightIcon)) direction = +1;
            if (!direction && ValueText && MenuPointer::over(ValueText->gameObject())) confirmed = true;
        }
        if (!direction && !confirmed) {
            if (UIInput::GetLeftKeyDown()) direction = -1;
            if (UIInput::GetRightKeyDown()) direction = +1;
            if (!direction && UIInput::GetEnterKeyDown()) confirmed = true;
        }
        if (direction || confirmed) {
            // Used up even when the step is refused at the end of a range, so the same press does
            // not go on to another reader.
            UIInput::Consume();
            if (direction ? step(direction) : confirm()) changed();
        }
    }
    // Repeated each frame because Options writes Selecting, Index and shown directly. It also
    // shows what a callback has just altered, such as the delete question.
    paint();
}

void UISettingBoolOption::reflect(hm::TypeBuilder<UISettingBoolOption>& t) {
    reflectOption(t);
    t.field("IsOpen", &UISettingBoolOption::IsOpen);
}

std::string UISettingBoolOption::valueText() const {
    // Fetched at each call, so the words follow a language change without the row being told.
    auto words = LanguageSystem::GetNowLanguageTextDatabase();
    return IsOpen ? words->Option_Open : words->Option_Close;
}

bool UISettingBoolOption::step(int direction) {
    // Sets and does not flip: right is on, left is off. It returns true even if the value was
    // already so, and OnValueChange then runs again; confirm() gets its flip by choosing the
    // direction.
    IsOpen = direction > 0;
    return true;
}

void UISettingFloatOption::reflect(hm::TypeBuilder<UISettingFloatOption>& t) {
    reflectOption(t);
    t.field("aRange", &UISettingFloatOption::aRange);
    t.field("Interval", &UISettingFloatOption::Interval);
    t.field("Index", &UISettingFloatOption::Index);
    t.field("format", &UISettingFloatOption::format);
}

std::vector<float> UISettingFloatOption::makeValues(glm::vec2 range, float interval) {
    std::vector<float> values;
    // Written as !(interval > 0) so that NaN is caught too. Each path through this method returns
    // at least one value, which the clamps to size() - 1 rely on.
    if (!(interval > 0) || !std::isfinite(interval) || !std::isfinite(range.x) || !std::isfinite(range.y)) {
        hm::log::error("<color=red>設定列的間隔必須大於0，只有起點一個值</color>");
        values.push_back(std::isfinite(range.x) ? range.x : 0.0f);
        return values;
    }
    // The end counts when float error leaves it a hair beyond the last whole step.
    double count = std::floor((static_cast<double>(range.y) - range.x) / interval + 1e-6);
    // A range whose end lies below its start gives the start alone.
    if (count < 0) count = 0;
    if (count >= kMaxValues) {
        hm::log::error("<color=red>設定列的值太多，只取前" + std::to_string(kMaxValues) + "個</color>");
        count = kMaxValues - 1;
    }
    // count is the last step's number, not the number of values, hence <=. Multiplying from the
    // start avoids the error that repeated adding would build up.
    for (int i = 0; i <= static_cast<int>(count); ++i) values.push_back(static_cast<float>(range.x + static_cast<double>(i) * interval));
    return values;
}

void UISettingFloatOption::start() {
    values();
}

const std::vector<float>& UISettingFloatOption::values() {
    // The list is kept once built, so later changes to aRange or Interval have no effect unless
    // Valuez is emptied.
    if (Valuez.empty()) Valuez = makeValues(aRange, Interval);
    Index = std::clamp(Index, 0, static_cast<int>(Valuez.size()) - 1);
    return Valuez;
}

float UISettingFloatOption::Value() {
    // values() runs before Index is read, so an Index out of range is clamped first.
    return values()[static_cast<size_t>(Index)];
}

void UISettingFloatOption::SetByNear(float v) {
    const auto& list = values();
    // 0.55 x 100 is a little over 55 in floats: a hair of the interval keeps it on 55.
    float hair = std::max(std::abs(Interval), 1e-3f) * 1e-3f;
    // Relies on the list rising. With steps of 5 the hair is 0.005: 55.000004 selects 55 and not
    // 60, 52 selects 55, and 101 on a 0 to 100 range changes nothing.
    for (size_t i = 0; i < list.size(); ++i) {
        if (list[i] >= v - hair) {
            Index = static_cast<int>(i);
            return;
        }
    }
}

std::string UISettingFloatOption::valueText() const {
    // This method is const and cannot build the list through values(), so a row painted before
    // that shows no text.
    if (Valuez.empty()) return {};
    return formatted(format, number(Valuez[static_cast<size_t>(std::clamp(Index, 0, static_cast<int>(Valuez.size()) - 1))]));
}

bool UISettingFloatOption::step(int direction) {
    int next = Index + direction;
    if (next < 0 || next >= static_cast<int>(values().size())) return false;
    Index = next;
    return true;
}

void UISettingChoiceOption::reflect(hm::TypeBuilder<UISettingChoiceOption>& t) {
    reflectOption(t);
    t.field("Labelz", &UISettingChoiceOption::Labelz);
    t.field("Index", &UISettingChoiceOption::Index);
}

std::string UISettingChoiceOption::valueText() const {
    if (Index < 0 || static_cast<size_t>(Index) >= Labelz.size()) return {};
    return Labelz[static_cast<size_t>(Index)];
}

bool UISettingChoiceOption::step(int direction) {
    int next = Index + direction;
    // There is no wrapping; a refused step returns false, so OnValueChange does not run.
    if (next < 0 || next >= static_cast<int>(Labelz.size())) return false;
    Index = next;
    return true;
}

void UISettingResetOption::reflect(hm::TypeBuilder<UISettingResetOption>& t) {
    reflectOption(t);
    t.field("shown", &UISettingResetOption::shown);
}

bool UISettingResetOption::confirm() {
    if (OnKeyDown) OnKeyDown();
    // Acting is not a change of value, so changed() is skipped; the paint at the end of update
    // still shows new text in the same frame.
    return false;
}

void UISettingResolutionOption::reflect(hm::TypeBuilder<UISettingResolutionOption>& t) {
    reflectOption(t);
    t.field("Index", &UISettingResolutionOption::Index);
}

void UISettingResolutionOption::buildValues(const std::vector<hm::ScreenMode>& displayModes) {
    // The fixed first entry means the list is never empty. Modes 1024 x 768, 1280 x 720 and 1920 x
    // 1080 give 854 x 480, 1280 x 720 and 1920 x 1080.
    Valuez = {hm::ScreenMode{854, 480, 59}};
    for (const hm::ScreenMode& mode : displayModes) {
        if (isSixteenByNine(mode.width, mode.height)) Valuez.push_back(mode);
    }
    // Keeps the position, not the mode, so a rebuilt list can leave another mode selected until
    // trySet is called.
    Index = std::clamp(Index, 0, static_cast<int>(Valuez.size()) - 1);
}

hm::ScreenMode UISettingResolutionOption::resolution() const {
    // Matches the first entry of buildValues; change both together.
    if (Valuez.empty()) return {854, 480, 59};
    return Valuez[static_cast<size_t>(std::clamp(Index, 0, static_cast<int>(Valuez.size()) - 1))];
}

bool UISettingResolutionOption::trySet(const hm::ScreenMode& wanted) {
    if (Valuez.empty()) buildValues({});
    for (size_t i = 0; i < Valuez.size(); ++i) {
        // The refresh rate counts too: a stored 1280 x 720 at 60 does not match a listed one at
        // 59, and the row keeps its selection.
        if (Valuez[i] == wanted) {
            Index = static_cast<int>(i);
            return true;
        }
    }
    return false;
}

std::string UISettingResolutionOption::valueText() const {
    hm::ScreenMode mode = resolution();
    return std::to_string(mode.width) + "x" + std::to_string(mode.height) + "(" + std::to_string(mode.refreshRate) +
           "fps)";
}

bool UISettingResolutionOption::step(int direction) {
    int next = Index + direction;
    if (next < 0 || next >= static_cast<int>(Valuez.size())) return false;
    Index = next;
    return true;
}

}  // namespace game
