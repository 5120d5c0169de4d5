/*
 * Builds the project settings from JSON text and hands out one shared copy. main() asks the asset
 * cache, whose AssetLoader reads the text and passes it to fromJson(). That starts from an object
 * with the built-in defaults and overwrites just the fields that are present and well formed, so
 * one bad field costs neither the rest nor the load.
 */
#include "game/persistence/settings/GlobalSetting.h"

#include <nlohmann/json.hpp>

#include "engine/core/log.h"

namespace game {
namespace {

using Json = nlohmann::json;

// Holds the path by reference for its log lines, so it must not outlive the string given to
// fromJson().
struct Reader {
    const std::string& path;

    void bad(const std::string& field, const std::string& why) const {
        hm::log::error(path + ": " + field + ": " + why + "; the default is kept");
    }

    bool language(const Json& j, SystemLanguage& out, const std::string& field) const {
        if (!j.is_number_integer()) return bad(field, "expected a language number"), false;
        // The number is not compared with the known languages: any integer becomes a
        // SystemLanguage, and users of the value must cope with one they do not know.
        out = static_cast<SystemLanguage>(j.get<int>());
        return true;
    }

    // Replaces the map as a whole or not at all. One bad key or value leaves all the defaults in
    // place, whereas a valid object drops default languages it does not list; an empty object
    // empties the map.
    void dictionary(const Json& root, const char* field, std::map<SystemLanguage, std::string>& out) const {
        if (!root.contains(field)) return;
        const Json& j = root[field];
        if (!j.is_object()) return bad(field, "expected an object from language number to text");
        std::map<SystemLanguage, std::string> read;
        for (const auto& [key, value] : j.items()) {
            int number = 0;
            try {
                size_t used = 0;
                number = std::stoi(key, &used);
                // std::stoi stops at the first character that is no digit: "12a" gives 12 with
                // `used` 2 against a size of 3. The throw joins this case with the exceptions stoi
                // itself raises for text or overflow.
                if (used != key.size()) throw std::invalid_argument(key);
            } catch (const std::exception&) {
                return bad(std::string(field) + "." + key, "expected a language number as the key");
            }
            if (!value.is_string()) return bad(std::string(field) + "." + key, "expected a text");
            read[static_cast<SystemLanguage>(number)] = value.get<std::string>();
        }
        out = std::move(read);
    }
};

}  // namespace

std::shared_ptr<GlobalSetting> GlobalSetting::fromJson(const std::string& path, const std::string& text) {
    auto setting = std::make_shared<GlobalSetting>();
    // With exceptions turned off, broken JSON comes back as a discarded value, which the next
    // check turns into plain defaults.
    Json root = Json::parse(text, nullptr, false);
    if (root.is_discarded() || !root.is_object()) {
        hm::log::error(path + ": not a JSON object; the project settings keep their defaults");
        return setting;
    }
    Reader r{path};
    r.dictionary(root, "SystemLanguageToStringDictionary", setting->SystemLanguageToStringDictionary);
    r.dictionary(root, "SystemLanguageToShortDictionary", setting->SystemLanguageToShortDictionary);

    if (root.contains("knowLangugeList")) {
        const Json& list = root["knowLangugeList"];
        if (!list.is_array()) {
            r.bad("knowLangugeList", "expected a list");
        } else {
            for (size_t i = 0; i < list.size(); ++i) {
                std::string at = "knowLangugeList[" + std::to_string(i) + "]";
                const Json& e = list[i];
                KnowAndLanguage known;
                // The order matters: each test makes the next lookup valid, since indexing a const
                // object with a missing key is not allowed. A bad language number logs twice, once
                // for the field and once for the entry.
                if (!e.is_object() || !e.contains("index") || !e["index"].is_number_integer() ||
                    !e.contains("language") || !r.language(e["language"], known.language, at + ".language")) {
                    r.bad(at, "expected {\"index\": integer, \"language\": language number}");
                    // Unlike the dictionaries, a list loses just its bad entry and keeps the
                    // others.
                    continue;
                }
                known.index = e["index"].get<int>();
                setting->knowLangugeList.push_back(known);
            }
        }
    }
    if (root.contains("allowLanguageHashSet")) {
        const Json& list = root["allowLanguageHashSet"];
        if (!list.is_array()) {
            r.bad("allowLanguageHashSet", "expected a list");
        } else {
            for (size_t i = 0; i < list.size(); ++i) {
                SystemLanguage language{};
                // A language listed twice is stored once, since the target is a set.
                if (r.language(list[i], language, "allowLanguageHashSet[" + std::to_string(i) + "]")) {
                    setting->allowLanguageHashSet.insert(language);
                }
            }
        }
    }
    if (root.contains("type")) {
        if (root["type"].is_number_integer())
            setting->type = root["type"].get<int>();
        else
            r.bad("type", "expected an integer");
    }
    if (root.contains("isDebug")) {
        if (root["isDebug"].is_boolean())
            setting->isDebug = root["isDebug"].get<bool>();
        else
            r.bad("isDebug", "expected true or false");
    }
    // The two fields share one body through pointers into the setting. Whole numbers are accepted
    // too, so 2 is read as 2.0.
    for (auto [field, target] : {std::pair{"maxEp", &setting->maxEp}, std::pair{"minEp", &setting->minEp}}) {
        if (!root.contains(field)) continue;
        if (root[field].is_number())
            *target = root[field].get<float>();
        else
            r.bad(field, "expected a number");
    }
    return setting;
}

std::shared_ptr<const GlobalSetting> GlobalSetting::main() {
    // The content cache owns the asset; this only remembers it, so clearing the cache lets it go.
    static std::weak_ptr<const GlobalSetting> kept;
    if (auto setting = kept.lock()) return setting;
    auto loaded = hm::Assets::main().load<GlobalSetting>(kMainPath);
    if (!loaded) {
        hm::log::error(std::string("The project settings asset ") + kMainPath +
                       " is missing; using the defaults");
        // These defaults are not put in `kept`, so the next call tries the asset again. The static
        // pointer keeps them alive for the rest of the run.
        static const auto defaults = std::make_shared<const GlobalSetting>();
        return defaults;
    }
    kept = loaded;
    return loaded;
}

}  // namespace game

namespace hm {

// Null means that the text could not be read. Text that is not valid JSON still gives an object,
// because fromJson() falls back to defaults.
std::shared_ptr<game::GlobalSetting> AssetLoader<game::GlobalSetting>::load(Assets& assets,
                                                                            const std::string& path) {
    auto text = assets.readText(path);
    if (!text) return nullptr;
    return game::GlobalSetting::fromJson(path, *text);
}

}  // namespace hm
