#pragma once
#include <functional>
#include <string>
#include <vector>

#include "engine/core/handle.h"
#include "engine/core/type_registry.h"
#include "engine/window/window.h"
#include "game/menus/settings/setting_options.h"

namespace game {

// The settings screen: a column of rows for full screen, resolution, master volume, language and text
// speed, a reset row and (in developer builds, or with "-deleteSaves") a row that deletes every save
// after a second confirm. Up and down (or the mouse) choose a row; every change is applied and stored
// at once. Escape sends `OnEscapeKeyDownMethod` to `OnEscapeKeyDown` (the screen that holds it closes it).
class Options : public hm::Behaviour {
    HM_TYPE(Options)
    static void reflect(hm::TypeBuilder<Options>& t);

    hm::Handle<UISettingBoolOption> FullScreenOption;
    hm::Handle<UISettingFloatOption> VolumeOption;
    hm::Handle<UISettingResolutionOption> ResolutionOption;
    hm::Handle<UISettingChoiceOption> LanguageOption;
    hm::Handle<UISettingFloatOption> TextSpeedOption;
    hm::Handle<UISettingResetOption> ResetOption;
    hm::Handle<UISettingResetOption> DeleteSavesOption;
    std::vector<hm::Handle<hm::GameObject>> UISettingOptionz;
    int Index = 0;
    hm::Handle<hm::GameObject> OnEscapeKeyDown;
    std::string OnEscapeKeyDownMethod;

    // The display's modes, smallest first: the current window's unless a test or tool puts others here.
    static std::function<std::vector<hm::ScreenMode>()>& displayModes();
    // The row's text for a language ("繁體中文", "English", ...), always in that language.
    static std::string languageLabel(int language);
    // Whether the delete-all row is offered: developer builds, or asked for with "-deleteSaves".
    static bool offersDeleteSaves();

    void awake() override;
    void onEnable() override;
    void update() override;

    void FullScreenValueChange(bool yes);
    void VolumeValueChange(float percent);
    void ResolutionValueChange(hm::ScreenMode resolution);
    void LanguageValueChange(int language);
    void TextSpeedValueChange(float percent);
    void ResetToDefault();
    // The delete-all row: the first Enter asks, the second deletes.
    void DeleteSaves();
    // Current values into the rows.
    void copyIntoRows();

  private:
    UISettingOption* row(int i) const;
    bool usable(int i) const;
    void moveTo(int i);
    std::vector<int> languages_;
    bool deleteAsked_ = false;
};

}  // namespace game
