/*
 * Runs input scripts that stop at waits: text is parsed with the conditions of a pretend game,
 * then the result is either inspected as events and steps or played through an Input. Events
 * before the first wait sit in the script itself, and a wait opens a step that holds the events
 * after it. The playing tests set the game's state for a frame before calling beginFrame, because
 * the conditions are asked there. A condition set too late would be seen one frame later and shift
 * the expected frame numbers.
 */
#include "engine/input/input_script.h"

#include <gtest/gtest.h>

#include <map>
#include <string>
#include <vector>

#include "engine/core/log.h"
#include "engine/input/buttons.h"
#include "engine/input/input.h"

namespace hm::input {
namespace {

// Conditions of a pretend game: "flag NAME" reads `flags`, "read" and "choice [read]" read `reading`
// and `choosing`, "story-idle" reads `idle`.
struct FakeGame {
    std::map<std::string, bool> flags;
    bool reading = false, choosing = false, idle = false;
    ScriptConditions conditions;

    // The predicates keep `this` and pointers to the fields, so a FakeGame has to stay where it
    // was built and outlive the scripts that use it. A copy would still read the first object.
    FakeGame() {
        // There are two stages: this outer function runs while a line is parsed and may refuse its
        // arguments, and the predicate it returns is asked during play.
        conditions.add("flag", [this](const std::vector<std::string>& args, std::string& error)
                                   -> std::optional<ScriptPredicate> {
            if (args.size() != 1) {
                error = "expected: flag NAME";
                return std::nullopt;
            }
            // The name is copied because the predicate runs long after the parsed arguments are
            // gone. Looking up a flag that was not set creates it as false, so such a wait simply
            // does not hold yet.
            return [this, name = args[0]] { return flags[name]; };
        });
        // Captures the address and not the value, so that a change to the field between two frames
        // is seen.
        auto plain = [](bool* value) {
            return [value](const std::vector<std::string>&, std::string&) -> std::optional<ScriptPredicate> {
                return [value] { return *value; };
            };
        };
        conditions.add("read", plain(&reading));
        conditions.add("choice", plain(&choosing));
        conditions.add("story-idle", plain(&idle));
    }
};

// Collects what is logged during `run`. The text is copied, as a string_view need not outlast the
// call, and the sink is removed because it writes to a local vector.
std::vector<std::string> logged(const std::function<void()>& run) {
    std::vector<std::string> lines;
    int sink = log::addSink([&](log::Level, std::string_view text) { lines.emplace_back(text); });
    run();
    log::removeSink(sink);
    return lines;
}

// For refused lines only `line` and `accepted` matter; the other fields are compared after a
// successful parse. A `within` of -1 stands for a line that gives no limit.
struct ParseCase {
    std::string line;
    bool accepted;
    ScriptWait::Kind kind = ScriptWait::Kind::Until;
    int within = -1;
    std::string key = {};  // talk / choose
};

TEST(InputScriptWaits, LinesParseOrAreRefusedWithTheirLine) {
    FakeGame game;
    const std::vector<ParseCase> cases = {
        {"wait flag door", true, ScriptWait::Kind::Until, -1, ""},
        {"wait flag door within 90", true, ScriptWait::Kind::Until, 90, ""},
        {"wait flag", false, ScriptWait::Kind::Until, -1, ""},  // the condition refuses its arguments
        {"wait nothing-such", false, ScriptWait::Kind::Until, -1, ""},  // unknown condition
        {"wait", false, ScriptWait::Kind::Until, -1, ""},  // no condition
        {"wait flag door within", false, ScriptWait::Kind::Until, -1, ""},  // "within" as the flag's second argument
        {"wait flag door within -3", false, ScriptWait::Kind::Until, -1, ""},
        {"wait flag door within many", false, ScriptWait::Kind::Until, -1, ""},
        {"talk", true, ScriptWait::Kind::Talk, -1, "return"},
        {"talk e within 300", true, ScriptWait::Kind::Talk, 300, "e"},
        {"talk left shift until flag door", true, ScriptWait::Kind::Talk, -1, "left shift"},
        {"talk until flag door within 40", true, ScriptWait::Kind::Talk, 40, "return"},
        {"talk nokey", false, ScriptWait::Kind::Talk, -1, ""},
        {"talk until", false, ScriptWait::Kind::Talk, -1, ""},
        {"choose 2", true, ScriptWait::Kind::Choose, -1, "2"},
        {"choose 1 within 600", true, ScriptWait::Kind::Choose, 600, "1"},
        {"choose 0", false, ScriptWait::Kind::Choose, -1, ""},
        {"choose 12", false, ScriptWait::Kind::Choose, -1, ""},
        {"choose", false, ScriptWait::Kind::Choose, -1, ""},
    };
    for (const ParseCase& c : cases) {
        SCOPED_TRACE(c.line);
        ScriptSources sources;
        sources.conditions = &game.conditions;
        InputScript script;
        auto lines = logged([&] { script = parseInputScript("1 tap e\n" + c.line + "\n", "bot.txt", sources); });
        if (!c.accepted) {
            // A refused wait leaves no step behind, and it logs exactly one message.
            EXPECT_TRUE(script.steps.empty());
            ASSERT_EQ(lines.size(), 1u);
            EXPECT_NE(lines[0].find("bot.txt:2"), std::string::npos) << lines[0];
            continue;
        }
        EXPECT_TRUE(lines.empty());
        ASSERT_EQ(script.steps.size(), 1u);
        const ScriptWait& wait = script.steps[0].wait;
        EXPECT_EQ(wait.kind, c.kind);
        EXPECT_EQ(wait.within, c.within);
        EXPECT_EQ(wait.where, "bot.txt:2");
        if (!c.key.empty()) {
            EXPECT_EQ(buttonName(wait.key), c.key);
        }
    }
}

TEST(InputScriptWaits, IncludesSpliceInPlaceAndExitEndsThePart) {
    FakeGame game;
    std::map<std::string, std::string> files = {
        {"bots/inner.txt", "0 tap e\nwait flag inner\ninclude bots/innermost.txt\n"},
        {"bots/innermost.txt", "3 tap f\n"},
        {"bots/loop.txt", "include bots/loop.txt\n"},
    };
    ScriptSources sources;
    sources.conditions = &game.conditions;
    sources.read = [&](std::string_view path) -> std::optional<std::string> {
        auto it = files.find(std::string(path));
        if (it == files.end()) return std::nullopt;
        return it->second;
    };
    InputScript script;
    auto lines = logged([&] {
        script = parseInputScript("0 tap a\ninclude bots/inner.txt\n5 tap g\nexit 7\ninclude bots/missing.txt\n",
                                  "main.txt", sources);
    });
    ASSERT_EQ(lines.size(), 1u);
    EXPECT_NE(lines[0].find("main.txt:5"), std::string::npos);
    EXPECT_EQ(script.events.size(), 4u);  // a and e, down and up
    // The included file brings the wait, yet g from the outer file lands in the step that wait
    // opened. Splicing therefore carries on with the current step instead of returning to the
    // outer file's own.
    ASSERT_EQ(script.steps.size(), 1u);
    EXPECT_EQ(script.steps[0].wait.where, "bots/inner.txt:2");
    const auto& after = script.steps[0].events;
    ASSERT_EQ(after.size(), 5u);  // f, g, exit
    EXPECT_EQ(after.back().kind, ScriptEvent::Kind::Exit);
    EXPECT_EQ(after.back().slot, 7);
    EXPECT_EQ(after.back().frame, 7);  // after g's release at 6
    EXPECT_TRUE(script.endsRun());

    // A file that includes itself has to end in an error from the depth limit, not in endless
    // recursion.
    lines = logged([&] { parseInputScript("include bots/loop.txt\n", "main.txt", sources); });
    ASSERT_FALSE(lines.empty());
    EXPECT_NE(lines.back().find("too deep"), std::string::npos);
}

// Plays `frames` frames and answers, per frame, whether `key` went down in it.
std::vector<int> downFrames(Input& input, int frames, const std::string& key, const std::function<void(int)>& before) {
    std::vector<int> out;
    for (int i = 0; i < frames; ++i) {
        // Runs ahead of beginFrame so that state set for frame i counts in frame i.
        before(i);
        input.beginFrame();
        if (input.getKeyDown(key)) out.push_back(i);
    }
    return out;
}

// The flag turns true at frame 6, which becomes frame 0 of the events after the wait: b goes down
// at 6 + 0 and c at 6 + 2 = 8.
TEST(InputScriptWaits, FramesAfterAWaitCountFromTheFrameItHeld) {
    FakeGame game;
    ScriptSources sources;
    sources.conditions = &game.conditions;
    Input input;
    input.play(parseInputScript("0 tap a\nwait flag go\n0 tap b\n2 tap c\n", "t", sources));
    std::vector<int> b, c;
    for (int i = 0; i < 12; ++i) {
        game.flags["go"] = i >= 6;
        input.beginFrame();
        if (input.getKeyDown("b")) b.push_back(i);
        if (input.getKeyDown("c")) c.push_back(i);
    }
    EXPECT_EQ(b, std::vector<int>{6});
    EXPECT_EQ(c, std::vector<int>{8});
    EXPECT_FALSE(input.playing());
}

TEST(InputScriptWaits, TalkConfirmsEachReadLineUntilItsConditionHolds) {
    FakeGame game;
    ScriptSources sources;
    sources.conditions = &game.conditions;
    Input input;
    input.play(parseInputScript("talk until flag done\n0 tap x\n", "t", sources));
    // A line is ready to confirm again two frames after each confirm; the conversation ends at frame 8.
    int lastConfirm = -10;
    std::vector<int> confirms, x;
    for (int i = 0; i < 14; ++i) {
        // With -10 as the starting value, frame 0 is ready at once (0 - -10 = 10). After that a
        // gap of 3 is needed, which gives confirms at 0, 3 and 6; at frame 8 the flag ends the
        // talk and x fires in that same frame.
        game.reading = i < 8 && i - lastConfirm >= 3;
        game.flags["done"] = i >= 8;
        input.beginFrame();
        if (input.getKeyDown("return")) confirms.push_back(lastConfirm = i);
        if (input.getKeyDown("x")) x.push_back(i);
        // Press and release must fall in different frames, so that a confirm is seen as a held key
        // for at least one snapshot.
        EXPECT_FALSE(input.getKeyDown("return") && input.getKeyUp("return")) << i;
    }
    EXPECT_EQ(confirms, (std::vector<int>{0, 3, 6}));
    EXPECT_EQ(x, std::vector<int>{8});
}

TEST(InputScriptWaits, ChooseTapsItsDigitOnceTheChoiceShows) {
    FakeGame game;
    ScriptSources sources;
    sources.conditions = &game.conditions;
    Input input;
    input.play(parseInputScript("choose 2\n1 tap y\n", "t", sources));
    // The choice stays open from frame 3 to frame 9, but the digit is tapped once, not again in
    // each of those frames.
    auto twos = downFrames(input, 10, "2", [&](int i) { game.choosing = i >= 3; });
    EXPECT_EQ(twos, std::vector<int>{3});
}

TEST(InputScriptWaits, AWaitThatDoesNotHoldWithinItsFramesStopsTheScript) {
    FakeGame game;
    ScriptSources sources;
    sources.conditions = &game.conditions;
    Input input;
    input.play(parseInputScript("wait flag never within 5\n0 tap z\n", "bots/x.txt", sources));
    // Ten frames run well past the limit of five. The timeout stops play and logs one line with
    // the place and the condition's own words.
    auto lines = logged([&] { downFrames(input, 10, "z", [](int) {}); });
    EXPECT_TRUE(input.scriptTimedOut());
    EXPECT_FALSE(input.playing());
    ASSERT_EQ(lines.size(), 1u);
    EXPECT_NE(lines[0].find("輸入腳本等待逾時：bots/x.txt:1 flag never"), std::string::npos) << lines[0];
}

TEST(InputScriptWaits, ReadingTimeDoesNotCountTowardsWithin) {
    FakeGame game;
    ScriptConditions& global = ScriptConditions::global();
    // The pause is asked on the global conditions even though the script takes its conditions from
    // `game`. It holds in each frame here, so the limit of 3 does not run out before the flag
    // turns true at frame 15.
    global.readingPause = [&] { return true; };
    ScriptSources sources;
    sources.conditions = &game.conditions;
    Input input;
    input.play(parseInputScript("wait flag late within 3\n", "t", sources));
    downFrames(input, 20, "z", [&](int i) { game.flags["late"] = i >= 15; });
    // The global object outlives this test; left in place, the hook would stop the limits of later
    // waits and keep a reference to a finished scope.
    global.readingPause = {};
    EXPECT_FALSE(input.scriptTimedOut());
    EXPECT_FALSE(input.playing());
}

TEST(InputScriptWaits, ExitEndsTheScriptWithItsCode) {
    Input input;
    input.play(parseInputScript("2 exit 5\n4 tap q\n", "t"));
    // Exit comes at frame 2, so the tap due at frame 4 is dropped although eight frames are
    // played.
    auto qs = downFrames(input, 8, "q", [](int) {});
    EXPECT_TRUE(qs.empty());
    EXPECT_EQ(input.scriptExit(), 5);
    // Formatting gives back the text that was parsed, with the frame first and the code last.
    EXPECT_EQ(formatScriptEvent(parseInputScript("2 exit 5\n", "t").events.at(0)), "2 exit 5");
}

}  // namespace
}  // namespace hm::input
