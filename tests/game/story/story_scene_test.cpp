// A scene file with the level's runners, played frame by frame with confirms and a choice.
#include <gtest/gtest.h>

#include <algorithm>

#include "engine/assets/assets.h"
#include "engine/scene/scene_manager.h"
#include "game/level/scene_lookup.h"
#include "game/persistence/data_center.h"
#include "game/story/many_avg_manager.h"
#include "tests/support/recorder.h"

namespace game {
namespace {

TEST(StoryScene, RunnerFromASceneFilePlaysAPackagedScript) {
    hm::test::ManualWorld env;
    hm::Assets assets(std::string(HM_FIXTURES) + "/story/scene");
    auto& scenes = env.world.addSystem<hm::SceneManager>(env.world, assets);
    ASSERT_NE(scenes.loadFile("nurses-station.json"), nullptr);
    // The tables and the call log are static and outlast a single test, so entries left by earlier
    // tests would reach the checks at the end.
    DataCenter::GlobalDataBoolTable.clear();
    DataCenter::GlobalDataFloatTable.clear();
    hm::test::calls().clear();

    AVGSystem* avg = ManyAvgManager::active()->GetBigAvg();
    ASSERT_NE(avg, nullptr);
    hm::GameObject* shower = GameManagerLookup::QIVFind("AVGShower");
    hm::GameObject* choosePanel = GameManagerLookup::QIVFind("chooseParent");
    EXPECT_FALSE(shower->activeSelf());  // hidden when the runner is created
    auto story = assets.load<StoryTextResource>("nurses-station.txt");
    ASSERT_NE(story, nullptr);
    EXPECT_EQ(story->name, "nurses-station");

    std::vector<std::string> shown;
    // Set before the start, because the first line is shown within the start call and would
    // otherwise be missed.
    avg->observer = [&](const StoryEvent& e) {
        if (e.kind == StoryEvent::Kind::Talk) shown.push_back(e.text);
    };
    avg->StartStoryWithPlayers(story);
    EXPECT_EQ(avg->textShower().debug_showText(), "角落有一個舊櫃子。");  // the inactive object counts
    EXPECT_TRUE(shower->activeSelf());

    bool sawPanel = false;
    // The cap of 200 frames turns a script that never ends into a failed check instead of an
    // endless loop.
    for (int frame = 0; frame < 200 && avg->inProgress(); ++frame) {
        if (avg->chooseState) {
            // Read before the pick below, since the panel is expected to be hidden again
            // afterwards.
            sawPanel = sawPanel || choosePanel->activeSelf();
            avg->choose2(1);
        }
        // Confirms only when that would move the script on, so no press is spent on a line that is
        // still waiting.
        if (avg->wouldAdvanceOnConfirm()) avg->simulateOK();
        env.step();
    }
    EXPECT_FALSE(avg->inProgress());
    EXPECT_TRUE(sawPanel);
    EXPECT_FALSE(shower->activeSelf());
    EXPECT_FALSE(choosePanel->activeSelf());
    EXPECT_EQ(shown, (std::vector<std::string>{"角落有一個舊櫃子。", "鈴聲在走廊裡散開。"}));
    auto bell = hm::test::callsOf("bell");
    // Exactly one ping: a command run twice by the line loop would show up here.
    EXPECT_EQ(std::count(bell.begin(), bell.end(), "bell.Ping"), 1);
    EXPECT_TRUE(DataCenter::GlobalDataBoolTable.at("護理站-來過"));
}

}  // namespace
}  // namespace game
