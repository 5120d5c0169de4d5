/*
 * Checks the components that write language-dependent text into a UIText on the same object or
 * switch child objects on and off. The fixture builds the table object first, and widget() then
 * adds an object with a UIText and the component under test. Changes to the language or the device
 * show up after the world has been stepped, so the tests step before they read a text. The device
 * last used is static state and is reset around each test.
 */
#include <gtest/gtest.h>

#include "engine/core/game_object.h"
#include "engine/core/world.h"
#include "engine/input/buttons.h"
#include "engine/input/input.h"
#include "engine/ui/graphics.h"
#include "game/foundation/input/input_device.h"
#include "game/story/language/csv_parser.h"
#include "game/story/language/multinational_handle.h"
#include "game/story/language/widgets/key_prompt.h"
#include "game/story/language/widgets/language_texts.h"
#include "game/story/language/widgets/player_texts.h"
#include "game/story/language/widgets/story_texts.h"
#include "tests/game/story/language/language_fixture.h"

namespace game::test {
namespace {

// Adds keyboard, mouse and controller input to LanguageWorld, and the word table the widgets
// translate from. InputDevice outlives the world, so it is reset on both sides, or a controller
// used in one test would change the prompts in the next.
class Widgets : public LanguageWorld {
  protected:
    Widgets() {
        input = &w.world.addSystem<hm::input::Input>();
        InputDevice::reset();
        hm::World::Construction construction(w.world);
        auto& words = w.world.createObject("Words");
        words.addComponent<CSVParser>()->aTextAsset = "menus/words.tsv";
        words.addComponent<MultinationalHandle>();
    }
    ~Widgets() override { InputDevice::reset(); }

    template <class T>
    T& widget(const std::string& name, hm::GameObject** object = nullptr) {
        hm::World::Construction construction(w.world);
        auto& o = w.world.createObject(name);
        // The UIText goes on before the widget, so the widget has a text to write to from the
        // start.
        o.addComponent<hm::ui::UIText>();
        if (object) *object = &o;
        return *o.addComponent<T>();
    }
    std::string textOf(const hm::Component& c) { return c.getComponent<hm::ui::UIText>()->text; }
    // The step between press and release lets the world see the key held for a frame. The second
    // step lets it see the release, so another tap of the same key counts as a new press. The name
    // must be a known button, since the result is dereferenced unchecked.
    void tap(const char* key) {
        input->press(*hm::input::buttonIndex(key));
        w.step();
        input->release(*hm::input::buttonIndex(key));
        w.step();
    }

