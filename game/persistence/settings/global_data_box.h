#pragma once
#include <cstdint>
#include <glm/vec2.hpp>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "engine/assets/assets.h"

namespace game {

struct ItemData {
    std::string Icon;  // sprite reference
    int32_t ID = 0;
    std::string name = "道具";
};

struct ItemDataBase {
    std::vector<ItemData> list;
};

enum class ReleaseType { InsideTestAlpha = 0, InsidePlayBeta = 1, PopularReleaseCandidate = 2 };

struct qivVersion {
    ReleaseType aReleaseType = ReleaseType::InsideTestAlpha;
    int32_t VersionMajor = 0;
    int32_t VersionFunction = 0;
    int32_t OutputSerialNumber = 0;

    // "0.3.26", with " alpha" or " beta" after it for the inside builds.
    std::string text() const;
};

// The project's canvas defaults and build version, authored in "settings/GlobalDataTest.json":
// {"match": 0.5, "referenceResolution": [1280, 720], "screenMatchMode": 0, "version": {...}}. Every
// field is optional; a bad one is logged and keeps its default.
struct GlobalDataBox {
    static constexpr const char* kPath = "settings/GlobalDataTest.json";

    ItemDataBase aItemDataBase;
    float match = 0.0f;
    glm::vec2 referenceResolution{800.0f, 600.0f};
    int screenMatchMode = 0;  // 0 match width or height, 1 expand, 2 shrink
    std::vector<std::string> Textz;
    std::optional<qivVersion> version;

    static std::shared_ptr<GlobalDataBox> fromJson(const std::string& path, const std::string& text);
};

}  // namespace game

template <>
struct hm::AssetLoader<game::GlobalDataBox> {
    static std::shared_ptr<game::GlobalDataBox> load(Assets& assets, const std::string& path);
};
