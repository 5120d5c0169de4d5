// The talk triggers on a small hall: the simple player walks in, is walked to the talk position, turns,
// and the talk starts; its end callback runs once; the area triggers count areas and characters.
#include <gtest/gtest.h>

#include "engine/assets/assets.h"
#include "engine/input/buttons.h"
#include "engine/input/input.h"
#include "engine/physics/physics_world.h"
#include "engine/scene/scene_manager.h"
#include "game/foundation/base/GameTimer.h"
#include "game/level/scene_lookup.h"
#include "game/player/player_control.h"
#include "game/player/sensing/player_checker.h"
#include "game/player/simple_player.h"
#include "game/story/checkable_end.h"
#include "game/story/many_avg_manager.h"
#include "game/story/triggers/area_talk_triggers.h"
#include "game/story/triggers/talk_trigger.h"
#include "tests/support/recorder.h"

namespace game {
namespace {

// HM_FIXTURES is wrapped in std::string first, so that the path after it is appended to a string
// object.
const std::string kWorld = std::string(HM_FIXTURES) + "/story/world";

// gtest builds a new Hall for each test, so the world and its systems start fresh. The main asset
// root and PlayerLists are reached through static calls and outlive the fixture, which is why both
// are set in SetUp and put back in TearDown.
class Hall : public ::testing::Test {
  protected:
    void SetUp() override {
        // The root has to be set before hm::Assets::main() is handed to the scene manager, because
        // hall.json is then looked up by its bare name.
        hm::Assets::setMainRoot(kWorld);
        PlayerLists::clearPlayers();
        input = &env.world.addSystem<hm::input::Input>();
        scenes = &env.world.addSystem<hm::SceneManager>(env.world, hm::Assets::main());
        env.world.addSystem<hm::PhysicsWorld>();
        ASSERT_NE(scenes->loadFile("hall.json"), nullptr);
        big = ManyAvgManager::active()->GetBigAvg();
        player = Player::active();
        // A fatal failure in SetUp makes gtest skip the test body, so the tests use big and player
        // without checking them for null.
        ASSERT_NE(big, nullptr);
        ASSERT_NE(player, nullptr);
        env.step();
    }
    void TearDown() override {
        PlayerLists::clearPlayers();
        hm::Assets::setMainRoot(hm::Assets::defaultRoot());
    }
    // Gives null both when no object has the name and when the object has no TalkTrigger, so
    // callers check the result before they use it.
    TalkTrigger* trigger(const std::string& name) {
        hm::GameObject* object = GameManagerLookup::QIVFind(name);
        return object ? object->getComponent<TalkTrigger>() : nullptr;
    }
    // Holds a key until the condition holds; the frames taken, or -1.
    template <class F>
    int holdUntil(const std::string& key, F&& done, int limit = 600) {
        // The condition is tested before each frame: one that already holds returns 0 without a
        // step, and one first met after the 600th step still returns -1. The key is released on
        // both ways out, so the next hold starts from a key that is up. The name must be one
        // buttonIndex knows, since its result is dereferenced at once.
        input->press(*hm::input::buttonIndex(key));
        for (int i = 0; i < limit; ++i) {
            if (done()) {
                input->release(*hm::input::buttonIndex(key));
                return i;
            }
            env.step();
        }
        input->release(*hm::input::buttonIndex(key));
        return -1;
    }
    // Confirms every talk line until the big runner is idle.
    void talkThrough() {
        // The 600-frame bound turns a talk that never ends into a failed expectation in the caller
        // instead of a hang. A confirm is sent only when the runner would advance on it; the other
        // frames just let time pass.
        for (int i = 0; i < 600 && big->inProgress(); ++i) {
            if (big->wouldAdvanceOnConfirm()) big->simulateOK();
            env.step();
        }
    }
    float x() const { return player->transform().position().x; }

