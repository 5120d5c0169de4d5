/*
 * Runs the story runner without a screen and checks which lines it shows, on which frame, and what
 * its commands change. A test describes a run in HeadlessStoryOptions: the script, key presses, a
 * setup hook for the fresh world and a beforeFrame hook that acts or samples ahead of a numbered
 * frame. runStoryHeadless plays it and returns the events and logged errors. The world is gone by
 * then, so hooks copy what the checks need into locals. The run confirms by itself unless confirm
 * is turned off, which the timing tests do. A few tests call the language and voice helpers
 * directly.
 */
#include <gtest/gtest.h>

#include <filesystem>

#include "engine/audio/wav_file.h"
#include "engine/core/world.h"
#include "engine/platform/command_line.h"
#include "engine/platform/data_folder.h"
#include "engine/ui/canvas.h"
#include "game/audio/BGM.h"
#include "game/audio/audio_control.h"
#include "game/foundation/base/GameTimer.h"
#include "game/level/game_system.h"
#include "game/persistence/data_center.h"
#include "game/story/avg_system.h"
#include "game/story/effect/markup.h"
#include "game/story/many_avg_manager.h"
#include "game/story/story_language.h"
#include "game/story/voice_clip.h"
#include "tests/game/story/story_test_support.h"

namespace game {
namespace {

using Kind = HeadlessStoryEvent::Kind;
using Texts = std::vector<std::string>;

// Sets the text and leaves the other options at their defaults, automatic confirm included.
HeadlessStoryOptions script(std::string text) {
    HeadlessStoryOptions options;
    options.text = std::move(text);
    return options;
}

// The first frame on which the shown text is complete, with no confirm given.
int frameTextCompletes(const std::string& text, std::function<void(hm::World&, AVGSystem&, int)> each = {}) {
    // Stays at -1 if the text is not complete within the 400 frames, which no expected value
    // equals.
    int completed = -1;
    auto options = script(text);
    // An automatic confirm would complete the text early and hide the pace being measured.
    options.confirm = false;
    options.maxFrames = 400;
    options.beforeFrame = [&](hm::World& world, AVGSystem& avg, int frame) {
        if (each) each(world, avg, frame);
        // The hook runs ahead of its frame, so what it sees was done by the frame before. Text
        // completed on frame 10 is first noticed in the call for 11, hence the minus one.
        if (completed < 0 && avg.textOver()) completed = frame - 1;
    };
    runStoryHeadless(options);
    return completed;
}

// A box waits for whole frames. At double speed the interval is 1.5 frames, which costs two, so
// four boxes end on 1 + 3 * 2 = 7. The wait is a box of its own: 一 shows on frame 1, the wait box
// comes on 4, and 二 follows 30 + 3 frames later, on 37.
TEST(DialogueReveal, OneBoxPerIntervalScaledBySpeedJumpsAndWaits) {
    // Boxes show on frames 1, 4, 7, 10 at 0.05 s each (three frames of 1/60 s).
    EXPECT_EQ(frameTextCompletes("一二三四"), 10);
    // Twice the speed halves the interval after the first box.
    EXPECT_EQ(frameTextCompletes("［speed-2］一二三四"), 1 + 3 * 2);
    // A run of jump boxes appears in one frame together with the box after them.
    EXPECT_EQ(frameTextCompletes("［jump］一二三［reset-jump］四"), 1);
    // A wait box adds its time before the next box: 0.5 s is 30 frames.
    EXPECT_EQ(frameTextCompletes("一［wait-0.5］二"), 1 + 3 + 33);
}

TEST(DialogueReveal, RunsWithTheGameClockStoppedAndHoldsUnderPauseAll) {
    EXPECT_EQ(frameTextCompletes("一二三四",
                                 [](hm::World&, AVGSystem&, int frame) {
                                     // Stopping the game timer must not slow the text: it still
                                     // completes on frame 10.
                                     if (frame == 1) GameTimer::active()->setPlaying(false);
                                 }),
              10);
    EXPECT_EQ(frameTextCompletes("一二三四",
                                 [](hm::World&, AVGSystem&, int frame) {
                                     // Paused ahead of frame 2 and released ahead of 102, the text
                                     // loses exactly 100 frames and completes on 110 instead of
                                     // 10. Boxes are delayed and none is skipped.
                                     if (frame == 2) ManyAvgManager::active()->pauseAll();
                                     if (frame == 102) ManyAvgManager::active()->tryContinueAll();
                                 }),
              110);
}

TEST(DialogueReveal, ConfirmCompletesTheTextAndASecondConfirmAdvances) {
    auto options = script("一二三四五六七八\n下一句");
    options.confirm = false;
    // With no delay a confirm counts at once, so frames 3 and 5 can stand this close together.
    options.setup = [](hm::World&, AVGSystem& avg) { avg.confirmDelay = 0; };
    options.beforeFrame = [](hm::World&, AVGSystem& avg, int frame) {
        // Left alone, eight boxes would need until frame 22. The confirm on frame 3 completes
        // them, and the one on frame 5 moves on to the second line.
        if (frame == 3 || frame == 5) avg.simulateOK();
        if (frame == 4) {
            EXPECT_TRUE(avg.textOver());
        }
    };
    auto result = runStoryHeadless(options);
    // The first line begins on frame 0, and the second on the frame of the second confirm.
    EXPECT_EQ(test::framesOf(result, Kind::Talk), (std::vector<int>{0, 5}));
}

TEST(DialogueMarkup, ThroughTheRunner) {
    std::vector<glm::vec4> colours;
    auto options = script(test::fixtureText("markup_lines.txt"));
    options.setup = [](hm::World&, AVGSystem& avg) { avg.confirmDelay = 0; };
    options.beforeFrame = [&](hm::World&, AVGSystem& avg, int) {
        // Samples the colour of the first box on every frame that has boxes. The checks below use
        // the first and the last sample, so they span the whole script.
        const auto& boxes = avg.textShower().EffectWordz;
        if (!boxes.empty()) colours.push_back(boxes.front().aColor);
    };
    auto result = runStoryHeadless(options);
    EXPECT_TRUE(result.ended);
    // A commands-only line shows nothing and goes on at once; the colour carries to the next lines.
    EXPECT_EQ(result.talkTexts(), (Texts{"", "紅色的字", "還是紅色", "前半", "下一句", "\n"}));
    auto talks = test::framesOf(result, Kind::Talk);
    EXPECT_EQ(talks[0], talks[1]);
    ASSERT_FALSE(colours.empty());
    EXPECT_EQ(colours.front(), glm::vec4(1, 0, 0, 1));
    // A reset returns to the style the text began in, which was still red.
    EXPECT_EQ(colours.back(), glm::vec4(1, 0, 0, 1));
    // The break cuts its line when it is revealed, with no confirm: after the two boxes before it,
    // shown in the frame of the confirm and three frames later.
    EXPECT_EQ(talks[4] - talks[3], 6);
}

TEST(DialogueChoice, ThreeOptionsInTwoBoxesAndConfirmBeforeSelection) {
    for (int pick : {1, 2}) {
        auto options = script(test::fixtureText("choice_three.txt"));
        // Without the story log the warning about too many options could not be looked up
        // afterwards.
        options.storyLog = true;
        options.beforeFrame = [&](hm::World&, AVGSystem& avg, int frame) {
            if (frame == 20) avg.simulateOK();  // nothing picked yet: stays open
            if (frame == 25) {
                EXPECT_TRUE(avg.chooseState);
            }
            // The automatic confirm stays on in this run, so the pick is the one thing the choice
            // is waiting for.
            if (frame == 30) avg.chooseByKeyboard(pick);
        };
        auto result = runStoryHeadless(options);
        EXPECT_TRUE(result.ended);
        EXPECT_TRUE(test::loggedLine(result, "過多選項無法正確完整顯示"));
        ASSERT_EQ(test::framesOf(result, Kind::Choice).size(), 1u);
        for (const auto& e : result.events) {
            if (e.kind == Kind::Choice) {
                // The fixture offers a third option, but there are two boxes, so the rest is cut
                // with a warning and the story goes on.
                EXPECT_EQ(e.options, (Texts{"等", "喊"}));
            }
        }
        EXPECT_EQ(result.talkTexts(), (Texts{pick == 1 ? "等" : "喊"}));
        auto talk = test::framesOf(result, Kind::Talk);
        // Confirmed on every frame; only the pick of frame 30 lets it through.
        EXPECT_EQ(talk[0], 30);
    }
}

TEST(DialogueChoice, DynamicTextsFollowTheSelection) {
    struct Case {
        const char* line;
        // What the boxes read after picking option two, and then after going back to option one.
        Texts afterTwo, afterOne;
    } cases[] = {
        {"［選項［問［甲｜乙［丙｜丁［動態改變", {"丙", "丁"}, {"甲", "乙"}},
        // Fewer dynamic texts than boxes: only the boxes it has change.
        {"［選項［問［甲｜乙［丙［動態改變", {"丙", "乙"}, {"甲", "乙"}},
        // Display texts replace what the boxes show; the choices stay the texts to go back to.
        {"［選項［問［甲｜乙［［［［左｜右", {"左", "右"}, {"左", "右"}},
    };
    for (const Case& c : cases) {
        Texts afterTwo, afterOne;
        auto options = script(c.line);
        options.maxFrames = 10;
        options.beforeFrame = [&](hm::World&, AVGSystem& avg, int frame) {
            if (frame == 2) {
                // Option two comes first so that the second pick has something to undo. In the
                // first case the boxes go from 甲 and 乙 to 丙 and 丁 and back again.
                avg.choose2(2);
                afterTwo = avg.choiceBoxTexts;
                EXPECT_EQ(DataCenter::GlobalDataFloatTable.at("系統-選擇"), 2.0f);
                avg.choose2(1);
                afterOne = avg.choiceBoxTexts;
            }
        };
        runStoryHeadless(options);
        EXPECT_EQ(afterTwo, c.afterTwo) << c.line;
        EXPECT_EQ(afterOne, c.afterOne) << c.line;
    }
}

TEST(DialogueTouchControls, AStoryHidesTheMoveButtonsAndAChoicePressesItsButton) {
    // These components belong to the world of the run, so the pointers are used inside the hooks
    // and never after it.
    hm::ui::UIImage *leftMove = nullptr, *rightMove = nullptr;
    QivUIButton *leftChoice = nullptr, *rightChoice = nullptr;
    std::vector<bool> movesShown;
    auto options = script("［選項［問［甲｜乙\n［顯示操作介面\n好");
    // Picks the second option, which should press the right button and leave the left one alone.
    options.choices = {2};
    options.setup = [&](hm::World& world, AVGSystem&) {
        hm::World::Construction construction(world);
        auto* system = world.createObject("game-system").addComponent<GameSystem>();
        system->ep = 1;
        leftMove = world.createObject("left-move").addComponent<hm::ui::UIImage>();
        rightMove = world.createObject("right-move").addComponent<hm::ui::UIImage>();
        hm::GameObject& pad = world.createObject("choose-pad");
        leftChoice = world.createObject("left", &pad).addComponent<QivUIButton>();
        rightChoice = world.createObject("right", &pad).addComponent<QivUIButton>();
        system->leftMoveButton = hm::Handle<hm::ui::UIImage>(leftMove);
        system->rightMoveButton = hm::Handle<hm::ui::UIImage>(rightMove);
        system->leftChoose = hm::Handle<QivUIButton>(leftChoice);
        system->rightChoose = hm::Handle<QivUIButton>(rightChoice);
    };
    bool rightMoveShown = false, rightPressed = false, leftPressed = false;
    // The world is gone after the run: what the test checks is read while it lasts.
    options.beforeFrame = [&](hm::World&, AVGSystem&, int) {
        // Stores changes and not frames. Ending up with {false, true} therefore means one switch
        // from hidden to shown and no flicker between.
        if (movesShown.empty() || movesShown.back() != leftMove->enabled())
            movesShown.push_back(leftMove->enabled());
        rightMoveShown = rightMove->enabled();
        // Overwritten ahead of every frame, so the checks see the state near the end of the run.
        rightPressed = rightChoice->pressed;
        leftPressed = leftChoice->pressed;
    };
    auto result = runStoryHeadless(options);
    EXPECT_TRUE(result.ended);
    // Hidden while the story runs, then shown by the command (and the end keeps them shown).
    EXPECT_EQ(movesShown, (std::vector<bool>{false, true}));
    EXPECT_TRUE(rightMoveShown);
    EXPECT_TRUE(rightPressed);
    EXPECT_FALSE(leftPressed);
    // This static outlives the world, so it is cleared to keep the next test from meeting a system
    // that no longer exists.
    GameSystem::insideActive = {};
}

struct KeyCase {
    const char* name;
    const char* fixture;
    // Pairs of a key name and the frame on which it is pressed.
    std::vector<std::pair<std::string, int>> presses;
    Texts talks;
    std::vector<int> frames;  // of the talks; -1 for one not checked
};

// With a time limit, a key on frame 10 brings its reaction at once, but the section for the
// outcome waits until the time is up at frame 61. With no key, frame 61 brings the wrong reaction.
// Without a limit the first key decides: space on frame 5 is wrong, and the right key on frame 8
// no longer matters.
TEST(DialogueKeyCheck, SectionsForRightWrongAndNoKey) {
    const KeyCase cases[] = {
        {"timed right", "keycheck_timed.txt", {{"e", 10}}, {"按對了", "成功", "之後"}, {10, 61, -1}},
        {"timed wrong", "keycheck_timed.txt", {{"x", 10}}, {"按錯了", "失敗", "之後"}, {10, 61, -1}},
        {"timed none", "keycheck_timed.txt", {}, {"按錯了", "失敗", "之後"}, {61, -1, -1}},
        {"untimed right", "keycheck_untimed.txt", {{"space", 5}, {"e", 8}}, {"按錯了", "之後"}, {5, -1}},
        {"untimed survey", "keycheck_untimed.txt", {{"e", 7}}, {"按對了", "之後"}, {7, -1}},
    };
    for (const KeyCase& c : cases) {
        auto options = script(test::fixtureText(c.fixture));
        options.presses = c.presses;
        auto result = runStoryHeadless(options);
        EXPECT_TRUE(result.ended) << c.name;
        EXPECT_TRUE(result.errors().empty()) << c.name;
        ASSERT_EQ(result.talkTexts(), c.talks) << c.name;
        auto frames = test::framesOf(result, Kind::Talk);
        for (size_t i = 0; i < c.frames.size(); ++i) {
            if (c.frames[i] >= 0) {
                // One frame of slack covers rounding of the time limit; a larger shift is a real
                // change of timing.
                EXPECT_NEAR(frames[i], c.frames[i], 1) << c.name << " talk " << i;
            }
        }
    }
}

TEST(DialogueKeyCheck, MissingEndLineOrMarkerEndsWithAnError) {
    // Ending must come from the script's own error path: a run that just used up its 200 frames
    // would not count as ended.
    auto noEnd = test::runFixture("keycheck_no_end.txt", {.maxFrames = 200});
    EXPECT_TRUE(noEnd.ended);
    EXPECT_TRUE(noEnd.talkTexts().empty());
    EXPECT_EQ(noEnd.errors().size(), 1u);

    // The wrong key needs the section for a wrong answer, which this fixture lacks. The single
    // error has to name the marker that was looked for.
    auto noMarker = test::runFixture("keycheck_no_marker.txt", {.presses = {{"x", 5}}, .maxFrames = 200});
    EXPECT_TRUE(noMarker.ended);
    EXPECT_TRUE(noMarker.talkTexts().empty());
    ASSERT_EQ(noMarker.errors().size(), 1u);
    EXPECT_NE(noMarker.errors()[0].find("［當［錯誤："), std::string::npos);
}

TEST(DialogueLanguage, FilesFillTheDictionaryFirstKeyWins) {
    std::unordered_map<std::string, std::string> dictionary;
    Texts duplicates;
    // A line is cut at its first bracket, so a later ［red］ stays in the text. Carriage returns are
    // removed, a line without a bracket is skipped, and the second "a" is reported and does not
    // replace the first.
    parseLanguageFile("a［一［red］紅\r\nno bracket\nb［二\na［三\n", dictionary,
                      [&](const std::string& key) { duplicates.push_back(key); });
    EXPECT_EQ(dictionary.size(), 2u);
    EXPECT_EQ(dictionary["a"], "一［red］紅");
    EXPECT_EQ(dictionary["b"], "二");
    EXPECT_EQ(duplicates, Texts{"a"});
}

TEST(DialogueLanguage, AFileThatCannotBeLoadedIsLoggedAndTheScriptGoesOn) {
    auto result = test::runFixture("langfile_missing.txt");
    EXPECT_TRUE(result.ended);
    EXPECT_EQ(result.talkTexts(), (Texts{"讀不到也繼續", "最後"}));
    int failures = 0;
    for (const std::string& error : result.errors())
        failures += error.find("讀取語言檔失敗:") != std::string::npos ? 1 : 0;
    // Both failed reads must be logged, and the two talk lines above show that neither stopped the
    // script.
    EXPECT_EQ(failures, 2);
}

TEST(DialogueFaces, OneFaceAtATimeAndTheBoxSizeFollows) {
    auto options = script(
        "［立繪［左［sprites/faces/lin-an.sheet.json#face-calm\n左\n"
        "［立繪［右［sprites/faces/zhou-heng.sheet.json#face-calm\n右\n"
        "［立繪［右［sprites/faces/nobody.png\n沒有\n");
    Texts left, right;
    std::vector<glm::vec2> boxSizes;
    options.setup = [&](hm::World& world, AVGSystem& avg) {
        hm::GameObject& canvas = world.createObject("canvas");
        canvas.addComponent<hm::ui::Canvas>();
        hm::GameObject& box = world.createObject("box", &canvas);
        box.addComponent<hm::ui::UIRect>();
        // A bare box with a rectangle is enough here, as the runner writes its size there.
        avg.talkBoxPool = hm::Handle<hm::GameObject>(&box);
        // The last two numbers are the size, so 800 wide means that a face is shown and 1000 that
        // none is.
        avg.NormalTalkSize = {0, 0, 800, 100};
        avg.NoFaceTalkSize = {0, 0, 1000, 100};
    };
    std::string lastTalk;
    options.beforeFrame = [&](hm::World&, AVGSystem& avg, int) {
        std::string now = visibleText(avg.textShower().EffectWordz);
        // Takes one sample per talk line: frames with unchanged text are passed over, and so are
        // those before the first line, since lastTalk starts empty.
        if (now == lastTalk) return;
        lastTalk = now;
        left.push_back(avg.leftFaceSprite);
        right.push_back(avg.rightFaceSprite);
        boxSizes.push_back(avg.talkBoxPool.get()->getComponent<hm::ui::UIRect>()->sizeDelta);
    };
    auto result = runStoryHeadless(options);
    EXPECT_TRUE(result.ended);
    // Showing a face on one side clears the other. An image that cannot be loaded clears both, and
    // the box then takes its wide size.
    EXPECT_EQ(left, (Texts{"sprites/faces/lin-an.sheet.json#face-calm", "", ""}));
    EXPECT_EQ(right, (Texts{"", "sprites/faces/zhou-heng.sheet.json#face-calm", ""}));
    EXPECT_EQ(boxSizes, (std::vector<glm::vec2>{{800, 100}, {800, 100}, {1000, 100}}));
    ASSERT_EQ(result.errors().size(), 1u);
    EXPECT_EQ(result.errors()[0], "該資源[sprites/faces/nobody.png]並不存在，傳回null。");
}

TEST(DialogueRunner, ResumesFromAnEndedScriptNeverAdvanceTheNextOne) {
    // Holds a resume call from the first script, to be fired when the second one is running.
    std::function<void()> stale;
    auto options = script("［等待［攝影機移動\n第一個腳本");
    options.confirm = false;
    options.maxFrames = 5;
    options.setup = [&](hm::World&, AVGSystem& avg) {
        // If the ending runs this hook, stale is replaced by a resume call made in the middle of
        // the ending. That one must not reach the next script either.
        avg.OnEndOnce = [&avg, &stale] {
            stale = avg.resumer([&avg] { avg.OkToNextAndOpenAllChildAndAddIndexAndHandleOKOrEnd(); });
        };
    };
    options.beforeFrame = [&](hm::World&, AVGSystem& avg, int frame) {
        if (frame == 1) {
            // The first script is waiting for a camera move, and this is the call that would
            // normally wake it. The script is ended and another started before the call is made.
            stale = avg.resumer([&avg] { avg.OkToNextAndOpenAllChildAndAddIndexAndHandleOKOrEnd(); });
            avg.End();
            avg.StartStoryWithPlayers(std::make_shared<StoryTextResource>(StoryTextResource{"b", "一\n二"}));
        }
        if (frame == 2) {
            stale();
            // The second script has two lines, so a resume that got through would show as Index 1.
            EXPECT_EQ(avg.Index, 0);
        }
    };
    runStoryHeadless(options);
}

TEST(DialogueCommands, PermissionsHaltAndStoppingTheSmallDialogues) {
    // The options are built by a lambda called on the spot, which keeps them out of the second
    // half of the test.
    auto halted = runStoryHeadless([] {
        auto o = script("［AVG執行按鍵檢查［否\n不會出現");
        o.maxFrames = 30;
        return o;
    }());
    // Reaching the limit of 30 frames without ending is what is wanted: the command halts the
    // story before its talk line.
    EXPECT_FALSE(halted.ended);
    EXPECT_TRUE(halted.talkTexts().empty());

    // The first command forbids completing the text with a key. The second has a value that is
    // neither yes nor no, so it is logged and must not lift the ban.
    auto options = script(
        "［允許AVG按下按鍵出現全部文字［否\n［允許AVG按下按鍵出現全部文字［也許\n［中止所有對話\n一二三四五"
        "\n");
    options.confirm = false;
    options.storyLog = true;
    bool smallEnded = false;
    options.setup = [&](hm::World& world, AVGSystem&) {
        hm::GameObject& small = world.createObject("AVG-down");
        auto* down = small.addComponent<AVGSystem>();
        // The command that stops all dialogues finds the small one through the manager, so it has
        // to be entered there.
        ManyAvgManager::active()->down = hm::Handle<AVGSystem>(down);
        down->OnEnd = [&] { smallEnded = true; };
        down->StartStoryWithPlayers(
            std::make_shared<StoryTextResource>(StoryTextResource{"small", "小對話"}));
    };
    options.beforeFrame = [](hm::World&, AVGSystem& avg, int frame) {
        if (frame == 3) avg.simulateOK();
        if (frame == 4) {
            // Five boxes need until about frame 13, so on frame 4 the text can be complete only if
            // the confirm of frame 3 was obeyed.
            EXPECT_FALSE(avg.textOver());
        }  // completing early is forbidden
    };
    options.maxFrames = 20;
    auto result = runStoryHeadless(options);
    EXPECT_TRUE(smallEnded);
    EXPECT_TRUE(test::loggedLine(result, "<color=red>參數錯誤!</color>"));
}

}  // namespace
}  // namespace game

