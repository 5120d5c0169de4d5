/*
 * Drives an Animator through fixture controllers and checks what reaches its object: sprite name,
 * local position, colour, active flag and the event calls that Walker writes down. Each test
 * starts with make(), which builds a fresh object and points sprite, walker and blade at it, so
 * after a second make() those fields and position() refer to the newest object only. Time is
 * mostly passed straight to update() in seconds; the pause test instead lets AnimationSystem do
 * the updates as the world steps.
 */
#include "engine/anim/animator.h"

#include <gtest/gtest.h>

#include "engine/anim/animation_system.h"
#include "engine/anim/sprite_target.h"
#include "engine/assets/assets.h"
#include "tests/support/recorder.h"

namespace hm::anim {
namespace {

// Receives the walker clips' events.
class Walker : public Behaviour {
    HM_TYPE(Walker)
    static void reflect(TypeBuilder<Walker>& t) {
        // Clip events find their method by these strings, so each must match the name written in
        // the fixture clips.
        t.method("Step", &Walker::Step);
        t.method("Foot", &Walker::Foot);
        t.method("Say", &Walker::Say);
        t.method("Breathe", &Walker::Breathe);
        t.method("Swing", &Walker::Swing);
        t.method("Strike", &Walker::Strike);
    }
    // std::to_string(0.5f) gives "0.500000"; its first three characters leave "Step 0.5", the text
    // the tests count.
    void Step(float v) { heard.push_back("Step " + std::to_string(v).substr(0, 3)); }
    void Foot(int v) { heard.push_back("Foot " + std::to_string(v)); }
    void Say(std::string v) { heard.push_back("Say " + v); }
    void Breathe() { heard.push_back("Breathe"); }
    void Swing() { heard.push_back("Swing"); }
    void Strike() { heard.push_back("Strike"); }
    int count(const std::string& line) const { return int(std::count(heard.begin(), heard.end(), line)); }
    std::vector<std::string> heard;
};
HM_REGISTER(Walker, "Walker")

class AnimatorTest : public ::testing::Test {
  protected:
    Animator& make(const std::string& controller = "anim/walker.controller.json") {
        // Lives until make() returns, so both objects, their components and the controller
        // assignment fall within its scope.
        World::Construction c(w.world);
        GameObject& o = w.world.createObject("walker");
        sprite = o.addComponent<SpriteFrame>();
        walker = o.addComponent<Walker>();
        // The blade is a child of the animated object and exists before the controller is set; the
        // attack clip switches it on and off.
        blade = &w.world.createObject("blade", &o);
        Animator* a = o.addComponent<Animator>();
        a->setController(assets.load<Controller>(controller));
        return *a;
    }
    glm::vec3 position() const { return walker->transform().localPosition(); }

