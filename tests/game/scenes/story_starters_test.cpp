/*
 * Checks how a story gets going in a level: by enabling an object that carries a starter, or by
 * calling start with a player. The fixture builds one story runner and a manager that points to
 * it, which is how starters reach the runner without being handed it; tests then watch its
 * progress, its talk events or its end callback. The active manager, the bool table and the asset
 * root are process-wide and reset afterwards.
 */
#include "game/scenes/story/story_starters.h"

#include <gtest/gtest.h>

#include "engine/assets/assets.h"
#include "game/foundation/notice/screen_notice.h"
#include "game/persistence/data_center.h"
#include "game/story/avg_player.h"
#include "game/story/avg_system.h"
#include "game/story/many_avg_manager.h"
#include "tests/support/recorder.h"

namespace game {
namespace {

// The least a story accepts as its player: index 0, not separate, and deaf to changes of control.
// It is enough for a start that gets refused.
struct Walker final : AvgPlayer {
    int avgPlayerIndex() const override { return 0; }
    bool avgIsSeparate() const override { return false; }
    void setAvgControllable(bool) override {}
    void setUsingAvgSystem(hm::Behaviour*) override {}
};

class StoryStarters : public ::testing::Test {
  protected:
    StoryStarters() {
        hm::Assets::setMainRoot(HM_FIXTURES "/scenes-switching");
        env.world.setActiveScene(env.world.createScene("level"));
        hm::World::Construction construction(env.world);
        big = env.world.createObject("big").addComponent<AVGSystem>();
        env.world.createObject("avg").addComponent<ManyAvgManager>()->big = hm::Handle<AVGSystem>(big);
    }
    ~StoryStarters() override {
        ManyAvgManager::insideActive = {};
        DataCenter::GlobalDataBoolTable.clear();
        hm::Assets::setMainRoot(hm::Assets::defaultRoot());
    }
    hm::test::ManualWorld env;
    AVGSystem* big;
};

TEST_F(StoryStarters, AVGPlayStartsOnEnableAndAOnceStarterRecordsItselfOff) {
    hm::GameObject& starter = env.world.createObject("gate-talk");
    // Kept inactive while its components are added and filled in, because enabling is what starts
    // the story; it must not start before the script's path is set.
    starter.setActive(false);
    auto* forever = starter.addComponent<ForeverSceneObject>();
    auto* play = starter.addComponent<AVGPlay>();
    play->avgStartData.story = "story/hello.txt";
    play->Once = true;
    // A starter that plays once uses this component to record itself as off under its object's
    // name, here gate-talk.
    play->aForeverSceneObject = hm::Handle<ForeverSceneObject>(forever);
    std::string talk;
    big->observer = [&talk](const StoryEvent& e) {
        if (e.kind == StoryEvent::Kind::Talk) talk = e.text;
    };
    // No frame is stepped: the story starts inside this call, and the first talk line reaches the
    // observer before it returns.
    starter.setActive(true);
    EXPECT_TRUE(big->inProgress());
    EXPECT_EQ(big->callObject.get(), &starter);
    EXPECT_NE(talk.find("有人嗎？"), std::string::npos) << talk;
    EXPECT_FALSE(DataCenter::GlobalDataBoolTable.at("gate-talk"));
}

// A character in the scene, so that the runner can hand its control back.
class WalkingCharacter : public hm::Behaviour, public AvgPlayer {
    HM_TYPE(WalkingCharacter)
    int avgPlayerIndex() const override { return 0; }
    bool avgIsSeparate() const override { return false; }
    // Keeps the runner's last word, so that the test can ask whether the character is free to
    // move.
    void setAvgControllable(bool on) override { controllable = on; }
    void setUsingAvgSystem(hm::Behaviour*) override {}
    bool controllable = true;
};
HM_REGISTER(WalkingCharacter, "WalkingCharacter")

TEST_F(StoryStarters, AMissingScriptEndsAtOnceAndTheWalkerMovesAgain) {
    // The big style selects the manager's big runner, the one whose callback is set below.
    AvgStartData data{"story/no-such-talk.txt", ShowAvgStyle::big};
    auto& walker = *env.world.createObject("walker").addComponent<WalkingCharacter>();
    int ended = 0;
    big->OnEnd = [&ended] { ++ended; };
    hm::test::LogCapture log;
    // No step follows here either: the story has to end inside start itself, running the end
    // callback exactly once.
    data.start(walker, nullptr);
    EXPECT_FALSE(big->inProgress());
    EXPECT_TRUE(walker.controllable);
    EXPECT_EQ(ended, 1) << "whoever waits on the story hears that it ended";
    EXPECT_TRUE(log.contains("找不到劇本[story/no-such-talk.txt]，故事直接結束"));
    auto* notice = env.world.findObjectOfType<ScreenNotice>();
    ASSERT_NE(notice, nullptr);
    EXPECT_EQ(notice->lines(),
              std::vector<std::string>{"找不到劇本「story/no-such-talk.txt」，這段故事無法播放。"});
}

TEST_F(StoryStarters, AnUnknownStyleIsRefused) {
    // The cast makes a style value that the starter does not recognize.
    AvgStartData data{"story/hello.txt", static_cast<ShowAvgStyle>(7)};
    Walker walker;
    // Catching by hand allows the message to be compared, which EXPECT_THROW does not do. FAIL
    // covers the case where nothing is thrown.
    try {
        data.start(walker, nullptr);
        FAIL() << "no exception";
    } catch (const std::exception& e) {
        EXPECT_STREQ(e.what(), "錯誤的ShowAvgStyle!");
    }
    // The refusal must come before the runner is touched, so no story is left half started.
    EXPECT_FALSE(big->inProgress());
}

}  // namespace
}  // namespace game
