/*
 * Turns the JSON text of a quick-time fight into a MistCityQTEData, or into a null pointer with
 * the reason in `error`. A scene field asks Assets for a path, the loader reads that file's text
 * and hands it to parse. parse checks the form of the entries one by one, fills the two lists in
 * file order, and leaves the checks that need both lists to problem() at the end.
 */
#include "game/minigames/qte/mist_city_qte_data.h"

#include "engine/core/log.h"

namespace game {

namespace {
// A missing input reaches this as the null default of item.value, so it gets the same error as an
// unknown name.
bool readInput(const hm::Json& j, qte::GameInput& out, std::string& error) {
    if (j.is_string() && qte::inputByName(j.get<std::string>(), out)) return true;
    error = "input must be \"l\", \"r\" or \"space\"";
    return false;
}

// An absent key is accepted and leaves `out` as it was, empty for a new setting. A key that is
// present with a null or a number is an error.
bool readText(const hm::Json& item, const char* key, std::string& out, std::string& error) {
    if (!item.contains(key)) return true;
    if (!item[key].is_string()) return error = std::string(key) + " must be a text", false;
    out = item[key].get<std::string>();
    return true;
}
}  // namespace

std::shared_ptr<MistCityQTEData> MistCityQTEData::parse(std::string_view text, std::string& error) {
    // With exceptions turned off, broken text comes back as a discarded value, which the next line
    // tests.
    hm::Json root = hm::Json::parse(text, nullptr, false);
    if (root.is_discarded() || !root.is_object()) return error = "not a JSON object", nullptr;
    auto data = std::make_shared<MistCityQTEData>();
    const hm::Json& dictionary = root.value("gameInputToAnimationNameDictionary", hm::Json::array());
    const hm::Json& commands = root.value("inputCommandList", hm::Json::array());
    if (!dictionary.is_array() || !commands.is_array()) return error = "both lists must be arrays", nullptr;
    for (size_t i = 0; i < dictionary.size(); ++i) {
        const hm::Json& item = dictionary[i];
        std::string where = "gameInputToAnimationNameDictionary[" + std::to_string(i) + "]: ";
        if (!item.is_object()) return error = where + "expected an object", nullptr;
        qte::GameInput input;
        qte::GameInputSetting setting;
        if (!readInput(item.value("input", hm::Json()), input, error) ||
            !readText(item, "success", setting.success, error) ||
            !readText(item, "fail", setting.fail, error) || !readText(item, "tip", setting.tip, error)) {
            // The readers report just the problem, so the place goes in front:
            // "gameInputToAnimationNameDictionary[2]: tip must be a text".
            error.insert(0, where);
            return nullptr;
        }
        // setting() stops at the first match, so the animations of a second entry for the same
        // input would not be found.
        if (data->setting(input)) return error = where + "the input is listed twice", nullptr;
        data->gameInputToAnimationNameDictionary.emplace_back(input, std::move(setting));
    }
    for (size_t i = 0; i < commands.size(); ++i) {
        const hm::Json& item = commands[i];
        std::string where = "inputCommandList[" + std::to_string(i) + "]: ";
        if (!item.is_object()) return error = where + "expected an object", nullptr;
        qte::InputCommand command;
        if (!readInput(item.value("input", hm::Json()), command.input, error)) {
            error.insert(0, where);
            return nullptr;
        }
        // A command without a limit gets one second.
        const hm::Json& limit = item.value("limitTime", hm::Json(1.0));
        if (!limit.is_number()) return error = where + "limitTime must be a number", nullptr;
        command.limitTime = limit.get<float>();
        data->inputCommandList.push_back(command);
    }
    // This has to wait until both lists are filled, since a command's button is looked up in the
    // dictionary.
    if (std::string why = data->problem(); !why.empty()) return error = why, nullptr;
    return data;
}

}  // namespace game

namespace hm {

std::shared_ptr<game::MistCityQTEData> AssetLoader<game::MistCityQTEData>::load(Assets& assets,
                                                                                const std::string& path) {
    std::optional<std::string> text = assets.readText(path);
    if (!text) return nullptr;
    std::string error;
    auto data = game::MistCityQTEData::parse(*text, error);
    if (!data) {
        log::error("MistCityQTEData " + path + ": " + error);
        return nullptr;
    }
    data->path = path;
    return data;
}

bool FieldCodec<std::shared_ptr<const game::MistCityQTEData>>::read(
    const Json& j, std::shared_ptr<const game::MistCityQTEData>& out, const RefResolver&,
    std::string& error) {
    // Null is a valid value and means that no fight is set.
    if (j.is_null()) return out = nullptr, true;
    if (!j.is_string()) return error = "expected the path of a quick-time fight", false;
    // The result of load is stored without a test; an error is reported here just for a value that
    // is neither null nor a string.
    out = Assets::main().load<game::MistCityQTEData>(j.get<std::string>());
    return true;
}

}  // namespace hm
