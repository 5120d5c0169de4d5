/*
 * Loads authored.json and checks that what a scene file says ends up in live components. The first
 * test reads values back from Gauge, a behaviour defined here just to hold one field of each value
 * type, and then checks that wrong entries are logged while the defaults stay. The second sends
 * messages by method name, the way animation events do, and watches the objects switch off and
 * disappear.
 */
#include <gtest/gtest.h>

#include "engine/core/messages.h"
#include "game/foundation/behaviours/movers.h"
#include "game/foundation/component/call_functions.h"
#include "game/foundation/triggers/lock_float.h"
#include "game/foundation/triggers/range.h"
#include "game/foundation/triggers/trigger.h"
#include "tests/game/foundation/playground.h"

namespace game {

// A behaviour with the value types that level objects author.
class Gauge : public hm::Behaviour {
    HM_TYPE(Gauge)
    static void reflect(hm::TypeBuilder<Gauge>& t) {
        // The test below reads all five of these fields back, so a field added here needs a value
        // in the scene and a check there.
        t.field("hp", &Gauge::hp)
            .field("cooldown", &Gauge::cooldown)
            .field("combo", &Gauge::combo)
            .field("spread", &Gauge::spread)
            .field("dial", &Gauge::dial);
    }
    LockFloat hp;
    Trigger::Time cooldown;
    Trigger::Count combo;
    Range spread;
    RuleFloat dial;
};
HM_REGISTER(Gauge, "Gauge")

namespace {

TEST(AuthoredValues, SceneFilesSetTheValueTypes) {
    test::Playground p;
    // Has to exist before the load, because the complaints checked at the end are logged while the
    // scene is read.
    hm::test::LogCapture capture;
    ASSERT_NE(p.load("authored.json"), nullptr);
    const Gauge& g = p.component<Gauge>("gauge");
    EXPECT_FLOAT_EQ(g.hp.V(), 100) << "an authored value is bounded like a write";
    EXPECT_FLOAT_EQ(g.cooldown.Cycle, 2.5f);
    EXPECT_FALSE(g.cooldown.AutoRefresh);
    EXPECT_FLOAT_EQ(g.combo.IfCountUpTarget, 5);
    EXPECT_TRUE(g.combo.AutoReset);
    EXPECT_FLOAT_EQ(g.spread.Start, -1);
    EXPECT_FLOAT_EQ(g.spread.End, 3);
    EXPECT_TRUE(g.dial.RingMax);
    EXPECT_FLOAT_EQ(g.dial.max, 9);
    EXPECT_FLOAT_EQ(p.component<Follower>("mover").aMoveSmooth.SmoothTime, 0.5f);

    // Bad values are logged and leave the defaults.
    const Gauge& bad = p.component<Gauge>("broken gauge");
    // The load succeeded in spite of this object, so one bad value does not reject the scene.
    // LockTween, 0 and 1 are the defaults left in place; the misspelt 'Cylce' is why Cycle is
    // still 1.
    EXPECT_EQ(bad.hp.mode, LockFloat::Mode::LockTween);
    EXPECT_FLOAT_EQ(bad.hp.V(), 0);
    EXPECT_FLOAT_EQ(bad.spread.Start, 0);
    EXPECT_FLOAT_EQ(bad.cooldown.Cycle, 1);
    EXPECT_TRUE(capture.contains("mode: expected 0 (LockSmall), 1 (LockBig) or 2 (LockTween)"));
    EXPECT_TRUE(capture.contains("Start: expected a number"));
    EXPECT_TRUE(capture.contains("unknown member 'Cylce'"));
}

TEST(AuthoredValues, AnimationEventsReachTheReadyMadeMethods) {
    test::Playground p;
    ASSERT_NE(p.load("authored.json"), nullptr);
    hm::GameObject& fader = p.object("fader");
    EXPECT_TRUE(hm::sendMessage(fader, "SetActiveFalse"));
    EXPECT_FALSE(fader.activeSelf());
    // Called directly rather than by message, which puts the object back in the active state
    // before the next message is sent to it.
    fader.getComponent<CallFunctions>()->SetActiveTrue();
    EXPECT_TRUE(fader.activeSelf());
    EXPECT_TRUE(hm::sendMessage(fader, "DestroySceneObject"));
    EXPECT_TRUE(hm::sendMessage(p.object("husk"), "Delete"));
    // Removal is checked only after a step. The fader reference must not be used from here on.
    p.step();
    EXPECT_EQ(p.world.find("fader"), nullptr);
    EXPECT_EQ(p.world.find("husk"), nullptr);
}

}  // namespace
}  // namespace game