    hm::input::Input* input = nullptr;
};

TEST_F(Widgets, TableTextsChangeWithTheLanguageWhileShown) {
    auto& title = widget<MultinationalText>("Title");
    title.EnglishName = "Start";
    auto& lines = widget<MultinationalText>("Lines");
    // The name holds a backslash and an "n" as two characters, the way a line break is typed into
    // a table key. The shown text has a real line break in their place, in both languages.
    lines.EnglishName = "Two\\nLines";
    w.step();
    EXPECT_EQ(textOf(title), "開始");
    EXPECT_EQ(textOf(lines), "兩\n行");
    LanguageSystem::use(10);
    w.step();
    EXPECT_EQ(textOf(title), "Start");
    EXPECT_EQ(textOf(lines), "Two\nLines");
}

TEST_F(Widgets, ShortLanguageChildrenMatchWithoutRegardToCase) {
    hm::GameObject* zh = nullptr;
    hm::GameObject* en = nullptr;
    {
        hm::World::Construction construction(w.world);
        auto& parent = w.world.createObject("Logos");
        zh = &w.world.createObject("zh", &parent);
        en = &w.world.createObject("EN", &parent);
        parent.addComponent<ShortLanguageActiver>();
    }
    // The right child is already chosen when the construction scope closes, before any step. A
    // later change of language needs one.
    EXPECT_TRUE(zh->activeSelf());
    EXPECT_FALSE(en->activeSelf());
    LanguageSystem::use(10);
    w.step();
    EXPECT_FALSE(zh->activeSelf());
    EXPECT_TRUE(en->activeSelf());
}

// An entry pairs an action with a word key. An unknown action drops its own entry and is logged,
// and the others are still shown. On a controller the confirm key changes from Enter to A, while
// the arrows of "updown" stay.
TEST_F(Widgets, KeyPromptsFollowTheDeviceInHand) {
    auto& prompt = widget<KeyPrompt>("Keys");
    prompt.entries = {"updown:Start", "confirm:Back", "nonsense:Start"};
    hm::test::LogCapture log;
    w.step();
    EXPECT_EQ(textOf(prompt), "↑↓ 開始  Enter 返回");
    EXPECT_TRUE(log.contains("不認得動作[nonsense]"));
    tap("controller a");
    EXPECT_EQ(InputDevice::current(), InputDevice::Kind::Controller);
    EXPECT_EQ(textOf(prompt), "↑↓ 開始  A 返回");
    input->setAxis("leftx", 0.9f);
    w.step();
    // The stick goes back to the middle before the key is tapped, so that the key is the only
    // input and a held stick cannot claim the device again. Moving the mouse later counts as the
    // keyboard.
    input->setAxis("leftx", 0.0f);
    tap("s");
    EXPECT_EQ(textOf(prompt), "↑↓ 開始  Enter 返回");
    input->setAxis("lefty", -1.0f);
    w.step();
    EXPECT_EQ(InputDevice::current(), InputDevice::Kind::Controller);
    input->setAxis("lefty", 0.0f);
    input->moveMouse({10, 10});
    w.step();
    EXPECT_EQ(InputDevice::current(), InputDevice::Kind::Keyboard);
}

// With two texts, the second next() wraps from b back to a. The alpha then reaches a, which is the
// one shown. PlatformText serves here just to get two objects with a UIText.
TEST_F(Widgets, SwitcherWrapsAndFlipsNeverTouchTheLastCharacter) {
    hm::GameObject* a = nullptr;
    hm::GameObject* b = nullptr;
    auto& switcher = widget<LanguageSwitcher>("Switcher");
    widget<PlatformText>("A", &a);
    widget<PlatformText>("B", &b);
    switcher.languagez = {hm::Handle<hm::ui::UIText>(a->getComponent<hm::ui::UIText>()),
                          hm::Handle<hm::ui::UIText>(b->getComponent<hm::ui::UIText>())};
    switcher.next();
    EXPECT_FALSE(a->activeSelf());
    EXPECT_TRUE(b->activeSelf());
    switcher.next();
    EXPECT_TRUE(a->activeSelf());
    EXPECT_FALSE(b->activeSelf());
    switcher.alpha(0.25f);
    EXPECT_FLOAT_EQ(a->getComponent<hm::ui::UIText>()->color.a, 0.25f);

    // A single pass could miss the last character by luck, so the call is repeated 200 times on
    // fresh text, with as many flips as there are characters. A one-letter text consists of its
    // last character alone and must stay as it is.
    for (int round = 0; round < 200; ++round) {
        std::string text = "abcdefz";
        UpperLowerText::flipSome(text, 7);
        EXPECT_EQ(text.back(), 'z');
    }
    std::string single = "a";
    UpperLowerText::flipSome(single, 5);
    EXPECT_EQ(single, "a");
}

// Player numbers in the log count from 1, so index 1 is reported as player 2. No player exists in
// this world, and the text switches itself off in its first step, so it does not look again every
// frame.
TEST_F(Widgets, PlatformTextShowsTheDesktopWordingAndAMissingPlayerDisablesTheAmmoText) {
    auto& platform = widget<PlatformText>("Platform");
    platform.pcOrWeb = "Press Esc";
    platform.phone = "Tap the pause button";
    auto& bullets = widget<BulletTextShower>("Bullets");
    bullets.playerIndex = 1;
    hm::test::LogCapture log;
    w.step();
    EXPECT_EQ(textOf(platform), "Press Esc");
    EXPECT_TRUE(log.contains("玩家2不設定UI"));
    EXPECT_FALSE(bullets.enabled());
}

}  // namespace
}  // namespace game::test
