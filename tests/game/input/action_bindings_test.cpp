/*
 * Checks how game actions reach keys and pad inputs through the binding table, from the defaults
 * to a remap and back. A test presses a named button on the engine's input, begins a frame so that
 * the press counts, and then asks one of the readers: ActionInput, the menu's UIInput or the
 * story's DialogueKeys. All of them look at the same current table, and the keyboard proxies apply
 * on top of it. Table and proxies outlive a test, so the fixture puts them back.
 */
#include "game/foundation/input/action_bindings.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <set>
#include <string>

#include "engine/input/buttons.h"
#include "engine/input/input.h"
#include "game/foundation/input/action_input.h"
#include "game/foundation/input/keyboard.h"
#include "game/menus/UIInput.h"
#include "game/story/dialogue_input.h"

namespace game {
namespace {

class ActionBindingsTest : public ::testing::Test {
  protected:
    // The table is shared by the process, so each test begins from the defaults whatever ran
    // before it.
    void SetUp() override { ActionBindings::current().resetToDefaults(); }
    void TearDown() override {
        ActionBindings::current().resetToDefaults();
        keyboard::Proxy::Converter.clear();
    }
    // The name must be one buttonIndex knows, because the result is dereferenced directly. The
    // press becomes visible to the readers with beginFrame.
    void press(const std::string& name) {
        input.press(*hm::input::buttonIndex(name));
        input.beginFrame();
    }
    void release(const std::string& name) {
        input.release(*hm::input::buttonIndex(name));
        input.beginFrame();
    }
    // The reader must be set beforehand and is asked while the key has just gone down, since that
    // edge lasts one frame. The release takes a second frame, so the next tap starts with the key
    // up.
    void tapThenClear(const std::string& name) {
        press(name);
        observed = reader();
        release(name);
    }

    hm::input::Input input;
    std::function<bool()> reader;
    bool observed = false;
};

TEST_F(ActionBindingsTest, TheFirstPlayersKeysAreTheMappingsDefaultsAndTheSecondPlayersAreDisjoint) {
    struct Case {
        InputAction action;
        const char* key;
    };
    // Some actions share a key on purpose: "s" both walks down and squats, and "space" both jumps
    // and separates.
    const Case cases[] = {
        {InputAction::LeftMove, "a"}, {InputAction::RightMove, "d"},       {InputAction::UpMove, "w"},
        {InputAction::DownMove, "s"}, {InputAction::Squat, "s"},           {InputAction::Jump, "space"},
        {InputAction::Survey, "e"},   {InputAction::Attack, "j"},          {InputAction::SwitchAimMode, "k"},
        {InputAction::AddHp, "o"},    {InputAction::SwitchSuperJump, "i"}, {InputAction::Separate, "space"},
        {InputAction::Roll, "l"}};
    std::set<std::string> first;
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(actionName(c.action)));
        const BindingList& keys = ActionBindings::defaults(0, Screen::Play, c.action);
        ASSERT_FALSE(keys.empty());
        // The keyboard key stands first in the list; pad entries may follow it.
        EXPECT_EQ(keys.front(), Binding::button(c.key));
        EXPECT_EQ(actionByName(actionName(c.action)), c.action);
        // The names of all listed actions are gathered, so a second player's key is compared with
        // every one of them and not just with the same action's.
        for (const Binding& b : keys) first.insert(b.name);
    }
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(actionName(c.action)));
        const BindingList& keys = ActionBindings::defaults(1, Screen::Play, c.action);
        ASSERT_FALSE(keys.empty());
        // The keys are disjoint; the pad part is the same standard layout, asked of each player's pad.
        for (const Binding& b : keys) {
            // An axis is a pad input by its kind, a pad button by the start of its name.
            bool pad = b.kind == Binding::Kind::Axis || b.name.starts_with("controller ");
            const BindingList& firsts = ActionBindings::defaults(0, Screen::Play, c.action);
            bool shared = std::find(firsts.begin(), firsts.end(), b) != firsts.end();
            // This works in both directions: a pad entry must appear in the first player's list
            // too, and a key must not.
            EXPECT_EQ(shared, pad) << b.name;
            if (!pad) {
                EXPECT_EQ(first.count(b.name), 0u) << b.name;
            }
            // Axes are not buttons, so only the other kinds are looked up by name.
            EXPECT_TRUE(b.kind == Binding::Kind::Axis || hm::input::buttonIndex(b.name)) << b.name;
        }
    }
    // Every bound button is one the engine knows, on every screen.
    for (int p = 0; p < kBindingPlayers; ++p)
        for (int s = 0; s < kScreenCount; ++s)
            for (int a = 0; a < kActionCount; ++a) {
                // An empty list is accepted here, as a screen need not use every action.
                for (const Binding& b : ActionBindings::defaults(p, Screen(s), InputAction(a))) {
                    EXPECT_TRUE(b.kind == Binding::Kind::Axis || hm::input::buttonIndex(b.name)) << b.name;
                }
            }
}

