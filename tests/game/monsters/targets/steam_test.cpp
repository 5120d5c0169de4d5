// The steam pipe's cycle: little until hit, big for 15 s with the pipe's collider off, a 5 s pause, then
// little again; a hit outside the little state changes nothing.
#include <gtest/gtest.h>

#include "engine/physics/collider.h"
#include "engine/physics/physics_world.h"
#include "game/foundation/base/GameTimer.h"
#include "game/monsters/targets/steam.h"
#include "tests/support/recorder.h"

namespace game::test {
namespace {

using State = SteamCycle::State;

// The fields run state, steam clock, pause clock. A state ends in the frame its clock reaches the
// limit: 14.95 + 0.05 makes 15 and gives Supplement. The clocks are not cleared by that change;
// the pause ends as Little with 15 and 5 still standing, and the next little frame sets both to 0.
TEST(SteamCycle, OneFrameOfEachStateByTable) {
    struct Case {
        SteamCycle in;
        float dt;
        SteamCycle out;
    };
    const Case cases[] = {
        {{State::Little, 3, 2}, 0.1f, {State::Little, 0, 0}},           // little clears both clocks
        {{State::Big, 0, 0}, 0.1f, {State::Big, 0.1f, 0}},
        {{State::Big, 14.95f, 0}, 0.05f, {State::Supplement, 15, 0}},   // reaching the time ends it
        {{State::Supplement, 15, 4.9f}, 0.05f, {State::Supplement, 15, 4.95f}},
        {{State::Supplement, 15, 4.95f}, 0.05f, {State::Little, 15, 5}},
        {{State::Big, 3, 0}, 0, {State::Big, 3, 0}},                    // a paused clock holds it
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << "state " << static_cast<int>(c.in.state) << " dt " << c.dt);
        // The limits are passed in: 15 s of big steam and 5 s of pause.
        SteamCycle got = steamStep(c.in, c.dt, 15, 5);
        EXPECT_EQ(got.state, c.out.state);
        EXPECT_NEAR(got.steamTime, c.out.steamTime, 1e-4f);
        EXPECT_NEAR(got.supplementTime, c.out.supplementTime, 1e-4f);
    }
}

// The same cycle run through the real components, with hits tried in all three states.
TEST(SteamCycle, APipeBurstsOnlyFromLittleAndTheCycleTakesFifteenAndFiveSeconds) {
    hm::test::ManualWorld w;
    w.world.addSystem<hm::PhysicsWorld>();
    SceneObject_Steam* steam = nullptr;
    SceneObject_SteamTube* tube = nullptr;
    hm::Collider* pipe = nullptr;
    {
        hm::World::Construction c(w.world);
        w.world.createObject("Clock").addComponent<GameTimer>();
        hm::GameObject& tubeObject = w.world.createObject("Pipe");
        pipe = tubeObject.addComponent<hm::BoxCollider>();
        tube = tubeObject.addComponent<SceneObject_SteamTube>();
        steam = w.world.createObject("Steam").addComponent<SceneObject_Steam>();
        // The two are linked both ways: the steam switches the pipe's collider, and the pipe hands
        // its hits to the steam.
        steam->tubeCollider = hm::Handle<hm::Collider>(pipe);
        tube->sceneObject_Steam = hm::Handle<SceneObject_Steam>(steam);
    }
    w.step(3, 0.02);
    EXPECT_EQ(steam->state, State::Little);
    EXPECT_TRUE(pipe->enabled());

    tube->BeHurt(nullptr);
    w.step(1, 0.02);
    EXPECT_EQ(steam->state, State::Big);
    EXPECT_FALSE(pipe->enabled()) << "the pipe lets through while the steam is big";
    // Starts at 1 because the step above already ran in the big state. About 750 frames of 0.02 s
    // make 15 s; the bound of 2000 keeps a stuck cycle from hanging the test.
    int frames = 1;
    for (; steam->state == State::Big && frames < 2000; ++frames) {
        // This hit comes 2 s in, so if it restarted the clock the state would last about 17 s and
        // miss the tolerance below.
        if (frames == 100) tube->BeHurt(nullptr);  // a second hit changes nothing
        w.step(1, 0.02);
    }
    EXPECT_NEAR(frames * 0.02, 15, 0.05);
    ASSERT_EQ(steam->state, State::Supplement);
    // If this hit were taken, the steam would turn big and the pause loop would end far short of 5
    // s.
    tube->BeHurt(nullptr);
    int pause = 0;
    for (; steam->state == State::Supplement && pause < 1000; ++pause) w.step(1, 0.02);
    EXPECT_NEAR(pause * 0.02, 5, 0.05);
    EXPECT_EQ(steam->state, State::Little);
    // One more frame in the little state is needed, since that frame is the one that clears the
    // clocks left at their limits.
    w.step(1, 0.02);
    EXPECT_TRUE(pipe->enabled());
    EXPECT_EQ(steam->steamTime, 0);
}

}  // namespace
}  // namespace game::test