    test::ManualWorld w;
    Assets assets{HM_FIXTURES};
    // These three are null until make() runs, and point at a dead object between destroying one
    // and the next make().
    SpriteFrame* sprite = nullptr;
    Walker* walker = nullptr;
    GameObject* blade = nullptr;
};

TEST_F(AnimatorTest, PlayByNameDoesNotRestartTheCurrentState) {
    Animator& a = make();
    a.setFloat("speed", 1);  // keeps the walk from turning back into idle
    a.play("walk");
    a.update(0.5f);
    // The walk clip lasts 1 s and moves x by 2 units per second, so 0.5 s gives 1.0 and 0.75 s
    // gives 1.5.
    EXPECT_NEAR(position().x, 1.0f, 1e-5f);
    a.play("walk");  // already playing: goes on
    a.update(0.25f);
    EXPECT_NEAR(a.normalizedTime(), 0.75f, 1e-5f);
    EXPECT_NEAR(position().x, 1.5f, 1e-5f);

    a.playFromStart("walk");  // asked to restart, and evaluated at once
    EXPECT_EQ(a.normalizedTime(), 0.0f);
    EXPECT_EQ(position().x, 0.0f);
    // The arguments after the name are the layer and the normalized start time. Half of the clip
    // puts x at 1.0 with no update() in between.
    a.play("walk", 0, 0.5f);
    EXPECT_NEAR(position().x, 1.0f, 1e-5f);
    EXPECT_EQ(sprite->sprite, "walk_1");

    test::LogCapture log;
    // An unknown state is logged and the current one stays, so the name, clip and length queries
    // below still answer for walk.
    a.play("fly");
    EXPECT_TRUE(log.contains("has no state 'fly'"));
    EXPECT_TRUE(a.isState("walk"));
    EXPECT_EQ(a.currentStateName(), "walk");
    EXPECT_EQ(a.firstClipName(), "walk");
    EXPECT_EQ(a.currentStateLength(), 1.0f);

    // Looping states count their passes.
    a.update(2.0f);
    // From 0.5, two more seconds of a 1 s clip give 2.5: the whole part is the finished passes,
    // the fraction the place in the current one.
    EXPECT_NEAR(a.normalizedTime(), 2.5f, 1e-5f);
}

TEST_F(AnimatorTest, TransitionsFollowParametersTriggersAndExitTime) {
    Animator& a = make();
    a.update(0.1f);
    EXPECT_TRUE(a.isState("idle"));
    EXPECT_EQ(sprite->sprite, "idle_0");

    a.setFloat("speed", 1);
    a.setBool("grounded", false);
    a.update(0.1f);
    EXPECT_TRUE(a.isState("idle"));  // both conditions must hold
    a.setBool("grounded", true);
    a.update(0.1f);
    EXPECT_TRUE(a.isState("walk"));
    EXPECT_TRUE(a.inTransition());
    a.update(0.1f);  // halfway through the 0.2 s fade: idle holds x at 0, walk is at 0.2
    EXPECT_NEAR(position().x, 0.1f, 1e-4f);
    // The fade is complete and walk alone sets the position: 0.2 s at 2 units per second is 0.4.
    // The update that started the transition did not advance walk.
    a.update(0.1f);
    EXPECT_FALSE(a.inTransition());
    EXPECT_NEAR(position().x, 0.4f, 1e-4f);

    a.setTrigger("hit");
    a.update(0.01f);
    EXPECT_TRUE(a.isState("attack"));
    EXPECT_EQ(walker->count("Swing"), 1);  // its start fired on entry
    EXPECT_EQ(sprite->color, glm::vec4(1, 0, 0, 1));
    EXPECT_TRUE(blade->activeSelf());
    a.update(0.01f);
    EXPECT_TRUE(a.isState("attack"));  // the trigger was used up

    a.update(0.2f);
    EXPECT_TRUE(a.isState("attack"));
    // Alpha falls from 1 to 0 over the 0.5 s clip. The updates after entry add up to 0.01 + 0.2 =
    // 0.21 s, so alpha is 1 - 0.42 = 0.58.
    EXPECT_NEAR(sprite->color.a, 1.0f - 0.21f / 0.5f, 1e-4f);
    // Now 0.41 s into the attack: the blade is off again, but the state has not reached its end at
    // 0.5 s.
    a.update(0.2f);
    EXPECT_FALSE(blade->activeSelf());
    EXPECT_TRUE(a.isState("attack"));
    a.update(0.2f);  // past its end: the exit-time transition back to idle
    EXPECT_EQ(walker->count("Strike"), 1);
    EXPECT_TRUE(a.isState("idle"));
}

TEST_F(AnimatorTest, EventsFireOncePerPassAtAnySpeed) {
    struct Case {
        float speed;
        float frame;
        int frames;
        int passes;
    };
    // Passes are speed * frame * frames over the 1 s clip: 100 * 0.02 * 1 = 2 and 1000 * 0.016 * 1
    // = 16, so a single update may cover many passes and must fire the events of each.
    for (Case c : {Case{1, 0.1f, 30, 3}, Case{1, 0.6f, 5, 3}, Case{100, 0.02f, 1, 2},
                   Case{1000, 0.016f, 1, 16}, Case{0, 0.1f, 30, 0}}) {
        SCOPED_TRACE(c.speed);
        Animator& a = make();
        // This member scales playback; the controller parameter of the same name, set next, only
        // keeps the walk from turning into idle.
        a.speed = c.speed;
        a.setFloat("speed", 1);
        a.play("walk");
        for (int i = 0; i < c.frames; ++i) a.update(c.frame);
        EXPECT_EQ(walker->count("Step 0.5"), c.passes);
        EXPECT_EQ(walker->count("Foot 2"), c.passes);
        EXPECT_EQ(walker->count("Say 右"), c.passes);
        if (c.passes > 0) {
            // front() needs a non-empty list, hence the guard for the case with speed 0, which
            // hears nothing.
            EXPECT_EQ(walker->heard.front(), "Step 0.5");
        }
        // The next case gets an object of its own, so its counts start from an empty list.
        w.world.destroy(&a.gameObject());
        w.step();
    }

    // A clip that plays once fires its events once, however long it holds its end.
    Animator& a = make();
    a.play("attack");
    a.update(0.3f);
    a.update(0.3f);
    EXPECT_EQ(walker->count("Strike"), 1);
    EXPECT_EQ(walker->count("Swing"), 1);
}

TEST_F(AnimatorTest, UnscaledAnimatorsRunWhilePausedAndDisabledOnesHold) {
    w.world.addSystem<AnimationSystem>();
    Animator& scaled = make();
    Animator& menu = make();
    menu.updateMode = UpdateMode::UnscaledTime;
    Animator& off = make();
    for (Animator* a : {&scaled, &menu, &off}) {
        a->setFloat("speed", 1);
        a->play("walk");
    }
    off.setEnabled(false);
    w.world.time().timeScale = 0;
    w.step(1, 0);  // the world's first frame has no length
    // Ten steps of 0.05 s are 0.5 s of unscaled time. With timeScale at 0 only the menu animator
    // sees them.
    w.step(10, 0.05);
    EXPECT_EQ(scaled.normalizedTime(), 0.0f);
    EXPECT_NEAR(menu.normalizedTime(), 0.5f, 1e-4f);
    EXPECT_EQ(off.normalizedTime(), 0.0f);
    // Read from the menu's own transform, because position() would give that of the last object
    // made, the disabled one.
    EXPECT_NEAR(menu.transform().localPosition().x, 1.0f, 1e-4f);

    w.world.time().timeScale = 1;
    w.step(2, 0.05);
    // Two steps of 0.05 s now count for the scaled animator too, which goes on from 0 without
    // catching up on the pause.
    EXPECT_NEAR(scaled.normalizedTime(), 0.1f, 1e-4f);
    EXPECT_EQ(off.normalizedTime(), 0.0f);
}

TEST_F(AnimatorTest, LaterLayersOverrideWhatTheyAnimate) {
    Animator& a = make("anim/layered.controller.json");
    a.update(0.5f);
    EXPECT_EQ(sprite->sprite, "walk_1");
    EXPECT_EQ(a.currentStateName(1), "rest");
    EXPECT_EQ(a.firstClipName(1), "");

    // The second argument picks the layer. The base layer keeps its own time, so after 0.25 s more
    // it stands at 0.75 s and x = 1.5, while aim is at 0.25.
    a.play("aim", 1);
    a.update(0.25f);
    EXPECT_EQ(sprite->sprite, "aim_0");      // the upper layer wins the sprite
    EXPECT_NEAR(position().x, 1.5f, 1e-5f);  // the base layer still walks
    EXPECT_NEAR(a.normalizedTime(1), 0.25f, 1e-5f);

    test::LogCapture log;
    // This controller has layers 0 and 1, so index 2 is one past the end: logged, with nothing
    // thrown.
    a.play("aim", 2);
    EXPECT_TRUE(log.contains("layer 2, which does not exist"));
}

TEST_F(AnimatorTest, BadContentIsLoggedWithTheFileAndTheRestPlays) {
    // Capturing has to begin before make(), since these messages are written while the controller
    // loads.
    test::LogCapture log;
    Animator& broken = make("anim/broken.controller.json");
    ASSERT_TRUE(broken.controller());
    EXPECT_TRUE(log.contains("broken.controller.json: parameter 'x'"));
    EXPECT_TRUE(log.contains("missing.clip.json"));
    EXPECT_TRUE(log.contains("anim/broken.clip.json: not a clip file"));
    EXPECT_TRUE(log.contains("no state 'nowhere'"));
    EXPECT_TRUE(log.contains("needs a condition or an exit time"));
    EXPECT_TRUE(broken.isState("stand"));
    broken.update(0.1f);
    // The walk state survived its broken neighbours; 0.25 s of it is enough to reach its first
    // event.
    broken.play("walk");
    broken.update(0.25f);
    EXPECT_EQ(walker->count("Step 0.5"), 1);

    // A name or type of the wrong kind is logged or falls back, never thrown out of the load.
    Animator& kinds = make("anim/wrong-kinds.controller.json");
    ASSERT_TRUE(kinds.controller());
    EXPECT_TRUE(log.contains("wrong-kinds.controller.json: parameter 'p': type must be"));
    // The layer falls back to a name made from its index, and the clip to the stem of its file.
    EXPECT_EQ(kinds.controller()->layers.at(0).name, "Layer 0");
    EXPECT_EQ(kinds.firstClipName(), "wrong-kinds");

    Animator& odd = make("anim/unknown.controller.json");
    // Limits the sprite names this target accepts, so that the clip's 'no_such_frame' is refused
    // and logged.
    sprite->names = {"idle_0"};
    EXPECT_TRUE(log.contains("unknown.clip.json: track 0: unknown property"));
    EXPECT_TRUE(log.contains("unknown.clip.json: event 1"));
    odd.update(0.6f);
    EXPECT_NEAR(odd.transform().localPosition().x, 0.6f, 1e-4f);  // the good track still plays
    odd.update(1.0f);
    EXPECT_EQ(sprite->sprite, "");
    EXPECT_TRUE(log.contains("has no sprite 'no_such_frame'"));
    // The clip runs for 0.6 + 1.0 = 1.6 s, yet the complaint about the missing method may appear
    // only once, or a bad event would flood the log.
    int missing = 0;
    for (const std::string& line : log.lines()) {
        if (line.find("unknown.clip.json: no behaviour on 'walker' has the method 'NobodyHasThis'") !=
            std::string::npos) {
            ++missing;
        }
    }
    EXPECT_EQ(missing, 1);

    // A clip file is valid JSON but no controller, so loading it as one answers null.
    EXPECT_EQ(assets.load<Controller>("anim/walk.clip.json"), nullptr);
}

}  // namespace
}  // namespace hm::anim
