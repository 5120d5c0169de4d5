// The quick-time fight in the ghoul-grab story scene: the grab played through with scripted presses,
// won and lost, and the fight's edge cases on its real head display.
#include "game/minigames/qte/mist_city_qte.h"
#include "game/player/simple_player.h"
#include "tests/game/minigames/minigame_world.h"

namespace game::test {
namespace {

// Plays the fight with scripted key presses and checks the head display's animation states, the
// story's talk lines and the outcome stored in the global table of flags. Two tests walk into the
// grab so that the story starts the fight; the others call startGame directly, most of them with
// small data of their own. An outcome is stored for a win and for a loss, but not when the fight
// is switched off midway, so a missing entry has a meaning of its own.
class MistCityQTETest : public MiniGameWorld {
  protected:
    void SetUp() override {
        MiniGameWorld::SetUp();
        load("ghoul-grab");
        fight = on<MistCityQTE>("掙扎");
        ASSERT_NE(fight, nullptr);
        ASSERT_NE(Player::active(), nullptr);
        bigRunner()->observer = [&](const StoryEvent& e) {
            if (e.kind == StoryEvent::Kind::Talk) talks.push_back(e.text);
        };
    }
    void useData(const char* json) {
        std::string error;
        fightData = MistCityQTEData::parse(json, error);
        // parse gives nothing back for data it cannot read and puts the reason in error, which is
        // printed here.
        ASSERT_TRUE(fightData) << error;
        fight->data = fightData;
    }
    // Left is a, right is d, and the remaining button, called space in the data, is e.
    static const char* keyOf(qte::GameInput input) {
        return input == qte::GameInput::l ? "a" : input == qte::GameInput::r ? "d" : "e";
    }
    // Answers every prompt with `answer(prompt)` as soon as it shows; steps until the fight is over.
    void fightWith(const std::function<const char*(int prompt, qte::GameInput wanted)>& answer) {
        // prompt() keeps the same index for as long as a prompt shows, so the last one answered is
        // remembered and each gets a single press. It is negative while none is asked, and -1 here
        // matches no prompt.
        int answered = -1;
        ASSERT_GE(stepUntil(
                      [&] {
                          int p = fight->prompt();
                          if (p >= 0 && p != answered) {
                              answered = p;
                              tap(answer(p, fight->data->inputCommandList[static_cast<size_t>(p)].input));
                          }
                          return fight->isEnd();
                      },
                      900),
                  0);
    }
    std::string headState() const { return Player::active()->ui->currentStateName(); }
    // False both for a lost fight and for one without an outcome; hasResult() tells the two apart.
    bool result() const {
        const bool* value = DataCenter::GlobalDataBoolTable.find(MistCityQTE::result);
        return value && *value;
    }
    bool hasResult() const { return DataCenter::GlobalDataBoolTable.find(MistCityQTE::result) != nullptr; }

