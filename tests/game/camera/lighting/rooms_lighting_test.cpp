#include <cmath>

#include "engine/render/light.h"
#include "engine/render/null_device.h"
#include "engine/render/render_system.h"
#include "engine/ui/ui_system.h"
#include "game/camera/lighting/light_manager.h"
#include "game/camera/shading/player_shader_control.h"
#include "game/interactables/light_switch.h"
#include "game/level/game_system.h"
#include "game/level/rooms/scene_helper.h"
#include "game/level/rooms/small_scene.h"
#include "tests/game/player/level_fixture.h"

namespace game::test {
namespace {

// The rooms level as the player meets it, with the recording renderer.
class RoomsLighting : public LevelWorld {
  protected:
    void SetUp() override {
        LevelWorld::SetUp();
        hm::render::installNull(w.world, {1280, 720});
        hm::ui::install(w.world);
        load("rooms-level");
        ASSERT_GE(stepUntil([&] { return player() && player()->Controllable; }, 200), 0) << "the opening gave control";
    }
    hm::render::Light& lamp(const std::string& room, int n) {
        hm::GameObject* o = w.world.find(room);
        hm::GameObject* lamp = o ? o->findChild("lamp-" + std::to_string(n)) : nullptr;
        EXPECT_TRUE(lamp) << room << " lamp " << n;
        return *lamp->getComponent<hm::render::Light>();
    }
    bool burning(const std::string& room, int n) { return lamp(room, n).isActiveAndEnabled(); }
    // The player stands still at x in its room.
    void standAt(float x) {
        PlayerControl& p = *player();
        glm::vec3 at = p.transform().position();
        p.transform().setPosition({x, at.y, at.z});
        p.ZeroRigibody();
    }
    PlayerShaderControl& shader() { return *player()->PlayerShaderControlz.front().get(); }
    const hm::render::Material& bodyMaterial() {
        return *shader().SR->material;
    }
};

TEST_F(RoomsLighting, OnlyTheLampsOfThePlayersRoomBurnAndOnlyNearThePlayer) {
    LightManager& manager = *LightManager::active();
    EXPECT_EQ(manager.turnOnLightDistance, 6.5f);
    // The night is the global light and the lantern is carried: neither is switched.
    EXPECT_TRUE(manager.globalLight);
    EXPECT_EQ(manager.lightOfPlayer.size(), 2u) << "the lantern and its glow";
    for (const auto& carried : manager.lightOfPlayer) EXPECT_TRUE(carried->isActiveAndEnabled());

    EXPECT_TRUE(burning("east-wing-corridor", 1)) << "a unit from the player";
    EXPECT_FALSE(burning("east-wing-corridor", 3)) << "thirteen units away";
    for (const char* room : {"nurses-station", "linen-store", "kitchens", "boiler-room"})
        EXPECT_FALSE(burning(room, 1)) << room;

    // Lamp 3 stands at 17: at 6.5 it lights within 0.2 s of game time, at 6.51 it goes out as fast.
    standAt(17 - 6.5f);
    step(13);
    EXPECT_TRUE(burning("east-wing-corridor", 3));
    standAt(17 - 6.51f);
    step(13);
    EXPECT_FALSE(burning("east-wing-corridor", 3));
    // A paused game checks nothing.
    GameSystem::active()->playing = false;
    step();
    standAt(17 - 6.5f);
    step(30);
    EXPECT_FALSE(burning("east-wing-corridor", 3)) << "paused";
    GameSystem::active()->playing = true;
    step(13);
    EXPECT_TRUE(burning("east-wing-corridor", 3));
}

TEST_F(RoomsLighting, ChangingRoomSwitchesTheRoomsLampsAtOnce) {
    SmallScene* station = w.world.find("nurses-station")->getComponent<SmallScene>();
    hm::GameObject& arrival = *w.world.find("nurses-station")->findChild("arrive-nurses-station-from-east-wing-corridor");
    PlayerControl& p = *player();
    p.transform().setPosition(arrival.transform().position());
    SceneHelper::setPlayerScene(p, station);
    EXPECT_TRUE(burning("nurses-station", 1)) << "the room's lamp, right away";
    EXPECT_FALSE(burning("east-wing-corridor", 1)) << "the corridor left behind";
}

TEST_F(RoomsLighting, TheStationSwitchGoesThroughTheManagerSoTheRoomRuleDecidesAndOffStaysOff) {
    SmallScene* station = w.world.find("nurses-station")->getComponent<SmallScene>();
    PlayerControl& p = *player();
    p.transform().setPosition(w.world.find("nurses-station")->findChild("arrive-nurses-station-from-east-wing-corridor")
                                  ->transform().position());
    SceneHelper::setPlayerScene(p, station);
    hm::GameObject& ceiling = *station->gameObject().findChild("station-ceiling-light");
    hm::render::Light& light = *ceiling.getComponent<hm::render::Light>();
    auto& lightSwitch = *station->gameObject().findChild("station-light-switch")->getComponent<SurveyObject_LightSwitch>();
    ASSERT_FALSE(light.isActiveAndEnabled());

    // At 1.2 she is within reach of the lamp at 6.5: on, it burns in the same frame.
    lightSwitch.OnSurvey(&p);
    EXPECT_TRUE(ceiling.activeSelf());
    EXPECT_TRUE(light.isActiveAndEnabled());
    // Off, it stays dark near her, even if something shows the lamp again.
    lightSwitch.OnSurvey(&p);
    EXPECT_FALSE(ceiling.activeSelf());
    ceiling.setActive(true);
    LightManager::active()->LightUpdate();
    step(13);
    EXPECT_FALSE(light.isActiveAndEnabled()) << "switched off";
    ceiling.setActive(false);
    // Switched on in another room, it waits for someone to come in.
    SceneHelper::setPlayerScene(p, w.world.find("east-wing-corridor")->getComponent<SmallScene>());
    lightSwitch.OnSurvey(&p);
    EXPECT_TRUE(ceiling.activeSelf());
    EXPECT_FALSE(light.isActiveAndEnabled()) << "nobody in the station";
}

TEST_F(RoomsLighting, AHurtFlashesThreeTimesOnTheUnlitShaderAndARestartBeginsAgain) {
    EXPECT_EQ(bodyMaterial().shader, "sprite/lit");
    player()->BeHurtAndRepel(1, nullptr, {0, 0});
    // Counted in game time: the hit-stop holds the flash at its start for a moment.
    auto flash = [&] {
        int peaks = 0, frames = 0;
        float last = 0, gameTime = 0;
        bool unlit = false;
        while (shader().Animating && frames < 300) {
            step();
            ++frames;
            gameTime += GameTimer::DeltaTime();
            float now = shader().AddColorMulti;
            if (now == 1 && last < 1) ++peaks;
            last = now;
            unlit |= bodyMaterial().shader == "sprite/unlit" && bodyMaterial().getFloat("_AddColorMulti") > 0.5f;
        }
        EXPECT_TRUE(unlit) << "the flash shows on the unlit look";
        EXPECT_EQ(peaks, 3);
        // Three flashes of 0.4 s, each ramp ending a frame after it reaches its end.
        EXPECT_NEAR(gameTime, 1.2, 0.16);
    };
    flash();
    EXPECT_EQ(bodyMaterial().getColor("_AddColor"), glm::vec4(1.0f, 0x4A / 255.0f, 0x3A / 255.0f, 1.0f));
    step(2);
    EXPECT_EQ(bodyMaterial().shader, "sprite/lit");
    EXPECT_EQ(bodyMaterial().getFloat("_AddColorMulti", -1), 0.0f);

    // Restarted halfway through a flash, it climbs again from nothing and shows three again.
    shader().HurtAnimation();
    step(30);
    ASSERT_GT(shader().AddColorMulti, 0.3f);
    shader().HurtAnimation();
    EXPECT_LE(shader().AddColorMulti, 5.0f / 60 + 1e-4f) << "one frame's climb from nothing";
    flash();
}

}  // namespace
}  // namespace game::test
