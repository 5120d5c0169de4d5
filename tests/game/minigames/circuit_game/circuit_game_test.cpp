// The corridor's circuit box in the boiler-works level: played from the box with scripted keys, its
// outcome codes, its mended faults and its story command.
#include "engine/ui/canvas.h"
#include "game/minigames/circuit_game/small_game1_connected_circuit.h"
#include "game/minigames/mini_game_starter.h"
#include "game/story/story_text_resource.h"
#include "tests/game/minigames/minigame_world.h"

namespace game::test {
namespace {

using State = SmallGame1_ConnectedCircuit::State;

// Every test starts with a freshly loaded level and the box's component. The helpers press keys as
// a player would and read the grid only to decide which keys to press or to check the outcome.
class CircuitGameTest : public MiniGameWorld {
  protected:
    void SetUp() override {
        MiniGameWorld::SetUp();
        loadLevel("boiler-works");
        circuit = on<SmallGame1_ConnectedCircuit>("走廊配電箱");
        ASSERT_NE(circuit, nullptr);
    }

    // A missing entry reads as 0, so 0 means that no outcome has been written yet. The tests below
    // meet 1 for a win, 3 for a hurt and 4 for leaving with the survey key.
    float result() const {
        return DataCenter::getOrAdd0FromFloatTable(SmallGame1_ConnectedCircuit::resultFloatName);
    }
    // Opens the board directly on the component, without walking to the box or using its starter,
    // and lets one frame pass before the first key.
    void play() {
        circuit->Play(*player());
        step();
    }
    // Waits at most 200 frames for a slide to end; a negative answer from stepUntil means it never
    // did. A fatal failure here leaves only this helper, so the calling test still goes on.
    void waitStable() {
        ASSERT_GE(stepUntil([&] { return circuit->state != State::Moving; }, 200), 0);
    }
    // The column must lie on the board and the game must be taking input. The arrow stops at both
    // ends, so these loops would not finish for a column outside 0 to width - 1.
    void select(int column) {
        while (circuit->PlayerArrowIndex < column) tap("d");
        while (circuit->PlayerArrowIndex > column) tap("a");
    }
    // The turns up that bring column c's answer tile into the middle row.
    int upsFor(int c) const {
        const auto& g = circuit->grid();
        const std::string want(1, circuit->CorrectAnswer[static_cast<size_t>(c)]);
        for (int r = 0; r < g.height; ++r) {
            // An up turn raises a tile by one row and wraps the top one to row 0. With height 5
            // and MiddleY 2, a tile in row 4 gives (2 - 4) % 5 = -2, then 3: it passes rows 0 and
            // 1 and lands in row 2. Adding the height keeps the count from going negative.
            if (g.nameAt(c, r) == want) return ((circuit->MiddleY - r) % g.height + g.height) % g.height;
        }
        // The column holds no tile with the wanted name; solve() treats this as a failure.
        return -1;
    }
    // Solves the board with keys, one column after another; answers the frames since the winning turn.
    void solve() {
        // A turn moves tiles within its own column only, so a column that is right stays right
        // while the next ones are turned.
        for (int c = 0; c < circuit->width; ++c) {
            int ups = upsFor(c);
            ASSERT_GE(ups, 0);
            if (ups == 0) continue;
            select(c);
            for (int i = 0; i < ups && circuit->state != State::Win; ++i) {
                tap("w");
                // Nothing is waited for after the winning turn, so the caller still finds the
                // board in the frame of the win, with tiles on their way.
                if (circuit->state != State::Win) waitStable();
            }
        }
    }
    void expectConsistent() {
        for (int c = 0; c < circuit->width; ++c) {
            for (int r = 0; r < circuit->height; ++r) {
                hm::GameObject* tile = circuit->Imagez(c, r);
                ASSERT_NE(tile, nullptr);
                // The target changes together with the grid, so it has to match even in the middle
                // of a slide. The drawn position follows over several frames and is compared only
                // when nothing is moving.
                EXPECT_EQ(circuit->targetOf(*tile), circuit->positionz(c, r)) << c << "," << r;
                if (circuit->state != State::Moving) {
                    EXPECT_EQ(tile->getComponent<hm::ui::UIRect>()->anchoredPosition,
                              circuit->positionz(c, r));
                }
            }
        }
    }

