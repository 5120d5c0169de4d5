#pragma once
#include <memory>
#include <string>

#include "engine/assets/assets.h"
#include "engine/core/type_registry.h"
#include "game/minigames/qte/qte_rules.h"

namespace game {

// A quick-time fight's content, a JSON data asset:
//   {"gameInputToAnimationNameDictionary": [{"input": "l", "success": "...", "fail": "...", "tip": "..."}],
//    "inputCommandList": [{"input": "l", "limitTime": 1.2}]}
// Inputs are "l", "r" and "space". A file that is not of this shape is logged and not loaded.
struct MistCityQTEData : qte::FightData {
    std::string path;

    // Parses the text; on failure, none and the reason in `error`.
    static std::shared_ptr<MistCityQTEData> parse(std::string_view text, std::string& error);
};

}  // namespace game

namespace hm {

template <>
struct AssetLoader<game::MistCityQTEData> {
    static std::shared_ptr<game::MistCityQTEData> load(Assets& assets, const std::string& path);
};

// A scene file names the asset by path: "data": "qte/ghoul-grab.json".
template <>
struct FieldCodec<std::shared_ptr<const game::MistCityQTEData>> {
    static bool read(const Json& j, std::shared_ptr<const game::MistCityQTEData>& out, const RefResolver&,
                     std::string& error);
};

}  // namespace hm
