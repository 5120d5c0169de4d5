/*
 * Runs the small ready-made behaviours frame by frame and compares positions, angles, scales and
 * colours with values worked out by hand. Most tests load movers.json or build a few objects in a
 * Playground, change a field, step the world and look again. A step is 0.02 seconds, so the step
 * counts are the clock: 10 steps are 0.2 seconds. Game time stands still while the GameTimer is
 * not playing, and several tests rely on that to tell game time from frame time. The movement,
 * colour and image helpers are called directly, without a world.
 */
#include <gtest/gtest.h>

#include <cmath>

#include "engine/render/screen.h"
#include "game/foundation/base/GameTimer.h"
#include "game/foundation/behaviours/alpha_set_by_other.h"
#include "game/foundation/behaviours/effect_proccess.h"
#include "game/foundation/behaviours/movers.h"
#include "game/foundation/behaviours/scaling.h"
#include "game/foundation/behaviours/spawning.h"
#include "game/foundation/util/ex_image2d.h"
#include "game/foundation/util/measure.h"
#include "tests/game/foundation/playground.h"

namespace game {
namespace {

using test::Playground;

// Brings the angle into 0 to 360, so -90 reads as 270. Adding 360 first matters because fmod keeps
// the sign of its input; it covers angles down to -360.
float zAngleOf(hm::GameObject& o) {
    const glm::vec3 e = o.transform().eulerAngles();
    return std::fmod(e.z + 360.0f, 360.0f);
}

// Children that are no longer alive are passed over even if the parent still lists them. The
// pointers are not owned, so fetch a new list after stepping.
std::vector<hm::GameObject*> childrenNamed(hm::GameObject& parent, const std::string& name) {
    std::vector<hm::GameObject*> out;
    for (hm::GameObject* c : parent.children()) {
        if (c->alive() && c->name() == name) out.push_back(c);
    }
    return out;
}

TEST(SmallBehaviours, APauseStopsEveryMoverButTheInterfaceAnimations) {
    Playground p;
    ASSERT_NE(p.load("movers.json"), nullptr);
    hm::GameObject& walker = p.object("walker");
    hm::GameObject& spinner = p.object("spinner");
    hm::GameObject& drifter = p.object("drifter");
    hm::GameObject& follower = p.object("follower");
    hm::GameObject& smoother = p.object("smoother");
    hm::GameObject& glider = p.object("glider");
    p.step();
    EXPECT_EQ(glider.transform().position(), glm::vec3(0, 5, 0));  // it starts on its point
    // Set after the first step, so the glider has only nine moving frames behind it at the check
    // below: 1.8 / 9 is 0.2 a frame.
    p.component<SetPositionByIndex>("glider").Index = 1;

    p.step(9);  // 0.2 game seconds in all
    // Ten frames at 5 units a second make 1.0. In the same 0.2 seconds the spinner turns 18
    // degrees, which is 90 a second, and the drifter covers 0.4, which is 2 a second.
    EXPECT_NEAR(walker.transform().position().x, 1.0f, 1e-4);
    EXPECT_EQ(walker.transform().position().z, 0);  // movers keep to the plane
    EXPECT_NEAR(zAngleOf(spinner), 18.0f, 1e-3);
    EXPECT_NEAR(drifter.transform().position().y, 0.4f, 1e-4);  // along its own, turned, x axis
    EXPECT_NEAR(follower.transform().position().x, -3.8f, 1e-4);
    EXPECT_GT(smoother.transform().position().x, -4.0f);
    EXPECT_NEAR(glider.transform().position().x, 1.8f, 1e-4);
    EXPECT_FALSE(p.component<MoveToTarget>("walker").IsArrived());

    struct Mover {
        const char* name;
        hm::GameObject& object;
        bool runsWhilePaused;
    };
    const Mover movers[] = {{"MoveToTarget", walker, false},       {"Follower, direct", follower, false},
                            {"Follower, smooth", smoother, false}, {"SetPositionByIndex", glider, false},
                            {"AutoTransformMover", drifter, true}, {"AutoTransformRotater", spinner, true}};
    std::vector<glm::mat4> before;
    // The whole matrix is kept, so a change in position, rotation or scale counts as movement. The
    // comparison is exact: a mover that obeys the pause must not shift at all.
    for (const Mover& m : movers) before.push_back(m.object.transform().localToWorld());
    p.component<GameTimer>("clock").setPlaying(false);
    p.step(25);
    EXPECT_EQ(GameTimer::DeltaTime(), 0);
    for (size_t i = 0; i < std::size(movers); ++i) {
        SCOPED_TRACE(movers[i].name);
        EXPECT_EQ(movers[i].object.transform().localToWorld() != before[i], movers[i].runsWhilePaused);
    }
    // The pause lasted 25 frames, or 0.5 seconds, and these two kept going: 18 + 45 = 63 degrees
    // and 0.4 + 1.0 = 1.4 units.
    EXPECT_NEAR(zAngleOf(spinner), 63.0f, 1e-3);
    EXPECT_NEAR(drifter.transform().position().y, 1.4f, 1e-4);

    p.component<GameTimer>("clock").setPlaying(true);
    // Only playing frames count: 10 before the pause and 10 now make 0.4 seconds, and at 5 units a
    // second that is exactly the 2 units to the target.
    p.step(10);  // 0.4 game seconds in all: arrived
    EXPECT_TRUE(p.component<MoveToTarget>("walker").IsArrived());
    p.step(5);
    EXPECT_FLOAT_EQ(walker.transform().position().x, 2.0f);
    // 25 frames at 0.02 units each bring it from -4 to -3.5. Had the pause counted, it would be
    // further along.
    EXPECT_NEAR(follower.transform().position().x, -3.5f, 1e-4);  // 25 moving frames, none paused
}

// The steps use the delta passed in and no world or clock is needed. Speed 5 for 0.2 seconds moves
// 1 unit; for a full second it would be 5, so the result is held at the target, 2 units away.
TEST(SmallBehaviours, MovementStepsTakeTheirDeltaAsGiven) {
    MoveDirect direct;
    direct.Speed = 5;
    EXPECT_EQ(direct.MoveTowards({0, 0, 0}, {2, 0, 0}, 0.2f), glm::vec3(1, 0, 0));
    EXPECT_EQ(direct.MoveTowards({0, 0, 0}, {2, 0, 0}, 1.0f), glm::vec3(2, 0, 0));  // never past the target
    EXPECT_EQ(direct.MoveTowards({0, 0, 0}, {2, 0, 0}, 0.0f), glm::vec3(0));

    MoveSmooth smooth;
    // A zero delta must return the start point; a NaN from a division by the delta would fail this
    // comparison.
    EXPECT_EQ(smooth.SmoothDamp({0, 0, 0}, {1, 0, 0}, 0.0f), glm::vec3(0));
    glm::vec3 at(0);
    // 100 steps of 0.02 are two seconds. The position may never go back or pass the target on the
    // way, and must be within 0.001 of it at the end.
    for (int i = 0; i < 100; ++i) {
        const glm::vec3 next = smooth.SmoothDamp(at, {1, 0, 0}, 0.02f);
        ASSERT_GE(next.x, at.x);
        ASSERT_LE(next.x, 1.0f);  // closes in without overshooting
        at = next;
    }
    EXPECT_NEAR(at.x, 1.0f, 1e-3);
}

TEST(SmallBehaviours, SpawnerAndDelayedSwitchFollowTheGameClock) {
    Playground p;
    ASSERT_NE(p.load("movers.json"), nullptr);
    hm::GameObject& nest = p.object("nest");
    EXPECT_EQ(p.world.find("lamp"), nullptr);

    p.step(14);  // 0.28 s
    EXPECT_EQ(p.world.find("lamp"), nullptr);
    // 18 steps make 0.36 seconds, so the lamp must come on somewhere between 0.28 and 0.36.
    p.step(4);
    ASSERT_NE(p.world.find("lamp"), nullptr);

    EXPECT_EQ(childrenNamed(nest, "seed").size(), 0u);
    // 26 steps in all, or 0.52 seconds of game time.
    p.step(8);  // past 0.5 s
    auto born = childrenNamed(nest, "seed");
    ASSERT_EQ(born.size(), 1u);
    EXPECT_EQ(born[0]->transform().position(), glm::vec3(7, 0, 0));

    // 100 paused frames are two seconds, enough for several more seeds if the spawner did not
    // follow the game clock. The 25 frames after the pause bring game time to 1.02 seconds, just
    // past the second birth.
    p.component<GameTimer>("clock").setPlaying(false);
    p.step(100);
    EXPECT_EQ(childrenNamed(nest, "seed").size(), 1u);
    p.component<GameTimer>("clock").setPlaying(true);
    p.step(25);
    EXPECT_EQ(childrenNamed(nest, "seed").size(), 2u);
}

TEST(SmallBehaviours, MembersMovedTogetherFollowEachOther) {
    Playground p;
    ASSERT_NE(p.load("movers.json"), nullptr);
    hm::GameObject& left = p.object("left");
    hm::GameObject& right = p.object("right");
    p.step();
    left.transform().setLocalPosition(left.transform().localPosition() + glm::vec3(1, 0, 0));
    p.step();
    EXPECT_EQ(right.transform().localPosition(), glm::vec3(11, 0, 0));
    EXPECT_EQ(left.transform().localPosition(), glm::vec3(1, 0, 0));
    // A step with no outside change. If the move given to one member were taken for a new move and
    // passed back, the pair would keep drifting.
    p.step();
    EXPECT_EQ(right.transform().localPosition(), glm::vec3(11, 0, 0));  // no echo

    p.world.destroy(&right);
    p.step(2);
    EXPECT_EQ(p.world.find("pair"), nullptr) << "a lost member removes the group";
}

TEST(SmallBehaviours, FollowerHoldsFlaggedAxesAndStopsInsideItsDistance) {
    Playground p;
    hm::GameObject& target = p.world.createObject("target");
    target.transform().setPosition({3, 4, 0});
    hm::GameObject& me = p.world.createObject("me");
    auto* f = me.addComponent<Follower>();
    f->Target = target.handle();
    f->aFollowType = Follower::FollowType::Smooth;
    // With the axes held, a full second of steps must leave the follower exactly at the origin,
    // although the target is 5 units away (3, 4, 5).
    p.step(50);
    EXPECT_EQ(me.transform().position(), glm::vec3(0)) << "all axes are held by default";

    f->NoX = f->NoY = false;
    f->MinDistance = 1;
    p.step(100);
    EXPECT_TRUE(f->ArrivedIs);
    const glm::vec3 settled = me.transform().position();
    EXPECT_LE(glm::distance(settled, target.transform().position()), 1.0f);
    // The lower bound shows that it stops soon after coming inside MinDistance, not on the target.
    // The exact comparison after ten more steps shows that it really rests there.
    EXPECT_GT(glm::distance(settled, target.transform().position()), 0.8f);
    p.step(10);
    EXPECT_EQ(me.transform().position(), settled);
}

TEST(SmallBehaviours, FollowerOutOfRangeModeCatchesUpFullyThenWaits) {
    Playground p;
    hm::GameObject& target = p.world.createObject("target");
    target.transform().setPosition({1, 0, 0});
    hm::GameObject& me = p.world.createObject("me");
    auto* f = me.addComponent<Follower>();
    f->Target = target.handle();
    f->NoX = false;
    f->IfOutThanMove = true;
    f->MinDistance = 2;
    f->Speed = 10;
    // At speed 10 a step covers 0.2 units, so the 1 unit takes five of these ten steps.
    p.step(10);  // inside the distance but not arrived yet: it closes in all the way
    EXPECT_EQ(me.transform().position().x, 1);
    EXPECT_TRUE(f->ArrivedIs);

    // The distance is now 1.5, less than MinDistance 2, and having arrived it stays put. At 3.5
    // the distance is 2.5, so it sets off and goes all the way to the target instead of stopping 2
    // units short.
    target.transform().setPosition({2.5f, 0, 0});
    p.step(5);
    EXPECT_EQ(me.transform().position().x, 1) << "within its distance it waits";
    target.transform().setPosition({3.5f, 0, 0});
    p.step(20);
    EXPECT_EQ(me.transform().position().x, 3.5f);
}

TEST(SmallBehaviours, ScreenScaleRecordsTheAuthoredScaleOnce) {
    Playground p;
    hm::render::setScreenSize({200, 100});
    hm::GameObject& o = p.world.createObject("banner");
    o.transform().setLocalScale({2, 3, 1});
    auto* s = o.addComponent<ScaleWithScrean>();
    p.step();
    EXPECT_FLOAT_EQ(o.transform().localScale().x, 1.0f);
    // Switching off and on again must not record the scale a second time: the object is already
    // scaled by now, and taking that as the origin would scale it twice.
    s->setEnabled(false);
    s->setEnabled(true);
    p.step();
    EXPECT_EQ(s->OriginScale, glm::vec3(2, 3, 1));
    EXPECT_FLOAT_EQ(o.transform().localScale().x, 1.0f);
    s->aScaleBy = ScaleWithScrean::ScaleBy::Height;
    p.step();
    EXPECT_FLOAT_EQ(o.transform().localScale().y, 4.0f);
    // The screen size outlives this test, so a fixed size is set for those that follow. The checks
    // above are all EXPECT, so this line is reached even when one fails.
    hm::render::setScreenSize({1280, 720});
}

TEST(EffectProccess, ColoursAndGradients) {
    const hm::render::Image g = TextureCreate::GetGradually(glm::vec4(0, 0, 0, 1), glm::vec4(1), {4, 2});
    ASSERT_EQ(g.width, 4);
    // Column x takes the fraction x / 4, so the end colour itself is never reached. Times 255 and
    // rounded, 63.75 becomes 64, 127.5 becomes 128 and 191.25 becomes 191.
    const int greys[] = {0, 64, 128, 191};  // 0, 0.25, 0.5, 0.75 in 8 bits
    for (int x = 0; x < 4; ++x) {
        EXPECT_EQ(g.at(x, 0).r, greys[x]);
        EXPECT_EQ(g.at(x, 0).a, 255);
        EXPECT_EQ(g.at(x, 1), g.at(x, 0));
    }
    // Alpha stays within 0 to 1: 0.8 + 0.5 stops at 1, and -2 becomes 0.
    EXPECT_FLOAT_EQ(EffectProccess::AlphaUp(glm::vec4(1, 1, 1, 0.8f), 0.5f).a, 1.0f);
    EXPECT_FLOAT_EQ(EffectProccess::AlphaSet(glm::vec4(1), -2).a, 0.0f);
    // The allowed step of 0.5 is larger than the 0.1 left to go, so the result is the target
    // itself and not beyond it.
    EXPECT_EQ(ColorControl::MoveTowards(glm::vec4(0), glm::vec4(0.1f, 0, 0, 0), 0.5f),
              glm::vec4(0.1f, 0, 0, 0));
    EXPECT_NEAR(ColorControl::MoveTowards(glm::vec4(0), glm::vec4(1, 0, 0, 0), 0.25f).r, 0.25f, 1e-6);

    // The rectangle is x, y, width, height, so this takes columns 1 and 2 of the lower row, the
    // greys 64 and 128. The one below starts at 3 and would need column 4 of a picture 4 wide,
    // which must throw instead of being trimmed.
    const hm::render::Image cut = exImage2D::Cut(g, {1, 1, 2, 1});
    EXPECT_EQ(cut.width * cut.height, 2);
    EXPECT_EQ(cut.at(0, 0).r, 64);
    EXPECT_EQ(cut.at(1, 0).r, 128);
    EXPECT_THROW(exImage2D::Cut(g, {3, 0, 2, 1}), std::out_of_range);
}

}  // namespace
}  // namespace game

namespace game::test {

TEST(SmallBehaviours, AlphaSetByOtherFadesOnlyTheImagesAlpha) {
    hm::test::ManualWorld w;
    hm::GameObject& panel = w.world.createObject("panel");
    auto* image = panel.addComponent<hm::ui::UIImage>();
    image->color = {0.2f, 0.3f, 0.4f, 1.0f};
    auto* fader = panel.addComponent<AlphaSetByOther>();
    fader->image = hm::Handle<hm::ui::UIImage>(image);
    EXPECT_TRUE(fader->call("setAlpha", 0.25f))
        << "reachable by name, as sliders and animation events call it";
    // Red, green and blue must come through unchanged; only the fourth value is replaced.
    EXPECT_EQ(image->color, glm::vec4(0.2f, 0.3f, 0.4f, 0.25f));

    // The call still returns true with the handle empty, so the result tells that the method was
    // found, not that an image changed.
    fader->image.reset();
    EXPECT_TRUE(fader->call("setAlpha", 0.5f)) << "with no image it does nothing";
}

}  // namespace game::test