    SmallGame1_ConnectedCircuit* circuit = nullptr;
};

TEST_F(CircuitGameTest, PlayedFromTheBoxTheWinLightsTheCorridor) {
    std::vector<std::string> talks;
    bigRunner()->observer = [&](const StoryEvent& e) {
        if (e.kind == StoryEvent::Kind::Talk) talks.push_back(e.text);
    };
    LevelWorld::play("0 down d\n62 up d\n");
    // The scripted walk lets go of d at frame 62; 80 steps outlast it, so the player has stopped
    // at the box before the survey key is pressed.
    step(80);
    MiniGameStarter* box = on<MiniGameStarter>("配電箱-觸發");
    ASSERT_TRUE(GameManagerLookup::QIVFind("配電箱-提示")->activeSelf()) << "the hint shows in reach";
    tap("e");
    ASSERT_TRUE(circuit->playing());
    EXPECT_TRUE(box->running());
    EXPECT_FALSE(player()->Controllable);
    EXPECT_FALSE(circuit->isEnd());
    solve();
    ASSERT_EQ(circuit->state, State::Win) << "the winning turn is seen in its frame";
    bool sliding = false;
    for (int c = 0; c < circuit->width; ++c) {
        for (int r = 0; r < circuit->height; ++r) {
            const auto* rect = circuit->Imagez(c, r)->getComponent<hm::ui::UIRect>();
            // One tile away from its cell is enough: it shows that the win is decided by the grid
            // at the turn and does not wait for the slide.
            sliding |= rect->anchoredPosition != circuit->positionz(c, r);
        }
    }
    EXPECT_TRUE(sliding) << "while the tiles still slide";
    const int index = circuit->PlayerArrowIndex;
    tap("a");
    EXPECT_EQ(circuit->PlayerArrowIndex, index) << "input stops once it is won";
    EXPECT_EQ(result(), 0) << "the result waits for the win animation";
    // stepUntil answers the number of frames it took, so this asks for an animation of at least 60
    // frames that is over within 200.
    ASSERT_GE(stepUntil([&] { return circuit->isEnd(); }, 200), 60);
    EXPECT_EQ(result(), 1);
    EXPECT_FALSE(circuit->gameObject().activeSelf());
    EXPECT_TRUE(GameManagerLookup::QIVFind("wire1")->activeSelf());
    EXPECT_FALSE(GameManagerLookup::QIVFind("wire2")->activeSelf());
    talkThrough();
    EXPECT_EQ(talks, std::vector<std::string>{"燈一盞一盞亮了起來，綠得發白。"});
    EXPECT_TRUE(GameManagerLookup::QIVFind("走廊-燈")->activeSelf());
    EXPECT_FALSE(GameManagerLookup::QIVFind("走廊-暗")->activeSelf());
    step(60);
    EXPECT_TRUE(player()->Controllable);
}

TEST_F(CircuitGameTest, TurnsKeepTheTilesAndTheirTargetsInStep) {
    play();
    expectConsistent();
    const char* keys[] = {"w", "d", "s", "s", "a", "a", "w", "d", "d", "w"};
    for (const char* key : keys) {
        SCOPED_TRACE(key);
        tap(key);
        expectConsistent();
        // The board is shuffled, so one of these turns may happen to solve it. Input stops then,
        // and the remaining keys would test nothing.
        if (circuit->state == State::Win) return;
        waitStable();
        expectConsistent();
    }
}

TEST_F(CircuitGameTest, AColumnTurnsOnceWhileItsTilesSlideAndTheArrowStopsAtTheEnds) {
    play();
    select(0);
    const int top = circuit->grid().at(0, circuit->height - 1);
    hold("w");
    step();
    release("w");
    step();
    ASSERT_EQ(circuit->state, State::Moving);
    tap("w");
    // The tile from the top row wraps to row 0 with the first turn. Had the second key counted, it
    // would be in row 1 by now.
    EXPECT_EQ(circuit->grid().at(0, 0), top) << "one turn, not two";
    waitStable();
    tap("a");
    tap("a");
    EXPECT_EQ(circuit->PlayerArrowIndex, 0);
    // Four taps are one more than the number of columns, so the arrow is pushed against the right
    // end even from column 0.
    for (int i = 0; i < 4; ++i) tap("d");
    EXPECT_EQ(circuit->PlayerArrowIndex, circuit->width - 1);
}

TEST_F(CircuitGameTest, TheSurveyKeyLeavesWithFourAndAHurtInterruptsWithThree) {
    struct Case {
        const char* name;
        std::function<void()> interrupt;
        float code;
        const char* line;
    } cases[] = {
        {"survey key", [&] { tap("e"); }, 4, "林安把配電箱的門掩上。還是一片黑。"},
        {"hurt",
         [&] {
             player()->BeHurtAndRepel(1, nullptr, {0, 0});
         },
         3, "手一抖，一串火花從箱子裡跳出來。"},
    };
    // Counted before any game is opened, as the number that each ending has to return to.
    const size_t hooks = player()->OnBeHurtAndRepel.size();
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        std::vector<std::string> talks;
        // The observer refers to the list of this pass, so it is set anew for each case before the
        // game opens.
        bigRunner()->observer = [&](const StoryEvent& e) {
            if (e.kind == StoryEvent::Kind::Talk) talks.push_back(e.text);
        };
        play();
        c.interrupt();
        // No frame is stepped between the hurt and these checks, so the hurt callback has to write
        // the result, end the game and let go of the player within the call itself.
        EXPECT_EQ(result(), c.code);
        EXPECT_TRUE(circuit->isEnd());
        EXPECT_FALSE(circuit->playing());
        EXPECT_FALSE(circuit->player());
        talkThrough();
        EXPECT_EQ(talks, std::vector<std::string>{c.line});
        EXPECT_TRUE(player()->Controllable);
        EXPECT_EQ(player()->OnBeHurtAndRepel.size(), hooks) << "the hurt callback is gone with the game";
        step(70);  // past the hurt's cool-down
    }
}

TEST_F(CircuitGameTest, AHurtDuringTheWinAnimationAndASecondPlayChangeNothing) {
    // The win story has a single line, so a follow-up that started twice would make this 2.
    int lines = 0;
    bigRunner()->observer = [&](const StoryEvent& e) {
        if (e.kind == StoryEvent::Kind::Talk) ++lines;
    };
    const size_t hooks = player()->OnBeHurtAndRepel.size();
    play();
    circuit->Play(*player());  // a second play: still one hurt callback
    EXPECT_EQ(player()->OnBeHurtAndRepel.size(), hooks + 1);
    solve();
    ASSERT_EQ(circuit->state, State::Win);
    // A hurt normally ends the game with 3. Once the board is won it must leave the state alone,
    // and the result further down still has to be 1.
    player()->BeHurtAndRepel(1, nullptr, {0, 0});
    EXPECT_EQ(circuit->state, State::Win);
    ASSERT_GE(stepUntil([&] { return circuit->isEnd(); }, 200), 0);
    // Called by hand after the game is over: it may neither change the stored result nor start the
    // follow-up story again.
    circuit->AnimatorOver();  // a late second end
    EXPECT_EQ(result(), 1);
    talkThrough();
    EXPECT_EQ(lines, 1) << "the follow-up story ran once";
    EXPECT_EQ(player()->OnBeHurtAndRepel.size(), hooks);
}

TEST_F(CircuitGameTest, AGameControllersStickAndButtonsPlayItToo) {
    play();
    select(1);
    // The tile one row under the middle of column 1; a single up turn has to carry it from row 1
    // to row 2.
    const int below = circuit->grid().at(1, 1);
    LevelWorld::play("0 axis lefty -1\n2 axis lefty 0\n30 axis leftx 1\n32 axis leftx 0\n");
    step(3);
    EXPECT_EQ(circuit->grid().at(1, 2), below) << "the stick pushed up turns the column up";
    waitStable();
    // Together with the three steps above, this takes the script past frame 32, where the stick is
    // centred again, however short the slide was.
    step(30);
    EXPECT_EQ(circuit->PlayerArrowIndex, 2) << "and pushed right moves the arrow";
    tap("controller x");
    EXPECT_EQ(result(), 4);
}

TEST_F(CircuitGameTest, WithTwoPadsOnlyThePlayersOwnPadPlaysTheBoxItOpened) {
    input->connectDevice(hm::input::Devices::Kind::Controller, "first pad");
    input->connectDevice(hm::input::Devices::Kind::Controller, "second pad");
    // Pads are counted from one here: 2 is the pad that the taps below call "controller 2".
    player()->aPlayerControlInput.Device = 2;
    LevelWorld::play("0 down d\n62 up d\n");
    step(80);
    tap("controller 1 x");
    ASSERT_FALSE(circuit->playing()) << "the other player's pad does not open it";
    tap("controller 2 x");
    ASSERT_TRUE(circuit->playing());
    step();
    // The check for arrow + 1 needs a starting column left of the last one, because the arrow does
    // not move past the end.
    const int arrow = circuit->PlayerArrowIndex;
    tap("controller 1 dpad right");
    EXPECT_EQ(circuit->PlayerArrowIndex, arrow);
    tap("controller 2 dpad right");
    EXPECT_EQ(circuit->PlayerArrowIndex, arrow + 1);
    tap("a");
    EXPECT_EQ(circuit->PlayerArrowIndex, arrow) << "the player's keys still play beside the pad";
}

TEST_F(CircuitGameTest, AModalMenuBlocksTurns) {
    play();
    hm::GameObject& menu = w.world.createObject("Pause");
    ModalMenu::setOpen(menu, true);
    // A copy of the cells, not a reference, so later turns cannot change it. The cells hold tile
    // numbers, not names, so a turn shows even where two tiles share a name.
    const auto before = circuit->grid().cells;
    tap("w");
    tap("e");
    EXPECT_EQ(circuit->grid().cells, before);
    EXPECT_TRUE(circuit->playing());
    w.world.destroy(&menu);
    step();
    tap("w");
    EXPECT_NE(circuit->grid().cells, before) << "a menu destroyed without closing no longer blocks";
}

TEST_F(CircuitGameTest, TheShuffleOfTheShippedBoardNeverStartsSolved) {
    const auto answer = circuit::letters(circuit->CorrectAnswer);
    for (uint32_t seed = 0; seed < 10000; ++seed) {
        // Seeded before Play, so the number in a failure message is enough to bring the same board
        // back.
        stochastic::Seed(seed);
        circuit->Play(*player());
        ASSERT_FALSE(circuit::solved(circuit->grid(), answer, circuit->MiddleY)) << "seed " << seed;
    }
}

// Each case spoils one thing Play depends on. The board has three columns and 15 markers, hence
// rows 0 to 4, which puts a MiddleY of 5 just past the last row.
TEST_F(CircuitGameTest, ContentThatDoesNotFitIsLoggedAndEndsAtOnce) {
    struct Case {
        const char* name;
        std::function<void(SmallGame1_ConnectedCircuit&)> spoil;
        const char* line;
    } cases[] = {
        {"an answer shorter than the board", [](auto& c) { c.CorrectAnswer = "13"; }, "字數與width 3不同"},
        {"a sprite without an underscore",
         [](auto& c) {
             // The name circuit-panel has no underscore, so no tile name can be read from this
             // sprite.
             c.SpriteSet[4] = hm::render::loadSprite(hm::Assets::main(),
                                                     "sprites/minigames/circuit.sheet.json#circuit-panel");
         },
         "沒有「_」"},
        {"too few markers", [](auto& c) { c.SetPositionObject.pop_back(); }, "SetPositionObject需要15個位置"},
        {"a middle row off the board", [](auto& c) { c.MiddleY = 5; }, "MiddleY 5不在"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        loadLevel("boiler-works");
        // The level is loaded again because the last case altered its box, and the pointer is
        // fetched again because it belonged to the level before.
        circuit = on<SmallGame1_ConnectedCircuit>("走廊配電箱");
        c.spoil(*circuit);
        hm::test::LogCapture log;
        circuit->Play(*player());
        EXPECT_TRUE(log.contains(c.line));
        EXPECT_TRUE(circuit->isEnd());
        EXPECT_FALSE(circuit->playing());
        EXPECT_TRUE(player()->Controllable);
    }
    load("boiler-works");
    circuit = on<SmallGame1_ConnectedCircuit>("走廊配電箱");
    // Unlike the cases above, a bad wire entry does not stop the game. The x is logged and passed
    // over, and 99 does not keep the 3 behind it from lighting.
    circuit->WinShowConnectIndexz = "1,x,99,3";
    hm::test::LogCapture log;
    play();
    EXPECT_TRUE(log.contains("「x」不是Connectorz的編號"));
    circuit->AnimatoeShowConnectWin();
    EXPECT_TRUE(GameManagerLookup::QIVFind("wire1")->activeSelf());
    EXPECT_TRUE(GameManagerLookup::QIVFind("wire3")->activeSelf());
}

TEST_F(CircuitGameTest, TheStoryCommandHoldsTheStarterAtTheBoxUnlessTheGameEndedFirst) {
    AVGSystem* big = bigRunner();
    std::vector<std::string> talks;
    big->observer = [&](const StoryEvent& e) {
        if (e.kind == StoryEvent::Kind::Talk) talks.push_back(e.text);
    };
    auto script = [](const char* text) {
        return std::make_shared<StoryTextResource>(StoryTextResource{"circuit", text});
    };
    // The command opens the board for the story's player and the script runs on to its line
    // without waiting, so the story ends while the game is still open.
    big->StartStoryWithPlayer(*player(), script("［啟動並設定玩家開始小遊戲1［走廊配電箱\n配電箱打開了。"));
    talkThrough();
    EXPECT_TRUE(circuit->playing());
    EXPECT_EQ(circuit->player(), player());
    EXPECT_FALSE(player()->Controllable) << "the script's end left the player at the box";
    tap("e");
    EXPECT_FALSE(circuit->playing());
    talkThrough();
    EXPECT_TRUE(player()->Controllable) << "given back after the box's own story";
    // Without a follow-up story the waiting script goes on; the game is over before it ends, so its end
    // keeps the control it gave back.
    circuit->avgStartData.story.clear();
    talks.clear();
    // The second command holds the script until the box reports its end, so the closing line comes
    // only after the survey key. As the sole entry in talks, it also shows that no follow-up story
    // ran.
    big->StartStoryWithPlayer(
        *player(), script("［啟動並設定玩家開始小遊戲1［走廊配電箱\n［等待可結束物件［走廊配電箱\n好了。"));
    step(3);
    tap("e");
    EXPECT_TRUE(circuit->isEnd());
    talkThrough();
    EXPECT_EQ(talks, std::vector<std::string>{"好了。"});
    EXPECT_TRUE(player()->Controllable);
    EXPECT_EQ(result(), 4);
}

// Built on the plain world, since the other fixture's SetUp loads the boiler works and insists on
// finding its box there.
class SplitScreenCircuit : public MiniGameWorld {};

TEST_F(SplitScreenCircuit, TheBoxIsDrawnInItsPlayersOwnView) {
    loadLevel("rooms-level-two");
    hm::GameObject* box = scenes->instantiateTemplate("templates/minigames/corridor-circuit.json");
    ASSERT_NE(box, nullptr);
    auto* circuit = box->getComponent<SmallGame1_ConnectedCircuit>();
    auto* second = PlayerControl::at(1);
    ASSERT_NE(second, nullptr);
    const auto* display = second->UI->getComponent<hm::ui::Canvas>();
    // Without a bound camera here, two empty cameras could compare equal below and the test would
    // prove nothing.
    ASSERT_TRUE(display && display->boundCamera()) << "the level gives each player a view";
    circuit->Play(*second);
    const auto* canvas = box->getComponent<hm::ui::Canvas>();
    EXPECT_EQ(canvas->renderMode, hm::ui::RenderMode::ScreenSpaceCamera);
    EXPECT_EQ(canvas->boundCamera(), display->boundCamera());
    EXPECT_EQ(box->layer(), second->UI->layer());
    EXPECT_FALSE(second->Controllable);
    EXPECT_TRUE(PlayerControl::at(0)->Controllable) << "the other player plays on";
}

}  // namespace
}  // namespace game::test