namespace game {
namespace {

// Sets the process command line for one test and puts the old one back.
struct CommandLineScope {
    // The old command line is copied in the initialiser list, before the body replaces it. The
    // first argument is the program name, as in a real start.
    explicit CommandLineScope(std::vector<std::string> args) : saved(hm::platform::CommandLine::current()) {
        hm::platform::CommandLine::setCurrent(hm::platform::CommandLine(std::move(args)));
    }
    // Runs on every way out of the test, also when an ASSERT leaves it early.
    ~CommandLineScope() { hm::platform::CommandLine::setCurrent(saved); }
    hm::platform::CommandLine saved;
};

TEST(DialogueReveal, FastTextShowsOneBoxPerFrame) {
    CommandLineScope fast({"hollowmere", "-fastText"});
    // At normal speed the same text takes ten frames.
    EXPECT_EQ(frameTextCompletes("一二三四"), 4);
}

TEST(DialogueVoice, ClipPathsStayUnderTheirFolder) {
    // Slashes, backslashes, colons and control characters become underscores, so a name stays one
    // folder. A name of dots alone gets an underscore in front, as ".." turns into "_..", and an
    // empty name becomes "_". No part can then climb out of recordAudio.
    struct Case {
        const char* maker;
        const char* script;
        const char* key;
        const char* path;
    } cases[] = {
        {"amy", "ch0-gate", "見面:1", "recordAudio/amy/3/ch0-gate/見面_1.wav"},
        {"../..", "a/b", "..\\x", "recordAudio/.._../3/a_b/.._x.wav"},
        {"..", ".", "\x01", "recordAudio/_../3/_./_.wav"},
        {"", "s", "", "recordAudio/_/3/s/_.wav"},
    };
    for (const Case& c : cases)
        EXPECT_EQ(voiceClipRelativePath(c.maker, 3, c.script, c.key).generic_string(), c.path);
}

TEST(DialogueVoice, SilenceIsTrimmedAtBothEnds) {
    hm::audio::AudioClip clip;
    clip.samples = {0, 100, -200, 20000, 0, -9000, 300, 0};
    trimSilence(clip);
    // Loudness is judged without the sign: 100, -200 and 300 go from the ends, -9000 stays. The
    // zero in the middle is kept, because trimming stops at the first loud sample from each side.
    EXPECT_EQ(clip.samples, (std::vector<int16_t>{20000, 0, -9000}));
    hm::audio::AudioClip quiet;
    quiet.samples = {1, 2, 3};
    trimSilence(quiet);
    // A clip with no loud sample at all ends up empty.
    EXPECT_TRUE(quiet.samples.empty());
}

TEST(DialogueVoice, PlayModePlaysTheRecordedClipOfEachLine) {
    std::filesystem::path folder = std::filesystem::temp_directory_path() / "hollowmere-voice-test";
    // Clears what an interrupted earlier run may have left, so the clip found below is the one
    // written here.
    std::filesystem::remove_all(folder);
    hm::platform::setDataFolderOverride(folder);
    hm::audio::AudioClip clip;
    clip.samples.assign(4800, 1000);
    // The path comes from the function under test above, with the maker, script name and line key
    // that the run must arrive at. A line without a key of its own goes by its number, here
    // "line-2".
    std::filesystem::path file = folder / voiceClipRelativePath("tester", 0, "voice", "line-2");
    std::filesystem::create_directories(file.parent_path());
    ASSERT_TRUE(hm::audio::saveWav(clip, file));

    CommandLineScope play({"hollowmere", "-playRecord", "tester"});
    std::vector<std::string> clips;
    auto options = script("第一句\n第二句\n");
    // Has to match the script name in the path of the recording, or the clip is not found.
    options.scriptName = "voice";
    options.beforeFrame = [&](hm::World&, AVGSystem& avg, int) {
        auto* source = avg.talkSouce.get();
        // An empty name stands for no source or no clip, which keeps one entry per frame.
        clips.push_back(source && source->clip() ? source->clip()->name : "");
    };
    auto result = runStoryHeadless(options);
    EXPECT_TRUE(result.ended);
    // The first line has no recording, so the run starts without a clip.
    EXPECT_EQ(clips.front(), "");
    EXPECT_NE(std::find(clips.begin(), clips.end(), "line-2"), clips.end());
    hm::platform::setDataFolderOverride({});
    std::filesystem::remove_all(folder);
}

}  // namespace
}  // namespace game

