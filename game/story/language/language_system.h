#pragma once
#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <string_view>

#include "game/persistence/settings/GlobalSetting.h"

namespace game {

struct TextDatabase;

// The language the game speaks, as a system-language number (41 Traditional Chinese, 10 English, ...),
// and the resource folder and short names the project settings give it. Every value from outside (the
// store, the cloud, the device, a button) passes `normalize` and the settings' known list before it is
// used, and a folder name always comes from the settings asset, never from a stored text.
struct LanguageSystem {
    LanguageSystem() = delete;

    static constexpr const char* kIndexKey = "LanguageSystem.NowLanguageIndex";
    static constexpr const char* kNameKey = "LanguageSystem.NowLanguage";
    // The folder every per-language resource falls back to.
    static constexpr const char* kFallbackFolder = "English";

    static int NowLanguageIndex();
    static SystemLanguage NowLanguageEnum() { return static_cast<SystemLanguage>(NowLanguageIndex()); }
    // The current language's folder name from the settings ("ChineseTraditional", "English"); English
    // when the settings name none, or a name that is not a plain folder name.
    static std::string NowLanguage();
    // The short name from the settings ("ZH", "EN"), empty when there is none.
    static std::string shortLanguageString();

    // Makes a language current (normalized first). Widgets that follow the language watch `revision`.
    static void use(int index);
    static uint64_t revision();

    // 0 reads as 41; anything but 6, 10, 22, 40 and 41 becomes 6; and 6 (plain Chinese, which has no
    // folder) is 41.
    static int normalize(int value);
    // The language for a first launch on a device: one the settings allow (plain Chinese read as 41);
    // otherwise Chinese of any kind gives 41 and the rest English, with a log line.
    static int forDevice(SystemLanguage device, const GlobalSetting& setting);
    // A language from the store or the cloud, checked against the start menu's known list: one the
    // list lacks gives 41 with the red log line.
    static int known(int value, const GlobalSetting& setting);

    // Whether a language has been stored.
    static bool stored();
    // The stored language, normalized and known, made current; 41 when none is stored.
    static int useStored();
    // Stores both keys of the current language.
    static void store();
    // A language index received as text (the cloud copy's second field): a whole number replaces the
    // current language and is stored; anything else is ignored. Answers whether it was taken.
    static bool useReceived(std::string_view field);

    // "English", "ChineseTraditional", ... to the number; none for a name the game does not know.
    static std::optional<int> fromName(std::string_view name);

    // The interface texts of the current language (falling back to English, then the defaults).
    static std::shared_ptr<const TextDatabase> GetNowLanguageTextDatabase();
    // "text/<folder>/<fileName>" of the current language; none (logged) when missing or the name is not a
    // plain file name.
    static std::optional<std::string> GetNowLanguageTextAsset(std::string_view fileName);
    // "items/<folder>/item-database.json" of the current language.
    static std::string itemDatabasePath();

    // Numbers are parsed and written without the locale everywhere; this pins the process locale to the
    // classic one as well, so nothing written by a library picks a decimal comma.
    static void setCurrentThreadTw();
};

}  // namespace game
