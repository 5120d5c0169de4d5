/*
 * Turns the JSON text of a clip into keyed tracks and timed events, and looks values up in those
 * tracks. The loader builds one track at a time, and readKey checks each key against the track's
 * property before appending it to the track's parallel arrays. A track with a single bad key is
 * dropped whole, while the rest of the clip still loads. sampleValue and keyAt search the key
 * times by bisection, so they depend on readKey refusing times that go back. The latest accepted
 * key or event sets the clip length unless the file gives a valid one.
 */
#include "engine/anim/clip.h"

#include <algorithm>
#include <cmath>
#include <filesystem>

#include "engine/anim/json_read.h"
#include "engine/core/log.h"

namespace hm::anim {

namespace {

// Matches the exact, case-sensitive spelling used in clip files; `out` is left untouched when
// nothing matches.
bool propertyByName(const std::string& name, Property& out) {
    static const std::pair<const char*, Property> names[] = {
        {"position", Property::Position},
        {"scale", Property::Scale},
        {"color", Property::Color},
        {"alpha", Property::Alpha},
        {"active", Property::Active},
        {"sprite", Property::Sprite},
        {"rotation", Property::Rotation},
        {"material", Property::Material},
        {"lightIntensity", Property::LightIntensity},
        {"lightColor", Property::LightColor},
        {"enabled", Property::Enabled}};
    for (const auto& [n, p] : names) {
        if (name == n) return out = p, true;
    }
    return false;
}

// Appends one key to the track, or returns false with the reason in `why`. A failure can leave a
// sprite name behind without its time, so the caller has to discard the track after a false.
bool readKey(const nlohmann::json& key, Track& track, std::string& why) {
    if (!key.is_object() || !key.contains("time") || !key["time"].is_number())
        return why = "a key needs a time", false;
    float time = key["time"].get<float>();
    if (!std::isfinite(time) || time < 0) return why = "a key time must be 0 or more", false;
    if (!key.contains("value")) return why = "a key needs a value", false;
    const auto& v = key["value"];
    glm::vec4 value(0.0f);
    switch (track.property) {
        case Property::Sprite:
            if (!v.is_string()) return why = "a sprite key needs a sprite name", false;
            // Sprite keys also push a zero vector into `values` below, so one key index fits
            // times, values and sprites alike.
            track.sprites.push_back(v.get<std::string>());
            break;
        case Property::Active:
        case Property::Enabled:
            if (!v.is_boolean()) return why = "an active or enabled key needs true or false", false;
            value.x = v.get<bool>() ? 1.0f : 0.0f;
            break;
        case Property::Alpha:
        case Property::LightIntensity:
            if (!v.is_number()) return why = "an alpha or intensity key needs a number", false;
            value.x = v.get<float>();
            break;
        case Property::Rotation:
            if (v.is_number()) {
                // A plain number is a turn about z: 90 is stored as (0, 0, 90, 0). One such key
                // marks the whole track as z only, because array keys leave `components` as it is.
                value.z = v.get<float>();
                track.components = 1;
            } else if (!v.is_array() || v.size() != 3 || !readVec4(v, value, glm::vec4(0.0f))) {
                return why = "a rotation key needs degrees about z or [x, y, z]", false;
            }
            break;
        case Property::Material: {
            bool scalar = v.is_number();
            // The first key decides the kind and later keys must agree. `times` is still empty
            // during the first key because it is filled last.
            if (!track.times.empty() && scalar != track.scalar)
                return why = "the keys of a material track must all be numbers or all colours or vectors", false;
            track.scalar = scalar;
            if (scalar) {
                // Three entries get a w of 1 from the fill, so [1, 2, 3] is stored as (1, 2, 3,
                // 1).
                value.x = v.get<float>();
            } else if (!readVec4(v, value, glm::vec4(0.0f, 0.0f, 0.0f, 1.0f))) {
                return why = "a material key needs a number, [x, y, z, w] or \"#RRGGBBAA\"", false;
            }
            break;
        }
        case Property::LightColor:
        case Property::Color:
            // Missing entries become 1, so [1, 0, 0] is an opaque red.
            if (!readVec4(v, value, glm::vec4(1.0f)))
                return why = "a colour key needs [r, g, b, a] or \"#RRGGBBAA\"", false;
            break;
        case Property::Position:
        case Property::Scale:
            // The shape is tested here because readVec4 would also take a colour string, a plain
            // number, or one or four entries.
            if (!v.is_array() || v.size() < 2 || v.size() > 3 || !readVec4(v, value, glm::vec4(0.0f))) {
                return why = "a position or scale key needs [x, y] or [x, y, z]", false;
            }
            // The shortest key decides for the track: [1, 2, 3] followed by [4, 5] leaves
            // `components` at 2, so z is not counted as given by this track.
            track.components = std::min(track.components, int(v.size()));
            break;
    }
    // Equal times are allowed and make a jump: with keys at 0, 1, 1 and 2, sampling at 1 gives the
    // second of the pair.
    if (!track.times.empty() && time < track.times.back()) return why = "key times must not go back", false;
    track.times.push_back(time);
    track.values.push_back(value);
    return true;
}

}  // namespace

// Holds the first value before the first key and the last value after the last one; a track
// without keys gives zero.
glm::vec4 sampleValue(const Track& track, float time) {
    const auto& t = track.times;
    if (t.empty()) return glm::vec4(0.0f);
    if (time <= t.front()) return track.values.front();
    if (time >= t.back()) return track.values.back();
    // The early returns keep i between 1 and the last index, so both neighbours exist. For keys at
    // 0, 2 and 4 and a time of 3, i is 2, the span is 2 and k is 0.5, halfway between the second
    // and third values.
    size_t i = size_t(std::upper_bound(t.begin(), t.end(), time) - t.begin());
    float span = t[i] - t[i - 1];
    float k = span > 0 ? (time - t[i - 1]) / span : 1.0f;
    return glm::mix(track.values[i - 1], track.values[i], k);
}

// Counts the keys at or before the time and steps back one: with keys at 0, 0.5 and 1, a time of
// 0.5 counts two and gives index 1. Past the end it stays on the last key.
int keyAt(const Track& track, float time) {
    return int(std::upper_bound(track.times.begin(), track.times.end(), time) - track.times.begin()) - 1;
}

}  // namespace hm::anim