TEST_F(ActionBindingsTest, ButtonsAndSticksCountByEdgeAndLevel) {
    press("e");
    EXPECT_TRUE(ActionInput::down(Screen::Menu, InputAction::Confirm, 0));
    EXPECT_TRUE(ActionInput::held(Screen::Menu, InputAction::Confirm, 0));
    EXPECT_FALSE(
        ActionInput::down(Screen::Menu, InputAction::Confirm, 1));  // the second player has no menu keys
    // There is no player 7; the question is answered with false.
    EXPECT_FALSE(ActionInput::down(Screen::Menu, InputAction::Confirm, 7));
    EXPECT_FALSE(
        ActionInput::down(Screen::Start, InputAction::Confirm, 0));  // the launch scene takes return or space
    // A new frame without new input ends the edge, while the level stays as long as the key is
    // held.
    input.beginFrame();
    EXPECT_FALSE(ActionInput::down(Screen::Menu, InputAction::Confirm, 0));
    EXPECT_TRUE(ActionInput::held(Screen::Menu, InputAction::Confirm, 0));
    release("e");
    EXPECT_TRUE(ActionInput::up(Screen::Menu, InputAction::Confirm, 0));
    EXPECT_FALSE(ActionInput::held(Screen::Menu, InputAction::Confirm, 0));

    // The stick: a small push is nothing, crossing the threshold is one press, falling back one release.
    struct Frame {
        float lefty;
        bool down, held, up;
    };
    // Negative lefty is up. After the push to -1.0, easing back to -0.9 is still the same press,
    // and the release is reported for one frame only.
    const Frame frames[] = {{-0.3f, false, false, false},
                            {-1.0f, true, true, false},
                            {-0.9f, false, true, false},
                            {0.0f, false, false, true},
                            {0.0f, false, false, false}};
    for (const Frame& f : frames) {
        SCOPED_TRACE(f.lefty);
        input.setAxis("lefty", f.lefty);
        input.beginFrame();
        EXPECT_EQ(ActionInput::down(Screen::Menu, InputAction::Up, 0), f.down);
        EXPECT_EQ(ActionInput::held(Screen::Menu, InputAction::Up, 0), f.held);
        EXPECT_EQ(ActionInput::up(Screen::Menu, InputAction::Up, 0), f.up);
        // The opposite direction on the same axis must stay silent.
        EXPECT_FALSE(ActionInput::held(Screen::Menu, InputAction::Down, 0));
    }
    // The player's squat wants the stick nearly all the way down, walking only past the dead zone.
    input.setAxis("lefty", 0.5f);
    input.beginFrame();
    EXPECT_TRUE(ActionInput::held(Screen::Play, InputAction::DownMove, 0));
    EXPECT_FALSE(ActionInput::held(Screen::Play, InputAction::Squat, 0));
}

