/*
 * Reads the canvas defaults, texts, item list and version from JSON text into a GlobalDataBox. The
 * asset loader at the end supplies the text, and fromJson() fills a default box field by field,
 * with Reader doing the shared type checks and log lines. A problem in one field does not stop the
 * others.
 */
#include "game/persistence/settings/global_data_box.h"

#include <cmath>
#include <nlohmann/json.hpp>

#include "engine/core/log.h"

namespace game {
namespace {

using Json = nlohmann::json;

// Holds references to the path and the parsed root, so it is meant to live no longer than the
// fromJson() call that made it.
struct Reader {
    const std::string& path;
    const Json& root;

    bool has(const char* field) const { return root.contains(field); }
    void bad(const std::string& field, const char* why) const {
        hm::log::error(path + ": " + field + ": " + why + "; the default is kept");
    }
    // Leaves `out` untouched when the field is absent or of the wrong kind, so the caller's
    // initial value acts as the default. `at` is just the prefix for the log: "version." with
    // "VersionMajor" is reported as "version.VersionMajor".
    template <class T>
    void number(const Json& from, const char* field, T& out, const std::string& at) const {
        if (!from.contains(field)) return;
        const Json& j = from[field];
        // An integer target refuses 2.0, because JSON parsing makes that a floating-point value; a
        // float target accepts both 2 and 2.0.
        if constexpr (std::is_integral_v<T>) {
            if (!j.is_number_integer()) return bad(at + field, "expected a whole number");
        } else {
            if (!j.is_number() || !std::isfinite(j.get<double>())) return bad(at + field, "expected a number");
        }
        out = j.get<T>();
    }
};

}  // namespace

// For example 1, 4 and 27 with InsidePlayBeta give "1.4.27 beta"; a release type other than the
// two tested adds no suffix.
std::string qivVersion::text() const {
    std::string out = std::to_string(VersionMajor) + "." + std::to_string(VersionFunction) + "." +
                      std::to_string(OutputSerialNumber);
    if (aReleaseType == ReleaseType::InsideTestAlpha) out += " alpha";
    if (aReleaseType == ReleaseType::InsidePlayBeta) out += " beta";
    return out;
}

std::shared_ptr<GlobalDataBox> GlobalDataBox::fromJson(const std::string& path, const std::string& text) {
    auto box = std::make_shared<GlobalDataBox>();
    Json root = Json::parse(text, nullptr, false);
    // Also covers text that failed to parse, since a discarded value is not an object.
    if (!root.is_object()) {
        hm::log::error(path + ": not a JSON object; the canvas defaults keep their built-in values");
        return box;
    }
    Reader r{path, root};
    r.number(root, "match", box->match, "");
    // number() checks the kind, not the range, and has already written the value, so one out of
    // range must be set back here.
    if (box->match < 0 || box->match > 1) {
        r.bad("match", "expected 0 (width) to 1 (height)");
        box->match = 0;
    }
    r.number(root, "screenMatchMode", box->screenMatchMode, "");
    if (box->screenMatchMode < 0 || box->screenMatchMode > 2) {
        r.bad("screenMatchMode", "expected 0, 1 or 2");
        box->screenMatchMode = 0;
    }
    if (r.has("referenceResolution")) {
        const Json& size = root["referenceResolution"];
        // The size is tested before the elements are read, and both must be above 0, so the box
        // takes a whole pair or nothing.
        if (size.is_array() && size.size() == 2 && size[0].is_number() && size[1].is_number() &&
            size[0].get<float>() > 0 && size[1].get<float>() > 0) {
            box->referenceResolution = {size[0].get<float>(), size[1].get<float>()};
        } else {
            r.bad("referenceResolution", "expected [width, height] above 0");
        }
    }
    if (r.has("Textz")) {
        if (root["Textz"].is_array()) {
            for (const Json& line : root["Textz"]) {
                // Entries that are not texts are dropped without a log line, so later texts move
                // up: ["a", 5, "b"] adds two entries.
                if (line.is_string()) box->Textz.push_back(line.get<std::string>());
            }
        } else {
            r.bad("Textz", "expected a list of texts");
        }
    }
    if (r.has("aItemDataBase")) {
        const Json& items = root["aItemDataBase"];
        // The array test sits in the loop condition, so a field of another kind gives no items and
        // no log line.
        for (size_t i = 0; items.is_array() && i < items.size(); ++i) {
            // A skipped entry leaves no gap: an item's place in the list can differ from its index
            // in the file, which is the index `at` reports.
            if (!items[i].is_object()) continue;
            ItemData item;
            std::string at = "aItemDataBase[" + std::to_string(i) + "].";
            r.number(items[i], "ID", item.ID, at);
            if (items[i].contains("Icon") && items[i]["Icon"].is_string()) item.Icon = items[i]["Icon"].get<std::string>();
            if (items[i].contains("name") && items[i]["name"].is_string()) item.name = items[i]["name"].get<std::string>();
            box->aItemDataBase.list.push_back(std::move(item));
        }
    }
    if (r.has("version")) {
        const Json& v = root["version"];
        if (!v.is_object()) {
            r.bad("version", "expected an object");
        } else {
            // Built apart from the box, so fields the JSON lacks take the defaults of qivVersion,
            // not values the box already held.
            qivVersion version;
            int release = 0;
            r.number(v, "aReleaseType", release, "version.");
            // Brought into range before the cast, so that the enum holds 0, 1 or 2; an
            // out-of-range number becomes 0 without a log line.
            if (release < 0 || release > 2) release = 0;
            version.aReleaseType = static_cast<ReleaseType>(release);
            r.number(v, "VersionMajor", version.VersionMajor, "version.");
            r.number(v, "VersionFunction", version.VersionFunction, "version.");
            r.number(v, "OutputSerialNumber", version.OutputSerialNumber, "version.");
            box->version = version;
        }
    }
    return box;
}

}  // namespace game

// Returns null only when the text cannot be read; malformed text still yields a box with its
// built-in values.
std::shared_ptr<game::GlobalDataBox> hm::AssetLoader<game::GlobalDataBox>::load(Assets& assets,
                                                                                const std::string& path) {
    auto text = assets.readText(path);
    if (!text) return nullptr;
    return game::GlobalDataBox::fromJson(path, *text);
}