namespace hm {

std::shared_ptr<anim::Clip> AssetLoader<anim::Clip>::load(Assets& assets, const std::string& path) {
    using namespace anim;
    auto text = assets.readText(path);
    if (!text) return nullptr;
    // With exceptions turned off, broken JSON comes back as a discarded value, which the next test
    // catches.
    nlohmann::json doc = nlohmann::json::parse(*text, nullptr, false);
    if (doc.is_discarded() || !doc.is_object()) {
        log::error("anim: " + path + ": not a clip file (expected a JSON object)");
        return nullptr;
    }
    auto clip = std::make_shared<Clip>();
    clip->file = path;
    // Two extensions are stripped for the fallback name, so "walk.anim.json" becomes "walk".
    clip->name = doc.contains("name") && doc["name"].is_string()
                     ? doc["name"].get<std::string>()
                     : std::filesystem::path(path).stem().stem().string();
    auto bad = [&](const std::string& what) { log::error("anim: " + path + ": " + what); };
    if (doc.contains("sheet") && doc["sheet"].is_string()) clip->sheet = doc["sheet"].get<std::string>();
    if (doc.contains("loop") && doc["loop"].is_boolean()) clip->loop = doc["loop"].get<bool>();

    float lastKey = 0;
    if (doc.contains("tracks") && doc["tracks"].is_array()) {
        for (size_t i = 0; i < doc["tracks"].size(); ++i) {
            const auto& tj = doc["tracks"][i];
            std::string where = "track " + std::to_string(i);
            Track track;
            // The order matters: each test guards the next, and the last one also stores the
            // property that the rest of the loop branches on.
            if (!tj.is_object() || !tj.contains("property") || !tj["property"].is_string() ||
                !propertyByName(tj["property"].get<std::string>(), track.property)) {
                bad(where + ": unknown property (position, scale, rotation, color, alpha, active, sprite, "
                            "material, lightIntensity, lightColor or enabled)");
                continue;
            }
            if (tj.contains("path") && tj["path"].is_string()) track.path = tj["path"].get<std::string>();
            // Only these two properties need a name, and each reads it from a different JSON field
            // into the same `name` member.
            const char* nameKey = track.property == Property::Material  ? "name"
                                  : track.property == Property::Enabled ? "component"
                                                                        : nullptr;
            if (nameKey) {
                if (!tj.contains(nameKey) || !tj[nameKey].is_string() || tj[nameKey].get<std::string>().empty()) {
                    bad(where + ": a " + tj["property"].get<std::string>() + " track needs a \"" + nameKey +
                        "\"");
                    continue;
                }
                track.name = tj[nameKey].get<std::string>();
            }
            // The component is optional, but one of the wrong type drops the track instead of
            // being ignored.
            if (track.property == Property::Material && tj.contains("component")) {
                if (!tj["component"].is_string()) {
                    bad(where + ": \"component\" must be a type name");
                    continue;
                }
                track.component = tj["component"].get<std::string>();
            }
            // Refusing an empty list guarantees that every kept track has at least one key, which
            // times.back() below relies on.
            if (!tj.contains("keys") || !tj["keys"].is_array() || tj["keys"].empty()) {
                bad(where + ": no keys");
                continue;
            }
            std::string why;
            bool ok = true;
            for (const auto& key : tj["keys"]) {
                if (!readKey(key, track, why)) {
                    bad(where + ": " + why);
                    ok = false;
                    break;
                }
            }
            if (!ok) continue;
            // Updated only once the whole track is accepted, so a dropped track cannot lengthen
            // the clip.
            lastKey = std::max(lastKey, track.times.back());
            clip->tracks.push_back(std::move(track));
        }
    }
    if (doc.contains("events") && doc["events"].is_array()) {
        for (size_t i = 0; i < doc["events"].size(); ++i) {
            const auto& ej = doc["events"][i];
            if (!ej.is_object() || !ej.contains("time") || !ej["time"].is_number() ||
                !ej.contains("method") || !ej["method"].is_string() || !(ej["time"].get<float>() >= 0)) {
                bad("event " + std::to_string(i) + ": needs a time (0 or more) and a method name");
                continue;
            }
            ClipEvent e;
            e.time = ej["time"].get<float>();
            e.method = ej["method"].get<std::string>();
            // The first fitting field wins, in the order float, int, text. A whole number under
            // "float" is still stored as a float, while 2.5 under "int" is passed over. The
            // std::any holds exactly the stored type, so a reader must ask for that one.
            if (ej.contains("float") && ej["float"].is_number()) {
                e.argument = ej["float"].get<float>();
            } else if (ej.contains("int") && ej["int"].is_number_integer()) {
                e.argument = ej["int"].get<int>();
            } else if (ej.contains("text") && ej["text"].is_string()) {
                e.argument = ej["text"].get<std::string>();
            }
            lastKey = std::max(lastKey, e.time);
            clip->events.push_back(std::move(e));
        }
    }
    // Stable, so events at the same moment keep their order in the file.
    std::stable_sort(clip->events.begin(), clip->events.end(),
                     [](const ClipEvent& a, const ClipEvent& b) { return a.time < b.time; });
    clip->length = lastKey;
    // A given length replaces the last key time whether it is longer or shorter; keys and events
    // beyond it are kept as they are.
    if (doc.contains("length")) {
        if (doc["length"].is_number() && doc["length"].get<float>() >= 0) {
            clip->length = doc["length"].get<float>();
        } else {
            bad("length must be a number, 0 or more; using the last key time");
        }
    }
    return clip;
}

}  // namespace hm
