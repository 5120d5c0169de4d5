/*
 * Loads three prologue scenes in turn into one world and checks, after a measured stretch of play,
 * which clip the music source holds. Nothing is reset between loads, so each expectation builds on
 * the music the scene before left playing.
 */
#include <string>

#include "engine/anim/animation_system.h"
#include "engine/assets/assets.h"
#include "engine/render/render_system.h"
#include "engine/scene/scene_manager.h"
#include "game/audio/BGM.h"
#include "tests/game/audio/audio_world.h"

namespace game {
namespace {

// The prologue's own scene files, played headless: which music each scene leaves playing.
class PrologueSound : public test::AudioWorld {
  protected:
    PrologueSound() {
        hm::Assets::setMainRoot(HM_SOURCE_ASSETS);
        world.addSystem<hm::anim::AnimationSystem>();
        hm::render::installNull(world);
    }
    // The main root is static and would outlast this fixture, so the default goes back for tests
    // that run later.
    ~PrologueSound() override { hm::Assets::setMainRoot(hm::Assets::defaultRoot()); }

    std::string musicName() {
        hm::GameObject* music = BGM::BGMObject();
        auto* source = music ? music->getComponent<hm::audio::AudioSource>() : nullptr;
        return source && source->clip() ? source->clip()->name : "";
    }

    hm::Assets content{HM_SOURCE_ASSETS};
    hm::SceneManager& scenes = world.addSystem<hm::SceneManager>(world, content);
};

TEST_F(PrologueSound, EachSceneRampsOverToItsOwnMusic) {
    ASSERT_NE(scenes.loadFile("scenes/prologue-start.json"), nullptr);
    play(1.5);
    EXPECT_EQ(musicName(), "menu-theme");
    EXPECT_EQ(BGM::nowState(), AudioControl::State::StayUp);
    EXPECT_GT(peak(1.0, 1.5), 0.01f) << "the theme is heard";

    ASSERT_NE(scenes.loadFile("scenes/prologue-gate.json"), nullptr);
    // These two stretches bracket the change: at 0.5 s the old clip is still on the source, and by
    // 0.5 + 1.0 = 1.5 s the new one has replaced it.
    play(0.5);
    EXPECT_EQ(musicName(), "menu-theme") << "the theme ramps down before the lake comes in";
    play(1.0);
    EXPECT_EQ(musicName(), "frozen-lake");

    ASSERT_NE(scenes.loadFile("scenes/prologue-corridor.json"), nullptr);
    play(2.5);
    EXPECT_EQ(musicName(), "ending");
    EXPECT_EQ(BGM::nowState(), AudioControl::State::StayUp);
}

}  // namespace
}  // namespace game