    MistCityQTE* fight = nullptr;
    std::shared_ptr<MistCityQTEData> fightData;
    std::vector<std::string> talks;
};

// Walks into the kitchens until the grab starts, and confirms 林安's cry.
#define WALK_INTO_THE_GRAB()                                                            \
    LevelWorld::play("0 down d\n300 up d\n");                                           \
    ASSERT_GE(stepUntil([&] { return bigRunner()->inProgress(); }, 400), 0);            \
    ASSERT_GE(stepUntil([&] { return bigRunner()->wouldAdvanceOnConfirm(); }, 400), 0); \
    EXPECT_EQ(talks, std::vector<std::string>{"林安：——！"});                           \
    EXPECT_TRUE(GameManagerLookup::QIVFind("蝕者")->activeSelf());                      \
    tap("e");                                                                           \
    ASSERT_FALSE(fight->isEnd()) << "the confirm started the fight"

TEST_F(MistCityQTETest, TheGrabWonWithTheRightButtonsLetsHerGo) {
    // As a macro, a failed assertion in it ends this test itself, where in a helper function it
    // would only leave the helper.
    WALK_INTO_THE_GRAB();
    EXPECT_TRUE(bigRunner()->qteMode);
    EXPECT_FALSE(Player::active()->controllable);
    // The alarm plays on the head display first, and the first prompt comes after it.
    EXPECT_EQ(headState(), "exclamation");
    std::vector<std::string> tips;
    fightWith([&](int, qte::GameInput wanted) {
        // The tip is read before the key is pressed, because the answer changes the animation.
        tips.push_back(headState());
        return keyOf(wanted);
    });
    EXPECT_EQ(tips, (std::vector<std::string>{"space-tip", "l-tip", "r-tip", "space-tip", "l-tip", "r-tip",
                                              "space-tip"}));
    EXPECT_TRUE(result());
    talkThrough();
    EXPECT_EQ(talks, (std::vector<std::string>{"林安：——！", "林安甩開那隻手，撞開後門。"}));
    EXPECT_FALSE(GameManagerLookup::QIVFind("蝕者")->activeSelf());
    // This flag is set by the story after the fight, so it shows that the story took its winning
    // branch.
    EXPECT_TRUE(*DataCenter::GlobalDataBoolTable.find("第二章-甩開蝕者"));
    EXPECT_FALSE(bigRunner()->qteMode);
    EXPECT_TRUE(Player::active()->controllable);
    EXPECT_EQ(headState(), "none");
}

TEST_F(MistCityQTETest, AWrongButtonLosesTheGrabAndTheSceneStartsAgain) {
    WALK_INTO_THE_GRAB();
    fightWith([&](int prompt, qte::GameInput wanted) {
        // Prompts 0 and 1 are answered rightly. Prompt 2 wants the right button and gets a, the
        // left one, so the fight is lost with progress already made.
        if (prompt < 2) return keyOf(wanted);
        return wanted == qte::GameInput::l ? "d" : "a";
    });
    // Checked first, since result() alone would also be false if no outcome had been stored.
    EXPECT_TRUE(hasResult());
    EXPECT_FALSE(result());
    ASSERT_GE(stepUntil(
                  [&] {
                      if (bigRunner() && bigRunner()->wouldAdvanceOnConfirm()) bigRunner()->simulateOK();
                      return talks.size() >= 3;
                  },
                  600),
              0);
    EXPECT_EQ(talks, (std::vector<std::string>{"林安：——！", "蝕者的手指收緊了。", "——被抓住了。"}));
    ASSERT_GE(stepUntil(
                  [&] {
                      // The runner and the ghoul are looked up anew on every step and tested for
                      // null, because the reload replaces the scene's objects while this loop
                      // runs.
                      if (bigRunner() && bigRunner()->wouldAdvanceOnConfirm()) bigRunner()->simulateOK();
                      hm::GameObject* ghoul = GameManagerLookup::QIVFind("蝕者");
                      return ghoul && !ghoul->activeSelf();
                  },
                  600),
              0)
        << "the scene was loaded again";
    // The walk into the grab went to the right, so standing this far left shows that the player is
    // back from it.
    EXPECT_LT(Player::active()->transform().position().x, -4);
}

TEST_F(MistCityQTETest, ATimeLimitOfZeroFailsOnThePromptsFirstFrame) {
    useData(
        R"({"gameInputToAnimationNameDictionary": [{"input": "space", "tip": "space-tip", "success": "ok", "fail": "miss"}],
               "inputCommandList": [{"input": "space", "limitTime": 0}]})");
    hm::test::LogCapture log;
    fight->startGame();
    int promptFrames = 0;
    ASSERT_GE(stepUntil(
                  [&] {
                      // Adds 1 for each step after which a prompt is still showing. With a limit
                      // of 0 the prompt is asked and failed within one step, so the count stays 0.
                      promptFrames += fight->prompt() >= 0;
                      return headState() == "miss";
                  },
                  200),
              0);
    EXPECT_EQ(promptFrames, 0) << "the tip never had a frame to be answered in";
    ASSERT_GE(stepUntil([&] { return fight->isEnd(); }, 200), 0);
    EXPECT_TRUE(log.contains("index:0"));
    EXPECT_TRUE(log.contains("fail"));
    EXPECT_FALSE(result());
}

TEST_F(MistCityQTETest, ButtonsOfTheFightAndButtonsItDoesNotKnow) {
    // The table lists only the left and right buttons, which makes e a button that this fight does
    // not know.
    const char* onlyLeftAndRight = R"({"gameInputToAnimationNameDictionary": [
        {"input": "l", "tip": "l-tip", "success": "ok", "fail": "miss"}, {"input": "r", "tip": "r-tip", "success": "ok", "fail": "miss"}],
        "inputCommandList": [{"input": "r", "limitTime": 5}]})";
    struct Case {
        const char* name;
        std::vector<std::vector<const char*>> presses;  // per frame, the keys that go down together
        bool won;
    } cases[] = {
        {"the survey button is not in this fight", {{"e"}, {"d"}}, true},
        {"the wrong button of the fight", {{"a"}}, false},
        {"the wanted and a wrong one together", {{"a", "d"}}, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // An outcome left by the case before would satisfy hasResult() even if this fight stored
        // none.
        DataCenter::GlobalDataBoolTable.clear();
        useData(onlyLeftAndRight);
        fight->startGame();
        ASSERT_GE(stepUntil([&] { return fight->prompt() == 0; }, 200), 0);
        for (const auto& together : c.presses) {
            for (const char* key : together) hold(key);
            step();
            for (const char* key : together) release(key);
            step();
            if (std::string(together.front()) == "e") {
                EXPECT_EQ(fight->prompt(), 0) << "an unknown button does nothing";
            }
        }
        ASSERT_GE(stepUntil([&] { return fight->isEnd(); }, 300), 0);
        EXPECT_EQ(result(), c.won);
        EXPECT_TRUE(hasResult());
    }
}

