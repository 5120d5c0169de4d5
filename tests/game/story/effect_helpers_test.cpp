/*
 * Checks the story text and animation helpers at their edges: malformed UTF-8, alpha at 0 and 1,
 * and text typed out over time. The alpha cases hand UpdateAlpha the current alpha and a time
 * step, so they need no world, but they share one object whose Speed, Duration and direction carry
 * over, so the order of calls matters. The typewriter runs as a component in a world whose clock
 * is moved by hand before each tick.
 */
#include <gtest/gtest.h>

#include "engine/core/clock.h"
#include "engine/core/world.h"
#include "game/foundation/util/ex_string.h"
#include "game/foundation/util/utf8.h"
#include "game/story/effect/easy_ugui_animation.h"
#include "game/story/effect/one_by_one_text_shower.h"
#include "game/story/effect/sign_helper.h"

namespace game {
namespace {

// The game's text helpers decode through the engine's strict decoder, so they agree on malformed text.
TEST(GameTextHelpers, DecodeMalformedTextAsTheEngineDoes) {
    // C0 AF is an overlong slash and ED A0 80 an encoded surrogate; every byte of the two becomes
    // its own replacement character.
    EXPECT_EQ(utf8::decode("\xC0\xAF"), U"\uFFFD\uFFFD");  // never "/"
    EXPECT_EQ(utf8::decode("\xED\xA0\x80"), U"\uFFFD\uFFFD\uFFFD");
    EXPECT_EQ(signHelper::firstCodePoint("\xE4\x41\x41"), U'\uFFFD');
    EXPECT_EQ(signHelper::firstCodePoint("\xF4\x90\x80\x80"), U'\uFFFD');
    EXPECT_EQ(exString::SubStringInLength("a\xE7\xA9z", 1, 1), "\xEF\xBF\xBD");
    std::string out;
    signHelper::appendUtf8(out, 0xDC00);
    EXPECT_EQ(out, "\xEF\xBF\xBD");
}

TEST(EasyUGUIAnimation, AlphaEffects) {
    EasyUGUIAnimation a;
    a.Speed = 2;
    a.aEffect = UGUIEffect::AlphaDown;
    // Speed 2 times 0.1 is a step of 0.2, so 0.1 - 0.2 stops at 0 and 0.95 + 0.2 stops at 1.
    EXPECT_FLOAT_EQ(a.UpdateAlpha(0.5f, 0.1f), 0.3f);
    EXPECT_FLOAT_EQ(a.UpdateAlpha(0.1f, 0.1f), 0.0f);
    a.aEffect = UGUIEffect::AlphaUp;
    EXPECT_FLOAT_EQ(a.UpdateAlpha(0.95f, 0.1f), 1.0f);

    // Shine bounces between the ends, turning at each.
    a.aEffect = UGUIEffect::AlphaShine;
    EXPECT_FLOAT_EQ(a.UpdateAlpha(0.9f, 0.1f), 1.0f);
    EXPECT_FLOAT_EQ(a.UpdateAlpha(1.0f, 0.1f), 0.8f);
    EXPECT_FLOAT_EQ(a.UpdateAlpha(0.1f, 0.1f), 0.0f);
    EXPECT_FLOAT_EQ(a.UpdateAlpha(0.0f, 0.1f), 0.2f);

    // Open-close toggles once per unit of time, between exactly 1 and 0.
    a.aEffect = UGUIEffect::OpenClose;
    a.Speed = 1;
    a.Duration = 0;
    // The time adds up to 0.6 and then 1.2; passing 1 toggles and restarts Duration at 0, dropping
    // the extra 0.2.
    EXPECT_FLOAT_EQ(a.UpdateAlpha(0.4f, 0.6f), 0.4f);
    EXPECT_FLOAT_EQ(a.UpdateAlpha(0.4f, 0.6f), 1.0f);
    EXPECT_FLOAT_EQ(a.Duration, 0.0f);
    a.Duration = 0.99f;
    EXPECT_FLOAT_EQ(a.UpdateAlpha(1.0f, 0.1f), 0.0f);

    a.aEffect = UGUIEffect::Sine;
    a.Duration = 0;
    EXPECT_NEAR(a.UpdateAlpha(0, 3.14159265f / 2), 1.0f, 1e-5f);

    a.aEffect = UGUIEffect::GraphSet;
    a.Duration = 0;
    a.aAnimationCurve = {{0, 0}, {0.5f, 1}, {1, 0}};
    EXPECT_FLOAT_EQ(a.UpdateAlpha(0, 0.25f), 0.5f);
    EXPECT_FLOAT_EQ(a.UpdateAlpha(0, 0.5f), 0.5f);
    EXPECT_FLOAT_EQ(a.UpdateAlpha(0, 0.25f), 0.0f);  // reached 1: starts again at 0
}

TEST(OneByOneTextShower, TypesCodePointsOnTheInterfaceClock) {
    hm::ManualClock clock;
    hm::World world(&clock);
    world.createScene("t");
    hm::GameObject& o = world.createObject("text");
    auto* text = o.addComponent<hm::ui::UIText>();
    auto* shower = o.addComponent<OneByOneTextShower>();
    shower->ShowerTextUI = hm::Handle<hm::ui::UIText>(text);
    // Five characters of three bytes each, so counting bytes would cut inside one.
    shower->TextToShow = "小灰在門口";
    shower->ShowWordPerTime = 10;
    for (int i = 0; i < 3; ++i) {
        clock.advance(0.1);
        world.tick();
    }
    EXPECT_EQ(text->text, "小灰在");  // 0.3 s at ten characters a second
    EXPECT_FALSE(shower->Over);
    // At 0.8 s eight characters are due but five exist; the text stops at its end and Over turns
    // true.
    for (int i = 0; i < 5; ++i) {
        clock.advance(0.1);
        world.tick();
    }
    EXPECT_EQ(text->text, "小灰在門口");
    EXPECT_TRUE(shower->Over);
}

}  // namespace
}  // namespace game
