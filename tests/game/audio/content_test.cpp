/*
 * Reads the scene files as plain JSON, without building a world, and checks that the name of each
 * object carrying a music or sound setter loads a clip.
 */
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <nlohmann/json.hpp>
#include <string>
#include <vector>

#include "engine/assets/assets.h"
#include "game/audio/clip_path.h"

namespace game {
namespace {

// Setters name their clip by their object's name, which nothing else checks: a typo would be silence.
void collectSetterNames(const nlohmann::json& object, std::vector<std::string>& names) {
    // Missing keys count as empty arrays, so an object without components or children simply ends
    // its branch.
    for (const auto& component : object.value("components", nlohmann::json::array())) {
        std::string type = component.value("type", "");
        if (type == "BGMSetter" || type == "SoundSetter") names.push_back(object.value("name", ""));
    }
    for (const auto& child : object.value("children", nlohmann::json::array()))
        collectSetterNames(child, names);
}

TEST(AudioContent, EverySetterInTheScenesNamesAClip) {
    hm::Assets::setMainRoot(HM_SOURCE_ASSETS);
    std::vector<std::string> names;
    for (const auto& entry : std::filesystem::directory_iterator(HM_SOURCE_ASSETS "/scenes")) {
        if (entry.path().extension() != ".json") continue;
        std::ifstream in(entry.path());
        nlohmann::json scene = nlohmann::json::parse(in);
        for (const auto& object : scene.value("objects", nlohmann::json::array()))
            collectSetterNames(object, names);
    }
    // Without this, a renamed component type or JSON key would leave the list empty and the loop
    // below would pass with nothing checked.
    ASSERT_FALSE(names.empty());
    for (const std::string& name : names) EXPECT_NE(loadClip(name), nullptr) << name;
    // The main root is shared by the whole process, so later tests need it put back.
    hm::Assets::setMainRoot(hm::Assets::defaultRoot());
}

}  // namespace
}  // namespace game