TEST_F(MistCityQTETest, TheButtonThatStartsTheFightDoesNotAnswerIt) {
    useData(
        R"({"gameInputToAnimationNameDictionary": [{"input": "space", "tip": "space-tip", "success": "ok", "fail": "miss"}],
               "inputCommandList": [{"input": "space", "limitTime": 3}]})");
    // Without a head display there is no alarm to wait for: the first prompt is asked at once.
    Player::active()->ui = {};
    // The key goes down before the fight starts and stays down as the first prompt is asked, which
    // is how a confirm that starts the fight arrives.
    hold("e");
    step();
    fight->startGame();
    EXPECT_EQ(fight->prompt(), 0);
    release("e");
    step(3);
    EXPECT_FALSE(fight->isEnd()) << "the press that started it was not taken as the answer";
    // A new press after the release is taken, so the fight was ignoring the old press and not the
    // button.
    tap("e");
    ASSERT_GE(stepUntil([&] { return fight->isEnd(); }, 100), 0);
    EXPECT_TRUE(result());
}

TEST_F(MistCityQTETest, RestartingBeginsAgainAndDisablingGivesThePlayerBack) {
    fight->startGame();
    ASSERT_GE(stepUntil([&] { return fight->prompt() == 0; }, 300), 0);
    // Moves on to prompt 1, so that the restart below has progress to throw away.
    tap("e");
    ASSERT_GE(stepUntil([&] { return fight->prompt() == 1; }, 300), 0);
    fight->startGame();
    EXPECT_EQ(headState(), "exclamation") << "a second start begins again from the alarm";
    // The second start must not add a second pause, or the single release at the end would leave
    // the world stopped.
    EXPECT_EQ(GameSystem::active()->pauseCount(GameSystem::PauseReason::miniGame), 1);
    step(5);
    fight->gameObject().setActive(false);
    EXPECT_TRUE(fight->isEnd()) << "a story waiting on it goes on";
    EXPECT_TRUE(Player::active()->controllable);
    EXPECT_FALSE(Player::active()->outsideControlNoneControlalbeUI);
    EXPECT_FALSE(Player::active()->ui->enabled()) << "the display is as the player left it";
    EXPECT_EQ(GameSystem::active()->pauseCount(GameSystem::PauseReason::miniGame), 0);
    // A fight switched off midway ends for those waiting on it, but it counts neither as won nor
    // as lost.
    EXPECT_FALSE(hasResult());
}

}  // namespace
}  // namespace game::test
