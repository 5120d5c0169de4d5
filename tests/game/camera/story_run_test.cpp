// The camera commands through `story run --scene`: a story scene's camera sent to a lamp and back to the
// player, the views split, the player put in another room.
#include <gtest/gtest.h>

#include <cmath>
#include <nlohmann/json.hpp>

#include "tests/game/story/story_test_support.h"

namespace {

using Json = nlohmann::json;

TEST(CameraStoryRun, TheStoryCameraGoesWhereTheScriptSendsIt) {
    const std::string fixtures = std::string(HM_FIXTURES) + "/camera/";
    auto run = game::test::runTool("run " + fixtures + "story-camera.txt --scene " + fixtures +
                                   "story-camera.json --watch 故事鏡頭 --watch 林安");
    ASSERT_EQ(run.status, 0);
    int stopped = -1, ended = -1;
    std::vector<std::string> errors;
    Json camera, player;
    for (const std::string& line : run.lines) {
        Json j = Json::parse(line);
        if (j["kind"] == "talk" && j["text"] == "鏡頭停在燈前。") stopped = j["frame"];
        if (j["kind"] == "talk" && j["text"] == "完。") ended = j["frame"];
        if (j["kind"] == "error") errors.push_back(j["text"]);
        if (j["kind"] == "object" && j["name"] == "故事鏡頭") camera = j;
        if (j["kind"] == "object" && j["name"] == "林安") player = j;
    }
    // (The first line lets the scene start: the story camera jumps onto a target it has at its start.)
    // Straight to the lamp, 6.08 units at 4 a second; then at the player's 2 a second until the player
    // is inside the dead zone of 3: 3 units.
    EXPECT_NEAR(stopped / 60.0, std::sqrt(37.0) / 4, 0.1);
    EXPECT_NEAR((ended - stopped) / 60.0, 3.0 / 2, 0.7);
    ASSERT_TRUE(camera.is_object());
    EXPECT_NEAR(camera["position"][0].get<double>(), 3, 1e-4);
    EXPECT_NEAR(camera["position"][1].get<double>(), 1, 1e-4);
    EXPECT_EQ(camera["position"][2].get<double>(), -10) << "its own distance kept";
    EXPECT_EQ(player["position"][0].get<double>(), 0) << "the room changed, the place did not";
    ASSERT_EQ(errors.size(), 1u);
    EXPECT_NE(errors[0].find("小場景提燈的元件不存在"), std::string::npos);
}

}  // namespace
