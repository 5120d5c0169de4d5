/*
 * Runs the settings screen: it keeps one row selected and turns a change in a row into a setting
 * that is applied at once. awake builds the language and resolution lists and gives the rows their
 * callbacks, onEnable loads the current values into the rows, and update moves the selection. The
 * rows read left, right and confirm themselves; both sides check and set the same consumed state
 * in UIInput, so a key press is acted on in one place. Loading writes the row fields directly and
 * fires no OnValueChange, so opening the screen does not go through the change handlers.
 */
#include "game/menus/settings/options.h"

#include <algorithm>

#include "engine/core/game_object.h"
#include "engine/core/log.h"
#include "engine/core/messages.h"
#include "engine/platform/command_line.h"
#include "engine/platform/data_folder.h"
#include "game/menus/common/menu_pointer.h"
#include "game/menus/common/ui_input.h"
#include "game/persistence/saving/RemoveSaveData.h"
#include "game/persistence/saving/f.h"
#include "game/persistence/settings/GlobalSetting.h"
#include "game/persistence/settings/SystemSettingz.h"
#include "game/persistence/settings/text_speed_setting.h"
#include "game/story/language/language_system.h"
#include "game/story/language/multinational_handle.h"

namespace game {

HM_REGISTER(Options, "Options")

void Options::reflect(hm::TypeBuilder<Options>& t) {
    // languages_ and deleteAsked_ are not registered here: awake fills the first and onEnable
    // resets the second.
    t.field("FullScreenOption", &Options::FullScreenOption);
    t.field("VolumeOption", &Options::VolumeOption);
    t.field("ResolutionOption", &Options::ResolutionOption);
    t.field("LanguageOption", &Options::LanguageOption);
    t.field("TextSpeedOption", &Options::TextSpeedOption);
    t.field("ResetOption", &Options::ResetOption);
    t.field("DeleteSavesOption", &Options::DeleteSavesOption);
    t.field("UISettingOptionz", &Options::UISettingOptionz);
    t.field("Index", &Options::Index);
    t.field("OnEscapeKeyDown", &Options::OnEscapeKeyDown);
    t.field("OnEscapeKeyDownMethod", &Options::OnEscapeKeyDownMethod);
    t.method("ResetToDefault", &Options::ResetToDefault);
    t.method("DeleteSaves", &Options::DeleteSaves);
    t.method("copyIntoRows", &Options::copyIntoRows);
}

std::function<std::vector<hm::ScreenMode>()>& Options::displayModes() {
    // Returned by reference, so assigning to it changes the source for the resolution row,
    // DeveloperResolution and qivComboBox alike. The default asks for the window on each call;
    // with no window the list is empty, which leaves the resolution row with its fixed 854 x 480
    // entry.
    static std::function<std::vector<hm::ScreenMode>()> modes = [] {
        hm::Window* window = hm::Window::current();
        return window ? window->screenModes() : std::vector<hm::ScreenMode>{};
    };
    return modes;
}

std::string Options::languageLabel(int language) {
    switch (static_cast<SystemLanguage>(language)) {
        case SystemLanguage::ChineseTraditional:
            return "繁體中文";
        case SystemLanguage::English:
            return "English";
        case SystemLanguage::Japanese:
            return "日本語";
        case SystemLanguage::ChineseSimplified:
            return "简体中文";
        default:
            // A language without a name here shows as its number, so its row entry is still
            // selectable and not blank.
            return std::to_string(language);
    }
}

bool Options::offersDeleteSaves() {
    return GlobalSetting::main()->isDebug || hm::platform::CommandLine::current().has("-deleteSaves");
}

void Options::awake() {
    // Sorted as a copy, so the order in GlobalSetting stays as it was. The stable sort keeps
    // entries with the same index in their listed order.
    std::vector<KnowAndLanguage> known = GlobalSetting::main()->knowLangugeList;
    std::stable_sort(known.begin(), known.end(), [](const auto& a, const auto& b) { return a.index < b.index; });
    for (const KnowAndLanguage& entry : known) languages_.push_back(static_cast<int>(entry.language));
    if (UISettingChoiceOption* choice = LanguageOption.get()) {
        // Labelz and languages_ must stay parallel: position i in one is position i in the other,
        // because the row's Index is used to look up languages_. Clearing first drops labels the
        // row already had, which would shift that match.
        choice->Labelz.clear();
        for (int language : languages_) choice->Labelz.push_back(languageLabel(language));
    }
    // This has to come before copyIntoRows calls trySet: on an empty list trySet builds 854 x 480
    // alone, and a stored larger mode would not be found.
    if (UISettingResolutionOption* resolution = ResolutionOption.get()) resolution->buildValues(displayModes()());
    if (UISettingResetOption* remove = DeleteSavesOption.get()) {
        // An inactive row fails usable(), so hiding it here also makes the selection skip it.
        remove->gameObject().setActive(offersDeleteSaves());
        remove->OnKeyDown = [this] { DeleteSaves(); };
    }
    // The callbacks capture this and the raw row pointer, so they must not be called once the
    // screen or the row is gone.
    if (UISettingBoolOption* full = FullScreenOption.get())
        full->OnValueChange = [this, full] { FullScreenValueChange(full->IsOpen); };
    if (UISettingFloatOption* volume = VolumeOption.get())
        volume->OnValueChange = [this, volume] { VolumeValueChange(volume->Value()); };
    if (UISettingResolutionOption* resolution = ResolutionOption.get())
        resolution->OnValueChange = [this, resolution] { ResolutionValueChange(resolution->resolution()); };
    if (UISettingChoiceOption* choice = LanguageOption.get()) {
        choice->OnValueChange = [this, choice] {
            // Index is a plain public field, so it is checked against languages_ before it is used
            // as a position.
            if (choice->Index >= 0 && static_cast<size_t>(choice->Index) < languages_.size())
                LanguageValueChange(languages_[static_cast<size_t>(choice->Index)]);
        };
    }
    if (UISettingFloatOption* speed = TextSpeedOption.get())
        speed->OnValueChange = [this, speed] { TextSpeedValueChange(speed->Value()); };
    if (UISettingResetOption* reset = ResetOption.get()) reset->OnKeyDown = [this] { ResetToDefault(); };
}

void Options::onEnable() {
    copyIntoRows();
    // A first press made before the screen was last closed does not count; the next one asks
    // again.
    deleteAsked_ = false;
    if (!usable(Index)) moveTo(0);
    for (int i = 0; i < static_cast<int>(UISettingOptionz.size()); ++i) {
        if (UISettingOption* option = row(i)) option->Selecting = i == Index;
    }
}

// Gives null for a position outside the list, for an empty handle and for an object without a
// UISettingOption, so callers can pass -1 or the list size without checking first.
UISettingOption* Options::row(int i) const {
    if (i < 0 || static_cast<size_t>(i) >= UISettingOptionz.size()) return nullptr;
    hm::GameObject* object = UISettingOptionz[static_cast<size_t>(i)].get();
    return object ? object->getComponent<UISettingOption>() : nullptr;
}

bool Options::usable(int i) const {
    UISettingOption* option = row(i);
    return option && option->gameObject().activeInHierarchy();
}

void Options::moveTo(int i) {
    // The pointer resting on the selected row calls this every frame. Returning here keeps
    // deleteAsked_ and the question on the row; without it they would be wiped before a second
    // press.
    if (i == Index && usable(i)) return;
    // Starts at i and keeps going the same way past rows that are not usable. With Index 4 and row
    // 5 hidden, moveTo(5) tries 5, then 6. From row 0, moveTo(-1) never enters the loop, so the
    // selection stays put and does not wrap. Index changes just before the return, so the
    // direction holds for the whole search.
    for (int candidate = i; candidate >= 0 && candidate < static_cast<int>(UISettingOptionz.size());
         candidate += (i >= Index ? 1 : -1)) {
        if (!usable(candidate)) continue;
        if (UISettingOption* old = row(Index)) old->Selecting = false;
        Index = candidate;
        // Leaving the delete row cancels its pending question, so coming back needs two presses
        // again.
        deleteAsked_ = false;
        if (DeleteSavesOption) DeleteSavesOption->shown.clear();
        return;
    }
}

void Options::update() {
    if (!UIInput::consumed()) {
        // Pointing does not consume the input, so a click in the same frame can still reach the
        // row under the pointer.
        if (auto pointed = MenuPointer::pointed(UISettingOptionz); pointed && usable(*pointed)) moveTo(*pointed);
        if (UIInput::GetEscapeKeyDown()) {
            // Consumed before the message goes out, so whatever the receiver opens or closes does
            // not see the same key press as fresh input.
            UIInput::Consume();
            if (hm::GameObject* target = OnEscapeKeyDown.get(); target && !OnEscapeKeyDownMethod.empty()) {
                hm::sendMessage(*target, OnEscapeKeyDownMethod, {}, true);
            }
        } else if (UIInput::GetUpKeyDown()) {
            UIInput::Consume();
            moveTo(Index - 1);
        } else if (UIInput::GetDonwKeyDown()) {
            UIInput::Consume();
            moveTo(Index + 1);
        }
    }
    // Sets the flag on all rows each frame, because moveTo only clears the old row and Selecting
    // is a public, registered field that can be set elsewhere.
    for (int i = 0; i < static_cast<int>(UISettingOptionz.size()); ++i) {
        if (UISettingOption* option = row(i)) option->Selecting = i == Index;
    }
}

void Options::copyIntoRows() {
    SystemSettingz::Values& values = SystemSettingz::get();
    if (UISettingBoolOption* full = FullScreenOption.get()) {
        hm::Window* window = hm::Window::current();
        // The window's real state wins over the stored one and is written back, so the row and the
        // setting agree with what is on screen. ResetToDefault has to work around this write.
        full->IsOpen = window ? window->fullScreen() : values.FullScreen;
        values.FullScreen = full->IsOpen;
    }
    // Settings hold fractions and rows hold percents: 0.5 becomes 50. SetByNear then picks a value
    // from the row's list, so a stored 0.52 shows as 55 when the steps are 5.
    if (UISettingFloatOption* volume = VolumeOption.get()) volume->SetByNear(values.Volume * 100);
    if (UISettingResolutionOption* resolution = ResolutionOption.get()) resolution->trySet(values.resolution);
    if (UISettingChoiceOption* choice = LanguageOption.get()) {
        auto at = std::find(languages_.begin(), languages_.end(), LanguageSystem::NowLanguageIndex());
        // If the current language is not in the list, the row keeps its earlier Index.
        if (at != languages_.end()) choice->Index = static_cast<int>(at - languages_.begin());
    }
    if (UISettingFloatOption* speed = TextSpeedOption.get()) speed->SetByNear(TextSpeedSetting::get() * 100);
}

void Options::FullScreenValueChange(bool yes) {
    // UseFullScreen takes no argument, so the new value has to be in the settings before the call.
    // The volume and resolution handlers follow the same order.
    SystemSettingz::get().FullScreen = yes;
    SystemSettingz::UseFullScreen();
    SystemSettingz::Save();
}

void Options::VolumeValueChange(float percent) {
    SystemSettingz::get().Volume = percent / 100;
    SystemSettingz::UseVolume();
    SystemSettingz::Save();
}

void Options::ResolutionValueChange(hm::ScreenMode resolution) {
    SystemSettingz::get().resolution = resolution;
    SystemSettingz::UseResolution();
    SystemSettingz::Save();
}

void Options::LanguageValueChange(int language) {
    // The row's number is resolved against GlobalSetting before it is used; store() follows use()
    // so that the new language is the one stored.
    LanguageSystem::use(LanguageSystem::known(language, *GlobalSetting::main()));
    LanguageSystem::store();
    f::HandSave();
    hm::log::info("set lang:" + LanguageSystem::NowLanguage());
}

void Options::TextSpeedValueChange(float percent) {
    TextSpeedSetting::set(percent / 100);
}

// Resets resolution, full screen, volume and text speed; the language stays as it is. The settings
// are written first and the rows are then loaded from them, so no row callback runs and one Save
// at the end covers the SystemSettingz values.
void Options::ResetToDefault() {
    if (UISettingResolutionOption* resolution = ResolutionOption.get(); resolution && !resolution->Valuez.empty()) {
        // The last entry is the largest mode when the display lists its modes smallest first. With
        // 4 entries Index becomes 3, and it must be set before resolution() reads it.
        resolution->Index = static_cast<int>(resolution->Valuez.size()) - 1;
        SystemSettingz::get().resolution = resolution->resolution();
        SystemSettingz::UseResolution();
    }
    SystemSettingz::get().FullScreen = true;
    SystemSettingz::UseFullScreen();
    SystemSettingz::get().Volume = 0.5f;
    SystemSettingz::UseVolume();
    TextSpeedSetting::set(1);
    copyIntoRows();
    // An off-screen or missing window cannot go full screen; the setting still says what was chosen.
    SystemSettingz::get().FullScreen = true;
    if (UISettingBoolOption* full = FullScreenOption.get()) full->IsOpen = true;
    SystemSettingz::Save();
}

void Options::DeleteSaves() {
    UISettingResetOption* remove = DeleteSavesOption.get();
    if (!deleteAsked_) {
        // The first press only sets the flag and shows the question. moveTo and onEnable clear the
        // flag, so the second press must come while this row is still selected.
        deleteAsked_ = true;
        MultinationalHandle* words = MultinationalHandle::The();
        const char* question = "Press again to delete every save";
        if (remove) remove->shown = words ? words->GetLanguage(question) : question;
        return;
    }
    // Cleared before the delete and whatever its result, so another try after a failure has to be
    // confirmed again.
    deleteAsked_ = false;
    if (remove) remove->shown.clear();
    bool ok = RemoveSaveData::removeSaves(hm::platform::dataFolder());
    hm::log::info(ok ? "刪除存檔了" : "<color=red>存檔無法刪除</color>");
}

}  // namespace game
