/*
 * Turns a POSIX locale name into one of the game's language numbers. The device's own locale is
 * read from environment variables, and the first usable one goes to the parser, which decides by
 * language and, for Chinese, by what follows it.
 */
#include "engine/platform/system_language.h"

#include <cctype>
#include <cstdlib>
#include <string>

namespace hm::platform {
namespace {

std::string lower(std::string_view text) {
    std::string out(text);
    for (char& c : out) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
    return out;
}

}  // namespace

SystemLanguage systemLanguageFromLocale(std::string_view locale) {
    // "zh_TW.UTF-8@euro" -> "zh_tw"; "zh-Hant-TW" -> "zh_hant_tw".
    std::string name = lower(locale.substr(0, locale.find_first_of(".@")));
    for (char& c : name) {
        if (c == '-') c = '_';
    }
    std::string language = name.substr(0, name.find('_'));
    if (language == "en") return SystemLanguage::English;
    if (language == "ja") return SystemLanguage::Japanese;
    if (language != "zh") return SystemLanguage::Unknown;
    // The language is exactly "zh" here, so a longer name has its underscore at index 2 and
    // substr(3) stays in range, even for "zh_".
    std::string rest = name.size() > 2 ? name.substr(3) : "";
    for (std::string_view traditional : {"hant", "tw", "hk", "mo"}) {
        if (rest.find(traditional) != std::string::npos) return SystemLanguage::ChineseTraditional;
    }
    for (std::string_view simplified : {"hans", "cn", "sg", "my"}) {
        if (rest.find(simplified) != std::string::npos) return SystemLanguage::ChineseSimplified;
    }
    return SystemLanguage::Chinese;
}

SystemLanguage systemLanguage() {
    if (const char* list = std::getenv("LANGUAGE"); list && *list) {
        std::string_view first(list);
        first = first.substr(0, first.find(':'));
        // A list such as ":en" has an empty first entry and falls through to the variables below.
        if (!first.empty()) return systemLanguageFromLocale(first);
    }
    for (const char* name : {"LC_ALL", "LC_MESSAGES", "LANG"}) {
        if (const char* value = std::getenv(name); value && *value) return systemLanguageFromLocale(value);
    }
    return SystemLanguage::Unknown;
}

}  // namespace hm::platform