TEST_F(ActionBindingsTest, ARemapReachesEveryReaderAndResetBringsTheDefaultsBack) {
    ActionBindings& table = ActionBindings::current();
    // Without a screen the change applies wherever the action is read, which the menu and launch
    // cases below rely on.
    ASSERT_TRUE(table.set(0, InputAction::Confirm, {Binding::button("f")}));
    ASSERT_TRUE(table.set(0, InputAction::Survey, {Binding::button("g")}));
    ASSERT_TRUE(table.set(1, InputAction::LeftMove, {Binding::button("z")}));
    // Only players 0 and 1 exist, so index 2 is refused.
    EXPECT_FALSE(table.set(2, InputAction::Confirm, {}));
    EXPECT_FALSE(
        table.set(0, Screen::Start, InputAction::Survey, {}));  // the launch scene reads no survey key
    // The story's words are turned into entry names once; the cases then ask for those entries
    // after the remap.
    const std::string survey = DialogueKeys::entryFor("觀察按鍵");
    const std::string left = DialogueKeys::entryFor("左按鍵");

    struct Case {
        const char* reader;
        std::function<bool()> read;
        const char* remapped;
        const char* gone;  // a default key that no longer counts for it, or none
    };
    // Dialogue accepts either its own confirm key or the survey key, so each is remapped to a
    // different key and tested alone. The left move case uses the second player's new key, because
    // the key check listens to both players.
    const Case cases[] = {
        {"menu confirm", UIInput::GetEnterKeyDown, "f", "return"},
        {"launch confirm", [] { return ActionInput::downAny(Screen::Start, InputAction::Confirm); }, "f",
         "space"},
        {"dialogue confirm by its own key", DialogueKeys::confirmDown, "f", "return"},
        {"dialogue confirm by the survey key", DialogueKeys::confirmDown, "g", "e"},
        {"key check on the survey key", [&] { return DialogueKeys::entryDown(survey); }, "g", "e"},
        {"key check on a left move", [&] { return DialogueKeys::entryDown(left); }, "z", "left"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.reader);
        reader = c.read;
        tapThenClear(c.remapped);
        EXPECT_TRUE(observed);
        // A remap replaces the whole list, so the former default must have gone quiet.
        tapThenClear(c.gone);
        EXPECT_FALSE(observed);
    }
    // The first player's left move still counts for the key check.
    reader = [&] { return DialogueKeys::entryDown(left); };
    tapThenClear("a");
    EXPECT_TRUE(observed);

    table.resetToDefaults();
    reader = UIInput::GetEnterKeyDown;
    tapThenClear("return");
    EXPECT_TRUE(observed);
    tapThenClear("f");
    EXPECT_FALSE(observed);
}

TEST_F(ActionBindingsTest, KeyboardProxiesReachMenusAndDialogueAlike) {
    // Whoever asks for "e" is now answered by "q". The physical "e" therefore stops confirming, in
    // the menu as in dialogue.
    keyboard::Proxy::AddConvertKey("e", "q");
    for (auto read : {std::function<bool()>(UIInput::GetEnterKeyDown),
                      std::function<bool()>(DialogueKeys::confirmDown)}) {
        reader = read;
        tapThenClear("q");
        EXPECT_TRUE(observed);
        tapThenClear("e");
        EXPECT_FALSE(observed);
    }
}

TEST_F(ActionBindingsTest, KeyCheckWordsNameTheMappingsEntries) {
    EXPECT_EQ(DialogueKeys::entryFor("觀察按鍵"), "Survey");
    EXPECT_EQ(DialogueKeys::entryFor("左按鍵"), "LeftMove");
    EXPECT_EQ(DialogueKeys::entryFor("右按鍵"), "RightMove");
    // A word without an entry gives an empty name, and an empty name must not count as pressed
    // even while a key is down.
    EXPECT_EQ(DialogueKeys::entryFor("跳躍"), "");
    press("e");
    EXPECT_FALSE(DialogueKeys::entryDown(""));
    EXPECT_FALSE(DialogueKeys::entryDown("confirm"));  // an interface verb is no entry of the mapping
    // The same held "e" does count here, which shows that the two refusals above come from the
    // names and not from a missing press.
    EXPECT_TRUE(DialogueKeys::entryDown("Survey"));
}

}  // namespace
}  // namespace game
