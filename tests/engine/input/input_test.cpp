/*
 * Checks how input from scripts, direct calls and SDL events becomes per-frame state. Presses,
 * text and wheel movement gather between frames, and beginFrame turns them into the snapshot that
 * the getters read, so a check on them follows a beginFrame call. Down, up, typed text and wheel
 * last for one frame, while held keys, axes and the mouse position stay until changed. Recordings
 * are written in the script format, which lets them be parsed and played by a second Input.
 */
#include "engine/input/input.h"

#include <SDL2/SDL_events.h>
#include <gtest/gtest.h>

#include <cstdio>
#include <string>
#include <vector>

#include "engine/core/log.h"

namespace hm::input {
namespace {

struct Frame {
    bool down, held, up;
};

// Advances the input itself: each entry is the key's state right after one beginFrame, so index i
// is the i-th frame since the call.
std::vector<Frame> runKey(Input& input, int frames, const std::string& key) {
    std::vector<Frame> out;
    for (int i = 0; i < frames; ++i) {
        input.beginFrame();
        out.push_back({input.getKeyDown(key), input.getKey(key), input.getKeyUp(key)});
    }
    return out;
}

TEST(Input, ScriptedPressIsDownForExactlyOneFrame) {
    Input input;
    input.beginFrame();  // the script starts mid-run, counting from the next frame
    input.play(parseInputScript("2 down left shift\n5 up left shift\n", "press"));
    auto frames = runKey(input, 8, "left shift");
    for (int i = 0; i < 8; ++i) {
        SCOPED_TRACE(i);
        EXPECT_EQ(frames[i].down, i == 2);
        // Held covers frames 2, 3 and 4. In frame 5 the release has already taken effect, so `up`
        // is true while `held` is false.
        EXPECT_EQ(frames[i].held, i >= 2 && i < 5);
        EXPECT_EQ(frames[i].up, i == 5);
    }
    EXPECT_FALSE(input.playing());
}

TEST(Input, TapAndBetweenFramePressBothCountForOneFrame) {
    Input input;
    input.play(parseInputScript("0 tap e", "tap"));
    // A tap spreads over two frames: down and held in frame 0, up in frame 1. That differs from
    // the quick press below, where both edges share a frame.
    auto tap = runKey(input, 3, "e");
    EXPECT_TRUE(tap[0].down && tap[0].held && !tap[0].up);
    EXPECT_TRUE(!tap[1].down && !tap[1].held && tap[1].up);
    EXPECT_TRUE(!tap[2].down && !tap[2].held && !tap[2].up);

    // Down and up before one snapshot: still down and up in that frame, not held.
    input.press(*buttonIndex("space"));
    input.release(*buttonIndex("space"));
    // The edges are kept apart from the held state; otherwise a press shorter than a frame would
    // vanish.
    auto quick = runKey(input, 2, "space");
    EXPECT_TRUE(quick[0].down && !quick[0].held && quick[0].up);
    EXPECT_FALSE(quick[1].down || quick[1].up);
}

TEST(Input, KeyNamesComeFromTheTableAndUnknownNamesAnswerFalse) {
    Input input;
    for (const char* name :
         {"escape", "space", "return", "left shift", "right shift", "left ctrl", "right ctrl", "left alt",
          "right alt", "a", "z", "0", "9", "up", "left", "f1", "f12"}) {
        SCOPED_TRACE(name);
        // Stops the test on a missing name, since the next line dereferences the result.
        ASSERT_TRUE(buttonIndex(name).has_value());
        EXPECT_EQ(buttonName(*buttonIndex(name)), name);
    }
    // Keyboard buttons share their index with the SDL scancode, which is why the tests can hand
    // SDL_SCANCODE values straight to press and release.
    EXPECT_EQ(*buttonIndex("left shift"), SDL_SCANCODE_LSHIFT);
    EXPECT_EQ(*buttonIndex("return"), SDL_SCANCODE_RETURN);

    input.press(SDL_SCANCODE_Q);
    input.beginFrame();
    EXPECT_TRUE(input.anyKeyDown());
    // Q is down at this moment, so the false answer for "Q" shows that names are matched by case:
    // the table has "q".
    for (const char* unknown : {"Q", "attack", "joystick button 99", "mouse -1", ""}) {
        EXPECT_FALSE(input.getKey(unknown)) << unknown;
    }
    // Nothing released the key, so in the second frame it is no longer newly down but still held.
    input.beginFrame();
    EXPECT_FALSE(input.anyKeyDown());
    EXPECT_TRUE(input.anyKey());
}

TEST(Input, SdlEventsReachTheSnapshot) {
    Input input;
    // The height is needed to turn the mouse position over: SDL counts y from the top, so 150 in a
    // window of 600 becomes 450.
    input.setScreenSize({800, 600});
    SDL_Event e{};
    e.type = SDL_KEYDOWN;
    e.key.keysym.scancode = SDL_SCANCODE_RSHIFT;
    input.handleEvent(e);
    // SDL_Event is a union, so it is cleared before each new kind of event to keep leftovers of
    // the last one out.
    e = {};
    e.type = SDL_MOUSEBUTTONDOWN;
    // SDL numbers the right button 3, while here it answers to index 1 and to the name "mouse 1".
    e.button.button = SDL_BUTTON_RIGHT;
    input.handleEvent(e);
    e = {};
    e.type = SDL_MOUSEMOTION;
    e.motion.x = 100;
    e.motion.y = 150;
    input.handleEvent(e);
    e = {};
    e.type = SDL_MOUSEWHEEL;
    e.wheel.preciseY = 1;
    input.handleEvent(e);
    e = {};
    e.type = SDL_CONTROLLERBUTTONDOWN;
    e.cbutton.button = SDL_CONTROLLER_BUTTON_START;
    input.handleEvent(e);
    input.beginFrame();

    EXPECT_TRUE(input.getKeyDown("right shift"));
    EXPECT_TRUE(input.getMouseButtonDown(1));
    EXPECT_FALSE(input.getMouseButtonDown(2));
    EXPECT_TRUE(input.getKeyDown("mouse 1"));
    EXPECT_TRUE(input.getKeyDown("controller start"));
    EXPECT_EQ(input.mousePosition(), glm::vec2(100, 450));  // origin bottom left
    EXPECT_FLOAT_EQ(input.mouseWheel(), 1.0f);

    // A held key's auto-repeat is not another press.
    e = {};
    e.type = SDL_KEYDOWN;
    e.key.keysym.scancode = SDL_SCANCODE_RSHIFT;
    e.key.repeat = 1;
    input.handleEvent(e);
    input.beginFrame();
    EXPECT_FALSE(input.getKeyDown("right shift"));
    EXPECT_TRUE(input.getKey("right shift"));
    // No wheel event came in this frame, so the value falls back to zero instead of keeping the
    // last scroll.
    EXPECT_FLOAT_EQ(input.mouseWheel(), 0.0f);
}

TEST(Input, AxesHaveADeadZoneThatGivesExactlyZero) {
    Input input;
    struct Case {
        float raw, expected;
    };
    // Compared exactly: values inside the zone, such as -0.19, must give a true zero and not a
    // tiny drift, and 2.0 is clamped to 1. Axes are read here without a beginFrame in between.
    for (Case c :
         {Case{0.0f, 0.0f}, {0.1f, 0.0f}, {-0.19f, 0.0f}, {1.0f, 1.0f}, {-1.0f, -1.0f}, {2.0f, 1.0f}}) {
        input.setAxis("leftx", c.raw);
        EXPECT_EQ(input.axis("leftx"), c.expected) << c.raw;
    }
    input.setAxis("leftx", 0.6f);
    // Outside the zone the value is lowered rather than passed on: 0.6 comes out somewhere between
    // 0 and 0.6.
    EXPECT_GT(input.axis("leftx"), 0.0f);
    EXPECT_LT(input.axis("leftx"), 0.6f);

    input.setAxis("leftx", 0.0f);
    // The stick is back at zero, so the -1 on "horizontal" comes from the key alone. A key press
    // needs beginFrame before it counts.
    input.press(SDL_SCANCODE_A);
    input.beginFrame();
    EXPECT_EQ(input.axis("horizontal"), -1.0f);
    // SDL's stick axis grows downwards and "vertical" grows upwards, hence the change of sign.
    input.setAxis("lefty", 1.0f);  // stick pushed down
    EXPECT_EQ(input.axis("vertical"), -1.0f);
}

TEST(Input, ScriptErrorsAreLoggedAndTheRestIsKept) {
    std::vector<std::string> lines;
    int sink = log::addSink([&](log::Level, std::string_view text) { lines.emplace_back(text); });
    InputScript script = parseInputScript(
        "# comment\n"
        "1 down space\n"
        "x down space\n"
        "2 down not a key\n"
        "3 axis leftx\n"
        "4 jump\n"
        "5 axis leftx 0.5\n",
        "broken.txt");
    // Removed before the checks, because a failing ASSERT returns at once and would leave a sink
    // pointing at a dead vector.
    log::removeSink(sink);
    // Of the seven lines, the first is a comment and the second and last are valid. The four
    // between have a bad frame, an unknown key, a missing value and an unknown word, and each logs
    // one error.
    ASSERT_EQ(script.events.size(), 2u);
    EXPECT_EQ(script.events[1].kind, ScriptEvent::Kind::Axis);
    ASSERT_EQ(lines.size(), 4u);
    EXPECT_NE(lines[0].find("broken.txt:3"), std::string::npos);
    EXPECT_NE(lines[1].find("broken.txt:4"), std::string::npos);
}

TEST(Input, RecordingReplaysToTheSameFrames) {
    Input player;
    player.beginFrame();
    // Counting starts with the next beginFrame. The script's frame 0 is therefore empty, the press
    // falls in frame 1 and the release and scroll in frame 3.
    player.startRecording();
    player.beginFrame();
    player.press(SDL_SCANCODE_LCTRL);
    player.setAxis("rightx", -0.5f);
    player.moveMouse({10, 20});
    player.beginFrame();
    player.beginFrame();
    player.release(SDL_SCANCODE_LCTRL);
    player.scroll(-2);
    player.beginFrame();
    std::string text = player.stopRecording();

    Input replay;
    replay.play(parseInputScript(text, "recording"));
    std::vector<bool> held;
    for (int i = 0; i < 5; ++i) {
        replay.beginFrame();
        held.push_back(replay.getKey("left ctrl"));
        if (i == 3) {
            EXPECT_TRUE(replay.getKeyUp("left ctrl"));
            EXPECT_FLOAT_EQ(replay.mouseWheel(), -2.0f);
        }
    }
    EXPECT_EQ(held, (std::vector<bool>{false, true, true, false, false}));
    // The recording has ended by now, but the axis and the mouse position keep their last values.
    EXPECT_FLOAT_EQ(replay.axis("rightx"), player.axis("rightx"));
    EXPECT_EQ(replay.mousePosition(), player.mousePosition());
}

TEST(Input, TypedTextArrivesForOneFrameFromScriptsAndSdlAlike) {
    Input input;
    // Bare text runs to the end of its line, while quotes keep the outer spaces and allow escapes.
    // Both lines belong to frame 0, so their texts are joined in script order.
    input.play(parseInputScript("0 text 寒舍 lamp\n0 text \"  two \\\"quoted\\\" \"\n", "typing"));
    input.beginFrame();
    EXPECT_EQ(input.typedText(), "寒舍 lamp  two \"quoted\" ");
    input.beginFrame();
    EXPECT_EQ(input.typedText(), "");

    SDL_Event e{};
    e.type = SDL_TEXTEDITING;
    std::snprintf(e.edit.text, sizeof e.edit.text, "%s", "ㄏㄢˊ");
    e.edit.start = 2;
    input.handleEvent(e);
    input.beginFrame();
    EXPECT_EQ(input.typedText(), "");
    EXPECT_EQ(input.composition(), "ㄏㄢˊ");
    EXPECT_EQ(input.compositionCursor(), 2);
    // The input method commits: the composition ends with it.
    e = {};
    e.type = SDL_TEXTINPUT;
    std::snprintf(e.text.text, sizeof e.text.text, "%s", "寒");
    input.handleEvent(e);
    input.beginFrame();
    EXPECT_EQ(input.typedText(), "寒");
    EXPECT_EQ(input.composition(), "");

    // Past 32 bytes SDL sends the composition in its long form.
    std::string longComposition = "ㄏㄢˊ ㄕㄜˋ ㄉㄜ˙ ㄉㄥ ㄏㄨㄛˇ ㄗㄞˋ ㄏㄨ ㄕㄤˋ";
    ASSERT_GT(longComposition.size(), sizeof e.edit.text);
    e = {};
    e.type = SDL_TEXTEDITING_EXT;
    // The long form carries a pointer, here into a local string, so handling the event must not
    // free it.
    e.editExt.text = longComposition.data();
    e.editExt.start = 5;
    input.handleEvent(e);
    input.beginFrame();
    EXPECT_EQ(input.composition(), longComposition);
    EXPECT_EQ(input.compositionCursor(), 5);
}

TEST(Input, BadTextLinesAreSkipped) {
    // In turn: no text, an unclosed quote, an empty text, words after the closing quote, and an
    // unknown escape.
    for (const char* line : {"0 text", "0 text \"open", "0 text \"\"", "0 text \"a\" b", "0 text \"bad \\q\""}) {
        EXPECT_TRUE(parseInputScript(line, "bad.txt").events.empty()) << line;
    }
}

TEST(Input, RecordedTypingReplaysButHiddenTypingIsLeftOut) {
    Input player;
    player.startRecording();
    player.beginFrame();
    player.type("say \"hi\"\\");
    player.beginFrame();
    player.hideTyping(true);
    player.press(SDL_SCANCODE_P);
    player.type("p");
    player.moveMouse({4, 5});
    player.beginFrame();
    player.hideTyping(false);
    std::string text = player.stopRecording();
    // Neither the press of P nor its text may be written, but the mouse move of the same hidden
    // frame must be.
    EXPECT_EQ(text.find(" p"), std::string::npos) << text;
    EXPECT_NE(text.find("mouse 4 5"), std::string::npos) << text;

    Input replay;
    replay.play(parseInputScript(text, "recording"));
    replay.beginFrame();
    replay.beginFrame();
    // Quotes and the backslash survive the trip, so what the recorder escapes is what the parser
    // undoes.
    EXPECT_EQ(replay.typedText(), "say \"hi\"\\");
}

}  // namespace
}  // namespace hm::input
