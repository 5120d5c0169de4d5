/*
 * Works out how fast text appears, as the current language's scale from an optional JSON asset
 * times the player's own setting. `textRevealSpeedScale` asks for the asset and the language on
 * each call, so a language change counts from the next call on. The loader admits only finite
 * scales above 0, and a language without one reads at 1.
 */
#include "game/story/language/text_show_speed.h"

#include <charconv>
#include <cmath>
#include <nlohmann/json.hpp>

#include "engine/core/log.h"
#include "engine/scene/scene_manager.h"
#include "game/persistence/settings/text_speed_setting.h"
#include "game/story/language/language_system.h"

namespace game {

float TextShowSpeedSettingData::scaleFor(SystemLanguage language) const {
    auto it = settingz.find(language);
    return it == settingz.end() ? 1.0f : it->second.textShowSpeedScale;
}

std::shared_ptr<const TextShowSpeedSettingData> TextShowSpeedSettingData::main() {
    hm::SceneManager* scenes = hm::SceneManager::main();
    // The scene manager's assets come first; the global ones serve when there is no scene manager.
    hm::Assets& assets = scenes ? scenes->assets() : hm::Assets::main();
    // Optional content: without it every language reads at the normal speed.
    if (!assets.exists(kPath)) return nullptr;
    return assets.load<TextShowSpeedSettingData>(kPath);
}

// A language scale of 1.5 and a player setting of 2 give 3. Without the asset the language counts
// as 1 and the player's setting alone decides.
float textRevealSpeedScale() {
    auto data = TextShowSpeedSettingData::main();
    float language = data ? data->scaleFor(LanguageSystem::NowLanguageEnum()) : 1.0f;
    return language * TextSpeedSetting::get();
}

}  // namespace game

std::shared_ptr<game::TextShowSpeedSettingData> hm::AssetLoader<game::TextShowSpeedSettingData>::load(
    Assets& assets, const std::string& path) {
    auto text = assets.readText(path);
    if (!text) return nullptr;
    auto json = nlohmann::json::parse(*text, nullptr, false);
    auto data = std::make_shared<game::TextShowSpeedSettingData>();
    // A file of the wrong shape gives an empty table rather than null, so `scaleFor` answers 1 for
    // every language; null is kept for a file that can't be read.
    if (!json.is_object() || !json.contains("settingz") || !json["settingz"].is_object()) {
        hm::log::error(path + ": expected {\"settingz\": {language number: {\"textShowSpeedScale\": number}}}");
        return data;
    }
    for (const auto& [key, value] : json["settingz"].items()) {
        int language = 0;
        auto [end, error] = std::from_chars(key.data(), key.data() + key.size(), language);
        // `from_chars` stops at the first character it can't use and still reports success, so the
        // end is checked too: "10" passes, but "10x" reads 10, stops before the "x" and is
        // refused.
        bool number = error == std::errc() && end == key.data() + key.size();
        // Stays null when the entry is no object or lacks the field, which lets the single test
        // below cover every bad form. Written as "not above 0", that test also refuses a NaN.
        const auto* scale = value.is_object() && value.contains("textShowSpeedScale") ? &value["textShowSpeedScale"]
                                                                                       : nullptr;
        // A scale of 0 or less would stop the text for good.
        if (!number || !scale || !scale->is_number() || !(scale->get<float>() > 0) ||
            !std::isfinite(scale->get<float>())) {
            // Just this language is dropped and keeps the normal speed; the loop goes on with the
            // others.
            hm::log::error(path + ": settingz." + key + ": expected a language number and a scale above 0");
            continue;
        }
        data->settingz[static_cast<game::SystemLanguage>(language)].textShowSpeedScale = scale->get<float>();
    }
    return data;
}