    hm::test::ManualWorld env;
    hm::input::Input* input = nullptr;
    hm::SceneManager* scenes = nullptr;
    AVGSystem* big = nullptr;
    Player* player = nullptr;
};

TEST_F(Hall, WalkingInWalksThePlayerToTheTalkPositionTurnsItAndTheTalkStartsOnArrival) {
    TalkTrigger* door = trigger("門口的對話");
    ASSERT_NE(door, nullptr);
    // Taken while the trigger still exists. The trigger's object is destroyed when the talk
    // starts, so from then on only this handle may be asked about it, and door must not be
    // dereferenced.
    hm::Handle<hm::GameObject> doorObject(&door->gameObject());
    int overCalls = 0;
    // The callback is set on a trigger that is gone before the talk ends, so a count of 1 after
    // talkThrough shows that the callback outlives the object it was set on.
    door->OnTalkOver = [&] { ++overCalls; };

    ASSERT_GE(holdUntil("d", [&] { return !player->controllable; }), 0) << "the trigger stops the player";
    EXPECT_LT(x(), 3.0f);
    EXPECT_FALSE(big->inProgress()) << "the talk waits for the walk to the talk position";
    int walked = 0;
    while (!big->inProgress() && walked++ < 300) env.step();
    EXPECT_NEAR(x(), 3.0f, 0.01f);
    // A negative x scale faces the player towards smaller x: it stands at 3 and the trigger is at
    // 2.
    EXPECT_LT(player->transform().localScale().x, 0) << "turned back to the trigger at x = 2";
    EXPECT_TRUE(player->triggedAVG);
    EXPECT_FALSE(doorObject) << "a one-time trigger is gone once its talk started";
    EXPECT_EQ(big->callObject.get(), nullptr) << "a destroyed caller reads as none";

    talkThrough();
    EXPECT_EQ(overCalls, 1);
    EXPECT_TRUE(player->controllable);
    EXPECT_FALSE(player->triggedAVG);
    // A later script on the same runner does not run the trigger's callback again.
    big->StartStoryWithPlayers(std::make_shared<StoryTextResource>(StoryTextResource{"later", "之後"}));
    talkThrough();
    EXPECT_EQ(overCalls, 1);
}

TEST_F(Hall, APlayerInATalkOrNotControllableStartsNothingAndLeavesAOneTimeTriggerUnused) {
    TalkTrigger* door = trigger("門口的對話");
    // Starting a story sets triggedAVG and takes control away. Only control is given back below,
    // so triggedAVG alone has to keep the door trigger from firing.
    big->StartStoryWithPlayers(std::make_shared<StoryTextResource>(StoryTextResource{"busy", "忙著"}));
    ASSERT_TRUE(player->triggedAVG);
    player->controllable = true;  // free to walk, but still in a talk
    // 2.6 lies past the trigger at x = 2 and short of its talk position at x = 3, so the player
    // has walked through without being stopped.
    ASSERT_GE(holdUntil("d", [&] { return x() > 2.6f; }), 0);
    EXPECT_FALSE(door->once);
    EXPECT_EQ(big->Story->name, "busy");
}

TEST_F(Hall, AnUnlimitedTriggerWithoutTalkPositionStartsAtOnceEveryTime) {
    TalkTrigger* notice = trigger("公告欄");
    int overCalls = 0;
    // Set once, before the loop, and expected to run for both visits: the count is 1 after the
    // first talk and 2 after the second.
    notice->OnTalkOver = [&] { ++overCalls; };
    for (int visit = 1; visit <= 2; ++visit) {
        SCOPED_TRACE(visit);
        ASSERT_GE(holdUntil("a", [&] { return big->inProgress(); }), 0);
        EXPECT_EQ(big->Story->name, "hall-notice");
        talkThrough();
        EXPECT_EQ(overCalls, visit);
        EXPECT_FALSE(big->inProgress());
        EXPECT_TRUE(player->controllable);
        // Walking back beyond x = -1 takes the player away from the notice, so that the second
        // pass of the loop is a new entry. Without it the player would still be standing there.
        ASSERT_GE(holdUntil("d", [&] { return x() > -1.0f; }), 0);
    }
    EXPECT_NE(trigger("公告欄"), nullptr);
}

TEST_F(Hall, TheTalkOverDeleteRemovesItsObjectWhenTheTalkEnds) {
    hm::GameObject& crate = env.world.createObject("木箱");
    hm::Handle<hm::GameObject> crateHandle(&crate);
    // The deleter watches one trigger and removes one object. The door trigger is itself destroyed
    // when its talk starts, so the removal at the end of the talk must work without it.
    auto* deleter = env.world.createObject("deleter").addComponent<TalkTrigger_TalkOverDelete>();
    deleter->aTalkTrigger = hm::Handle<TalkTrigger>(trigger("門口的對話"));
    deleter->aSceneObject = crateHandle;
    env.step();
    ASSERT_GE(holdUntil("d", [&] { return big->inProgress(); }), 0);
    // The crate must survive the start of the talk and go only with its end.
    EXPECT_TRUE(crateHandle);
    talkThrough();
    EXPECT_FALSE(crateHandle);
}

TEST_F(Hall, AStoryLocksTheSimplePlayerItsOwnSurveyKeyConfirmsAndTheEndGivesItBack) {
    // The player's survey key, remapped in the action table that its mapping reads.
    ActionBindings::current().set(0, InputAction::Survey, {Binding::button("k")});
    // Cleared first, so that the last check on cdSurvey measures what the end of the talk does and
    // not a time left from before.
    player->cdSurvey.ToTriggerTime = 0;
    // The three commands before 第一句 run within the start call, so their effects are checked
    // without a step. The two after it wait for the confirm: the player is disabled while the line
    // shows and enabled with state normal afterwards.
    big->StartStoryWithPlayers(std::make_shared<StoryTextResource>(StoryTextResource{
        "lamp",
        "［設定玩家［提燈&疲勞\n［設定玩家［倒退走\n［禁用Player\n第一句\n［啟用Player\n［設定玩家［一般"}));
    EXPECT_FALSE(player->controllable);
    EXPECT_TRUE(player->triggedAVG);
    EXPECT_EQ(player->state, Player::State::tiDenTired);
    EXPECT_EQ(player->moveState, Player::MoveState::reverse);
    EXPECT_FALSE(player->enabled());
    env.step(40);  // the line is shown and the confirm delay has passed
    ASSERT_TRUE(big->wouldAdvanceOnConfirm());
    input->press(*hm::input::buttonIndex("k"));
    env.step();
    input->release(*hm::input::buttonIndex("k"));
    EXPECT_FALSE(big->inProgress()) << "the player's own survey key confirmed the last line";
    EXPECT_TRUE(player->enabled());
    EXPECT_EQ(player->state, Player::State::normal);
    EXPECT_TRUE(player->controllable);
    EXPECT_FALSE(player->triggedAVG);
    EXPECT_FALSE(player->cdSurvey.ReadIsTrigger(GameTimer::TotalTime)) << "no examining at once after a talk";
    // The action table is reached through a static call and not through the fixture, so the
    // remapped key would otherwise carry over into later tests in the same process.
    ActionBindings::current().resetToDefaults();
}

TEST_F(Hall, BigRunnerStartsAndEndsLockAndFreeTheLevelCharacters) {
    // Characters are listed in playersWithSeperate by hand, the separated one included.
    // PlayerLists::players is filled only near the end, where the condition on 分身 needs it.
    auto character = [&](const std::string& name, bool separate) {
        auto* pc = env.world.createObject(name).addComponent<PlayerControl>();
        pc->IsSeparate = separate;
        PlayerLists::playersWithSeperate.emplace_back(pc);
        return pc;
    };
    PlayerControl* first = character("林安", false);
    PlayerControl* second = character("澈", false);
    auto script = [](const std::string& text) {
        return std::make_shared<StoryTextResource>(StoryTextResource{"t", text});
    };

    big->StartStoryWithPlayer(*first, script("說話"));
    EXPECT_FALSE(first->Controllable);
    EXPECT_FALSE(second->Controllable) << "a big one-player start locks every character";
    EXPECT_EQ(first->usingAvgSystem.get(), big);
    big->CallEnd();
    EXPECT_TRUE(first->Controllable);
    EXPECT_TRUE(second->Controllable);
    EXPECT_EQ(first->usingAvgSystem.get(), nullptr);

    big->StartStoryWithPlayers(script("［強制大對話\n說話"));
    EXPECT_FALSE(first->Controllable);
    EXPECT_FALSE(second->Controllable);
    big->CallEnd();
    EXPECT_TRUE(second->Controllable);

    // A separated character's start leaves the others alone, and so does its end.
    PlayerControl* clone = character("分身", true);
    big->StartStoryWithPlayer(*clone, script("說話"));
    EXPECT_FALSE(clone->Controllable);
    EXPECT_TRUE(second->Controllable);
    // Locked by hand so that the clone's end can be told apart from an end that frees everyone:
    // second must still be locked after CallEnd.
    second->Controllable = false;
    big->CallEnd();
    EXPECT_TRUE(clone->Controllable);
    EXPECT_FALSE(second->Controllable);

    // "分身" reads the first player's separation.
    PlayerLists::players = {hm::Handle<LevelCharacter>(first)};
    first->separateMode = PlayerControl::SeparateMode::separate;
    // With first set to separate the condition holds, so the line inside the block is the first
    // one shown. Were it false, the text would be 沒分開.
    big->StartStoryWithPlayers(script("［如果［分身\n分開了\n［如果結束\n沒分開"));
    EXPECT_EQ(big->textShower().debug_showText(), "分開了");
}

// A stand-alone end condition whose state the test sets directly. The script finds it by the name
// of its object, 鎖, and waits until isEnd() is true.
class Lock : public hm::Behaviour, public ICheckableEnd {
    HM_TYPE(Lock)

