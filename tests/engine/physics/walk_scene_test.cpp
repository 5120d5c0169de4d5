/*
 * Plays a recorded input script against a scene loaded from a fixture and checks what physics,
 * animation and contacts made of it. The script drives the axis that WalkControl reads in each
 * update; WalkControl turns it into a velocity for the body and a speed for the animator.
 * ContactProbe collects contact events in a log shared between tests, so the test clears it first.
 * The world is stepped by hand in three stretches, with positions and states checked between them
 * and the whole event order at the end.
 */
#include <gtest/gtest.h>

#include "engine/anim/animation_system.h"
#include "engine/anim/animator.h"
#include "engine/anim/sprite_target.h"
#include "engine/assets/assets.h"
#include "engine/input/input.h"
#include "engine/physics/physics_world.h"
#include "engine/physics/rigidbody.h"
#include "engine/scene/scene_manager.h"
#include "tests/engine/physics/contact_probe.h"
#include "tests/support/recorder.h"

namespace hm::test {
namespace {

// Walks by the horizontal axis and tells the animator how fast; keeps what it saw.
class WalkControl : public Behaviour {
    HM_TYPE(WalkControl)
    static void reflect(TypeBuilder<WalkControl>& t) {
        t.field("speed", &WalkControl::speed);
        t.method("Step", &WalkControl::Step);
    }
    // Only the horizontal velocity is replaced; passing the current y back lets a fall continue
    // while walking. The state name is stored only when it differs from the last one, so many idle
    // frames followed by walking give just "idle", "walk".
    void update() override {
        auto* rb = getComponent<Rigidbody>();
        auto* animator = getComponent<anim::Animator>();
        float x = input::Input::current()->axis("horizontal");
        rb->setVelocity({x * speed, rb->velocity().y});
        animator->setFloat("speed", std::abs(x));
        std::string state = animator->currentStateName();
        if (states.empty() || states.back() != state) states.push_back(state);
    }
    void Step(int foot) { feet.push_back(foot); }

    float speed = 1;
    std::vector<std::string> states;
    std::vector<int> feet;
};
HM_REGISTER(WalkControl, "WalkControl")

std::vector<std::string> without(const std::vector<std::string>& lines, const std::string& prefix,
                                 const std::string& dropping) {
    std::vector<std::string> out;
    for (const auto& l : lines) {
        // Searching backwards from position 0 can match only at the start, so this is a prefix
        // test. With "hero." and "Stay", "hero.triggerStay:door-area" is dropped and
        // "hero.triggerExit:door-area" is kept.
        if (l.rfind(prefix, 0) == 0 && l.find(dropping) == std::string::npos) out.push_back(l);
    }
    return out;
}

TEST(WalkScene, FallsWalksIntoTheDoorAreaAndBackOutUnderScriptedInput) {
    ContactProbe::log().clear();
    ManualWorld w;
    Assets assets(HM_FIXTURES);
    auto& input = w.world.addSystem<input::Input>();
    auto& scenes = w.world.addSystem<SceneManager>(w.world, assets);
    w.world.addSystem<PhysicsWorld>();
    w.world.addSystem<anim::AnimationSystem>();

    ASSERT_TRUE(scenes.loadFile("physics/walk_scene.json"));
    auto script = assets.readText("input/walk-in-and-out.txt");
    ASSERT_TRUE(script);
    input.play(input::parseInputScript(*script, "input/walk-in-and-out.txt"));

    GameObject* hero = w.world.find("hero");
    ASSERT_TRUE(hero);
    auto* control = hero->getComponent<WalkControl>();

    w.step(59);  // standing still on the ground before the first key
    EXPECT_NEAR(hero->transform().position().y, 1.5f, 0.02f);
    EXPECT_EQ(hero->getComponent<anim::SpriteFrame>()->sprite.rfind("idle_", 0), 0u);

    // 59 + 101 = 160 steps, which leaves a few frames after the key is released for the animator
    // to return to idle.
    w.step(101);  // right is held through frames 60..149
    EXPECT_GT(hero->transform().position().x, 4.5f);
    EXPECT_TRUE(hero->getComponent<anim::Animator>()->isState("idle"));

    w.step(180);
    EXPECT_LT(hero->transform().position().x, 0.0f);
    EXPECT_FALSE(input.playing());

    EXPECT_EQ(without(ContactProbe::log(), "hero.", "Stay"),
              (std::vector<std::string>{"hero.collisionEnter:ground", "hero.triggerEnter:door-area",
                                        "hero.triggerExit:door-area"}));
    EXPECT_EQ(without(ContactProbe::log(), "door-area.", "Stay"),
              (std::vector<std::string>{"door-area.triggerEnter:hero", "door-area.triggerExit:hero"}));
    EXPECT_GT(ContactProbe::count("hero.triggerStay:door-area"), 10);
    EXPECT_EQ(control->states, (std::vector<std::string>{"idle", "walk", "idle", "walk", "idle"}));
    // Two steps per pass of the walk clip at twice its speed, for about 3.5 s of walking.
    EXPECT_GE(control->feet.size(), 12u);
    EXPECT_LE(control->feet.size(), 16u);
    // The feet must alternate 0, 1, 0, 1 across both walks, so a skipped or doubled step fails
    // here even when the total is in range.
    for (size_t i = 0; i < control->feet.size(); ++i) EXPECT_EQ(control->feet[i], int(i % 2)) << i;
}

}  // namespace
}  // namespace hm::test
