#pragma once
#include <string_view>

namespace hm::platform {

// The game's language numbers for the device language.
enum class SystemLanguage : int {
    Chinese = 6,
    English = 10,
    Japanese = 22,
    ChineseSimplified = 40,
    ChineseTraditional = 41,
    Unknown = 42,
};

// From a POSIX locale name such as "zh_TW.UTF-8", "en_GB" or "ja". Chinese with a region or script
// that says which writing is meant maps to Traditional or Simplified; bare "zh" stays Chinese.
SystemLanguage systemLanguageFromLocale(std::string_view locale);
// The device language: the first entry of $LANGUAGE, else $LC_ALL, $LC_MESSAGES, $LANG.
SystemLanguage systemLanguage();

}  // namespace hm::platform
