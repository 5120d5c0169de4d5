/*
 * Checks how application-wide changes reach a behaviour in the world. The recorder turns each
 * callback into a word in one list, so a single comparison at the end covers order, repeats and
 * omissions. Requesting a quit and delivering it are separate calls, and the test makes them in
 * that order.
 */
#include "engine/platform/application.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/core/clock.h"
#include "engine/core/type_registry.h"
#include "engine/core/world.h"

namespace hm::platform {
namespace {

class AppCallRecorder final : public Behaviour {
    HM_TYPE(AppCallRecorder)
    void onApplicationPause(bool paused) override { calls.push_back(paused ? "pause" : "resume"); }
    void onApplicationFocus(bool focused) override { calls.push_back(focused ? "focus" : "blur"); }
    void onApplicationQuit() override { calls.push_back("quit"); }
    std::vector<std::string> calls;
};
HM_REGISTER(AppCallRecorder, "AppCallRecorder")

TEST(Application, EachChangeReachesBehavioursOnceAndQuitOnlyOnce) {
    ManualClock clock;
    World world(&clock);
    auto* recorder = world.createObject("game").addComponent<AppCallRecorder>();
    world.tick();

    Application::setFocused(world, false);
    // Repeating the current state must add no second "blur".
    Application::setFocused(world, false);
    Application::setPaused(world, true);
    Application::setPaused(world, false);
    Application::setFocused(world, true);
    EXPECT_FALSE(Application::quitRequested());
    Application::quit();
    EXPECT_TRUE(Application::quitRequested());
    Application::deliverQuit(world);
    // A second delivery must stay silent: the expected list ends with one "quit".
    Application::deliverQuit(world);

    EXPECT_EQ(recorder->calls, (std::vector<std::string>{"blur", "pause", "resume", "focus", "quit"}));
}

}  // namespace
}  // namespace hm::platform
