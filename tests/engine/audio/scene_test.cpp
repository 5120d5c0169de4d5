#include <gtest/gtest.h>
#include <stdlib.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstring>

#include "engine/audio/microphone.h"
#include "engine/core/routine.h"
#include "engine/scene/scene_manager.h"
#include "tests/engine/audio/loopback.h"

namespace hm::audio {
namespace {

// Fades one source out and another in over the same frames, as the music manager's cross-fade does.
class TestCrossFade final : public Behaviour {
    HM_TYPE(TestCrossFade)
    static void reflect(TypeBuilder<TestCrossFade>& t) {
        t.field("from", &TestCrossFade::from);
        t.field("to", &TestCrossFade::to);
        t.field("seconds", &TestCrossFade::seconds);
    }
    void start() override { startRoutine(fade()); }
    Routine fade() {
        for (double t = 0; t < seconds; t += world().time().deltaTime()) {
            from->setVolume(static_cast<float>(1 - t / seconds));
            to->setVolume(static_cast<float>(t / seconds));
            co_await nextFrame();
        }
        from->setVolume(0);
        to->setVolume(1);
    }

    Handle<AudioSource> from, to;
    float seconds = 1;
};
HM_REGISTER(TestCrossFade, "TestCrossFade")

using SceneAudio = testing::Loopback;

TEST_F(SceneAudio, TwoMusicSourcesCrossFadeFromASceneFile) {
    auto& scenes = world.addSystem<SceneManager>(world, Assets::main());
    ASSERT_NE(scenes.loadFile("audio/crossfade.json"), nullptr);
    auto* a = world.find("music-a")->getComponent<AudioSource>();
    auto* b = world.find("music-b")->getComponent<AudioSource>();
    auto* door = world.find("door")->getComponent<AudioSource>();
    ASSERT_TRUE(a && b && door);
    EXPECT_EQ(a->clip()->name, "tone");
    EXPECT_EQ(door->volume(), 1.0f);  // 3 in the file, clamped
    EXPECT_EQ(door->mixerGroup(), "SFX");
    EXPECT_FALSE(door->isPlaying());
    EXPECT_TRUE(a->isPlaying() && b->isPlaying());

    play(1.5);
    EXPECT_TRUE(a->isPlaying() && b->isPlaying());
    EXPECT_EQ(a->volume(), 0.0f);
    EXPECT_EQ(b->volume(), 1.0f);
    // The right channel carries only the mono tone (music-a); the left also carries music-b.
    float toneStart = peak(0.0, 0.1, 1);
    ASSERT_GT(toneStart, 0.2f);
    EXPECT_NEAR(peak(0.45, 0.55, 1) / toneStart, 0.5, 0.08);
    EXPECT_LT(peak(1.1, 1.4, 1), 0.001f);
    EXPECT_NEAR(peak(1.1, 1.4, 0), 0.3f, 0.02);
}

// Without any output device the system falls back to a silent loopback that still keeps time.
// OpenAL reads its driver list once per process, so the check runs in a fresh copy of this test binary.
TEST(AudioFallback, NoDeviceRunsSilentButWorking) {
    if (const char* drivers = std::getenv("ALSOFT_DRIVERS");
        drivers && std::strcmp(drivers, "no-such-driver") == 0) {
        ManualClock clock;
        World world(&clock);
        auto& audio = world.addSystem<AudioSystem>(Output::Device);
        ASSERT_TRUE(audio.usable());
        EXPECT_TRUE(audio.silent());
        Assets::setMainRoot(HM_FIXTURES);
        auto* source = world.createObject("music").addComponent<AudioSource>();
        source->setClip(Assets::main().load<AudioClip>("audio/two-steps.wav"));
        source->play();
        for (int i = 0; i < 30; ++i) {
            clock.advance(1.0 / 60);
            world.tick();
        }
        EXPECT_TRUE(source->isPlaying());
        EXPECT_NEAR(source->time(), 0.5, 0.03);
        EXPECT_TRUE(audio.captured().empty());

        Microphone microphone;
        EXPECT_FALSE(microphone.start(30));
        EXPECT_FALSE(microphone.recording());
        EXPECT_EQ(microphone.stop("line-1"), nullptr);
        return;
    }
    pid_t child = ::fork();
    if (child == 0) {
        ::setenv("ALSOFT_DRIVERS", "no-such-driver", 1);
        ::execl("/proc/self/exe", "test_audio", "--gtest_filter=AudioFallback.NoDeviceRunsSilentButWorking",
                static_cast<char*>(nullptr));
        ::_exit(127);
    }
    int status = 0;
    ::waitpid(child, &status, 0);
    ASSERT_TRUE(WIFEXITED(status));
    EXPECT_EQ(WEXITSTATUS(status), 0) << "the run without a device failed; see its output above";
}

}  // namespace
}  // namespace hm::audio