  public:
    bool open = false;
    bool isEnd() const override { return open; }
};
HM_REGISTER(Lock, "TestLock")

TEST_F(Hall, ItemsGoToTheNamedPlayerAndAWaitOnALockEndsWhenItOpens) {
    auto* first = env.world.createObject("林安").addComponent<PlayerControl>();
    auto* second = env.world.createObject("澈").addComponent<PlayerControl>();
    // The order matters: 玩家0 and 玩家1 in the script are positions in this list, so 0 is first and 1
    // is second.
    PlayerLists::players = {hm::Handle<LevelCharacter>(first), hm::Handle<LevelCharacter>(second)};
    Lock* lock = env.world.createObject("鎖").addComponent<Lock>();
    auto script = [](const std::string& text) {
        return std::make_shared<StoryTextResource>(StoryTextResource{"t", text});
    };
    // Item lines that name no player go to the starting one. First gains two keys and loses one,
    // leaving 2 - 1 = 1; second gains one through 玩家1; taking 火柴 from 玩家0, who has none, changes
    // nothing.
    big->StartStoryWithPlayer(
        *first, script("［獲得物品［鑰匙\n［獲得物品［鑰匙\n［獲得物品［玩家1［鑰匙\n"
                       "［失去物品［鑰匙\n［失去物品［玩家0［火柴\n［設定男任務目標文字［找到澈\n"
                       "［開始QTE戰\n［等待可結束物件［鎖\n［結束QTE戰\n開了"));
    EXPECT_EQ(first->HasItems, (std::vector<std::string>{"鑰匙"})) << "one of the two keys is taken back";
    EXPECT_EQ(second->HasItems, (std::vector<std::string>{"鑰匙"}));
    // The script has run as far as the wait. The line that ends QTE mode comes after it, so the
    // mode stays on until the lock opens.
    EXPECT_TRUE(big->qteMode);
    EXPECT_TRUE(big->canNotOkToNext) << "waiting on the lock";
    env.step(3);
    EXPECT_TRUE(big->canNotOkToNext);
    lock->open = true;
    env.step();
    EXPECT_FALSE(big->qteMode);
    EXPECT_EQ(big->textShower().debug_showText(), "開了");
    big->CallEnd();

    // Without a starting player the items have no one to go to: logged, and the script goes on.
    big->StartStoryWithPlayers(script("［獲得物品［鑰匙\n［等待可結束物件［沒有這個物件\n後來"));
    // The single key is the one left from the first script. The wait on an object that does not
    // exist is passed over, so 後來 is reached within the start call.
    EXPECT_EQ(first->HasItems.size(), 1u);
    EXPECT_EQ(big->textShower().debug_showText(), "後來");
}

// Area triggers over characters listed by hand, as their areas list the ones that walk in.
TEST_F(Hall, AreaTriggersCountAreasAndDifferentCharacters) {
    auto character = [&](const std::string& name) {
        return hm::Handle<PlayerControl>(env.world.createObject(name).addComponent<PlayerControl>());
    };
    auto first = character("林安"), second = character("澈");
    auto area = [&](const std::string& name) {
        return env.world.createObject(name).addComponent<PlayerChecker>();
    };
    PlayerChecker *west = area("西"), *east = area("東"), *gate = area("門");

    auto* multi = env.world.createObject("兩邊").addComponent<TalkTriggerMultiPlayer>();
    multi->playerCheckers = {hm::Handle<PlayerChecker>(west), hm::Handle<PlayerChecker>(east)};
    multi->Talk = "hall-talk.txt";
    auto* together = env.world.createObject("一起").addComponent<TalkTriggerTogetherPlayer>();
    together->playerChecker = hm::Handle<PlayerChecker>(gate);
    together->Talk = "hall-notice.txt";

    // West holds two characters but east is empty, so one of two areas is occupied. Gate lists two
    // entries for one character, which counts as one. Neither trigger may fire.
    west->Players = {first, second};  // both in the same area
    gate->Players = {first, first};   // one character with two colliders inside
    env.step(3);
    EXPECT_FALSE(big->inProgress());
    EXPECT_TRUE(multi->gameObject().activeSelf());
    EXPECT_TRUE(together->gameObject().activeSelf());

    // Second is now in both lists and the trigger fires, so what counts is that each area has
    // someone, not that the characters differ.
    east->Players = {second};
    env.step();
    EXPECT_TRUE(big->inProgress());
    EXPECT_EQ(big->Story->name, "hall-talk");
    // Firing switches the object off and does not destroy it, so multi can still be dereferenced
    // here.
    EXPECT_FALSE(multi->gameObject().activeSelf()) << "fires once";
    talkThrough();

    // The list is now first, first, second: three entries but two different characters, which is
    // enough.
    gate->Players.push_back(second);
    env.step();
    EXPECT_EQ(big->Story->name, "hall-notice");
    EXPECT_FALSE(together->gameObject().activeSelf());
}

}  // namespace
}  // namespace game
