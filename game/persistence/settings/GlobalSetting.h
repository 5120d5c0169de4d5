#pragma once
#include <map>
#include <memory>
#include <set>
#include <string>
#include <vector>

#include "engine/assets/assets.h"
#include "engine/platform/system_language.h"

namespace game {

using SystemLanguage = hm::platform::SystemLanguage;

// A language the start menu offers, and the position of its section there.
struct KnowAndLanguage {
    int index = 0;
    SystemLanguage language = SystemLanguage::ChineseTraditional;
};

// The project settings, read-only, authored in assets/settings/GlobalSetting.main.json (format in
// docs/platform.md). Every scene shares the one asset reached through GlobalSetting::main().
class GlobalSetting {
  public:
    static constexpr const char* kMainPath = "settings/GlobalSetting.main.json";
    // Build platforms: 0 to 2 are desktop builds.
    static constexpr int android = 3;
    static constexpr int iOS = 4;

    // Loaded on first use and kept while the content cache keeps it; loaded again after the cache let it
    // go. A missing or unreadable asset gives the defaults, with a log line.
    static std::shared_ptr<const GlobalSetting> main();

    std::map<SystemLanguage, std::string> SystemLanguageToStringDictionary = {
        {SystemLanguage::ChineseTraditional, "ChineseTraditional"},
        {SystemLanguage::English, "English"},
        {SystemLanguage::ChineseSimplified, "ChineseSimplified"},
        {SystemLanguage::Japanese, "Japanese"},
    };
    std::map<SystemLanguage, std::string> SystemLanguageToShortDictionary = {
        {SystemLanguage::ChineseTraditional, "ZH"},
        {SystemLanguage::English, "EN"},
        {SystemLanguage::ChineseSimplified, "CN"},
        {SystemLanguage::Japanese, "JP"},
    };
    std::vector<KnowAndLanguage> knowLangugeList;
    std::set<SystemLanguage> allowLanguageHashSet;
    int type = 0;
    bool isDebug = true;
    float maxEp = 1;
    float minEp = 1;

    bool isPhone() const { return type == android || type == iOS; }
    bool isPC() const { return type >= 0 && type <= 2; }

    // Reads the asset's JSON text; fields it lacks keep their defaults, bad ones are logged and skipped.
    static std::shared_ptr<GlobalSetting> fromJson(const std::string& path, const std::string& text);
};

}  // namespace game

namespace hm {

template <>
struct AssetLoader<game::GlobalSetting> {
    static std::shared_ptr<game::GlobalSetting> load(Assets& assets, const std::string& path);
};

}  // namespace hm