namespace game {
namespace {

class KnockListener : public hm::Behaviour {
    HM_TYPE(KnockListener)

  public:
    // A script names the method as text, so it must be registered under that name to be callable.
    static void reflect(hm::TypeBuilder<KnockListener>& t) { t.method("Knock", &KnockListener::Knock); }
    void Knock() { ++knocks; }
    int knocks = 0;
};
HM_REGISTER(KnockListener, "KnockListener")

TEST(DialogueActions, SoundsMusicAndCallsGoThroughTheFlowLanguage) {
    KnockListener* listener = nullptr;
    int knocks = 0;  // read while the world lives
    std::string sound, music;
    auto options = script("門［sound-door-creak］開了［bgm-chase］［code-Knock］［sound-no-such-sound］。");
    options.maxFrames = 60;
    options.confirm = false;
    options.setup = [&](hm::World&, AVGSystem& avg) {
        // Sits on the runner's own object, where the code action of the text looks for its method.
        listener = avg.gameObject().addComponent<KnockListener>();
    };
    options.beforeFrame = [&](hm::World& world, AVGSystem&, int) {
        knocks = listener->knocks;
        // A sound plays on an object named after it. The clip's name is copied whenever the object
        // is there, since the object need not last until the end of the run.
        if (hm::GameObject* one = world.find("sound_door-creak")) {
            sound = one->getComponent<hm::audio::AudioSource>()->clip()->name;
        }
        if (hm::GameObject* bgm = BGM::BGMObject()) {
            auto* control = bgm->getComponent<AudioControl>();
            auto* source = bgm->getComponent<hm::audio::AudioSource>();
            // The music may still be waiting in the control or already be playing on the source,
            // so both are read, and the playing clip wins.
            if (control && control->NewSound) music = control->NewSound->name;
            if (source && source->clip()) music = source->clip()->name;
        }
    };
    auto result = runStoryHeadless(options);
    EXPECT_EQ(sound, "door-creak");
    EXPECT_EQ(music, "chase");
    EXPECT_EQ(knocks, 1);  // "call-self" of a text action reaches the text display's object
    // The missing sound is a log line of the clip loader, not a failure of the text.
    EXPECT_EQ(result.talkTexts(), (std::vector<std::string>{"門開了。"}));
}

}  // namespace
}  // namespace game
