/*
 * Plays a whole level without a display and checks its sound as time passes: the music, the
 * footsteps on each floor, the breath that grows and the change to the chase. Physics, animation,
 * rendering and interface all run, because the walk and the story depend on the game's own scene
 * and input script. The helpers search for what is sounding at the moment they are called. The
 * times below follow that content, so a change to the scene or script may move them.
 */
#include <fstream>
#include <sstream>
#include <string>

#include "engine/anim/animation_system.h"
#include "engine/assets/assets.h"
#include "engine/input/input.h"
#include "engine/input/input_script.h"
#include "engine/physics/physics_world.h"
#include "engine/render/render_system.h"
#include "engine/scene/scene_manager.h"
#include "engine/ui/ui_system.h"
#include "game/audio/effects/a_sound.h"
#include "game/audio/effects/floor_sound.h"
#include "game/audio/effects/sound.h"
#include "game/audio/music/bgm_manager.h"
#include "game/story/avg_system.h"
#include "tests/game/audio/audio_world.h"

namespace game {
namespace {

// The east wing at night, the game's own scene, played headless with its scripted confirms: what the
// player hears as 林安 walks from the snow over tile to wood with 蝕者 behind her.
class EastWingNight : public test::AudioWorld {
  protected:
    // Members with initializers are built before this body, so the scene manager joins the world
    // ahead of the systems added here.
    EastWingNight() {
        hm::Assets::setMainRoot(HM_SOURCE_ASSETS);
        input = &world.addSystem<hm::input::Input>();
        world.addSystem<hm::PhysicsWorld>();
        world.addSystem<hm::anim::AnimationSystem>();
        hm::render::installNull(world);
        hm::ui::install(world);
        audio.setCapture(true);
    }
    ~EastWingNight() override { hm::Assets::setMainRoot(hm::Assets::defaultRoot()); }

    std::string fileText(const std::string& path) {
        std::ifstream in(std::string(HM_SOURCE_ASSETS) + "/" + path);
        std::stringstream text;
        text << in.rdbuf();
        return text.str();
    }
    // The footstep sound of that floor playing now, if any.
    bool stepPlaying(const std::string& material) {
        for (ASound* aSound : world.findObjectsOfType<ASound>()) {
            const std::string& name = aSound->gameObject().name();
            // A prefix is enough, so any object whose name goes on after the material counts as a
            // step on that floor.
            if (name.starts_with("footstep-" + material) && aSound->audioSource()->isPlaying()) return true;
        }
        return false;
    }
    ASound& breath() {
        for (ASound* aSound : world.findObjectsOfType<ASound>())
            if (aSound->gameObject().name() == "breath") return *aSound;
        // A reference cannot be null, so a missing breath throws, which the test framework reports
        // as a failure.
        throw std::runtime_error("no breath");
    }
    // Gives an empty name when there is no manager or no current music, so a comparison fails
    // readably instead of crashing.
    std::string music() {
        BGM_Manager* manager = BGM_Manager::active();
        return manager && manager->nowBGM() ? manager->nowBGM()->name() : "";
    }

    hm::Assets content{HM_SOURCE_ASSETS};
    hm::SceneManager& scenes = world.addSystem<hm::SceneManager>(world, content);
    hm::input::Input* input = nullptr;
};

TEST_F(EastWingNight, MusicFootstepsByFloorTheBreathAndTheChase) {
    ASSERT_TRUE(scenes.loadBuildList());
    ASSERT_NE(scenes.load("east-wing-night"), nullptr);
    // Started only after the scene has loaded, so the script's steps count from the level's first
    // frames.
    input->play(hm::input::parseInputScript(fileText("story/east-wing-night-input.txt"), "east-wing-night"));
    hm::GameObject* walker = world.find("林安");
    ASSERT_NE(walker, nullptr);
    auto* floorSound = walker->getComponent<FloorSound>();

    play(1.0);
    EXPECT_EQ(music(), "east-wing-night");
    EXPECT_GT(peak(0.5, 1.0), 0.01f) << "the level's music is heard";

    // Snow at the door, tile in the corridor, wood in the ward: each floor's own steps.
    struct Stretch {
        double until;
        const char* material;
    };
    float breathBefore = 0;
    for (Stretch s : {Stretch{3.0, "snow"}, Stretch{12.0, "tile"}, Stretch{21.0, "wood"}}) {
        SCOPED_TRACE(s.material);
        // `until` is a time since the start, and the search below uses up to a second more. If
        // snow is heard at 3.5 s, the next play covers 8.5 s, so delays do not add up.
        play(s.until - now());
        EXPECT_EQ(floorSound->floorMaterial(), s.material);
        bool heard = false;
        // A single look could fall between two footsteps, so up to 60 frames, one second, are
        // searched for one that is playing.
        for (int frame = 0; frame < 60 && !heard; ++frame) {
            play(1.0 / 60);
            heard = stepPlaying(s.material);
        }
        EXPECT_TRUE(heard) << "a step on " << s.material;
        if (std::string(s.material) == "tile") {
            EXPECT_LT(breath().audioSource()->volume(), 0.01f) << "蝕者 is still far";
            // Kept to compare with the volume after the wood stretch, which shows growth as well
            // as a minimum level.
            breathBefore = breath().audioSource()->volume();
        }
    }
    float breathNear = breath().audioSource()->volume();
    EXPECT_GT(breathNear, 0.15f) << "the breath has grown as 蝕者 came near";
    EXPECT_GT(breathNear, breathBefore);
    play(2.5);
    EXPECT_GT(breath().audioSource()->volume(), breathNear) << "and grows on";
    EXPECT_EQ(music(), "chase") << "the story went over to the chase";
    // By this point the change of music must be complete, not merely begun.
    EXPECT_FALSE(BGM_Manager::active()->isFading());
}

}  // namespace
}  // namespace game
