#pragma once
#include <map>
#include <memory>
#include <string>

#include "engine/assets/assets.h"
#include "game/persistence/settings/GlobalSetting.h"

namespace game {

struct SettingForLanguage {
    float textShowSpeedScale = 1.0f;
};

// How fast each language's text appears, as a multiple of the normal speed:
// "settings/text-show-speed.json", {"settingz": {"10": {"textShowSpeedScale": 1.5}}}. A language it
// does not name keeps 1.
struct TextShowSpeedSettingData {
    static constexpr const char* kPath = "settings/text-show-speed.json";

    std::map<SystemLanguage, SettingForLanguage> settingz;

    float scaleFor(SystemLanguage language) const;
    // The shipped asset, or none when the content has none.
    static std::shared_ptr<const TextShowSpeedSettingData> main();
};

// The multiple of the normal text speed in use: the current language's scale times the player's own
// text speed setting.
float textRevealSpeedScale();

}  // namespace game

template <>
struct hm::AssetLoader<game::TextShowSpeedSettingData> {
    static std::shared_ptr<game::TextShowSpeedSettingData> load(Assets& assets, const std::string& path);
};
