// 蝕者 in the rooms level (assets/scenes/rooms-level-hunt.json), played with the keys: it comes up from
// the boiler room through the doors and catches her where she stands, the tally shows and the story puts
// both back; and a chase she survives by walking into the linen store and hiding there.
#include <cmath>
#include <string>

#include "engine/audio/audio_system.h"
#include "engine/physics/collider.h"
#include "engine/render/null_device.h"
#include "engine/render/render_system.h"
#include "engine/ui/graphics.h"
#include "engine/ui/ui_system.h"
#include "game/audio/effects/a_sound.h"
#include "game/level/rooms/clamp_in_small_scene.h"
#include "game/level/scene_lookup.h"
#include "game/level/rooms/room_door.h"
#include "game/level/rooms/scene_helper.h"
#include "game/level/rooms/small_scene.h"
#include "game/monsters/ghoul/ghoul.h"
#include "game/monsters/ghoul/tip_game1_sign.h"
#include "game/story/many_avg_manager.h"
#include "tests/game/player/level_fixture.h"

namespace game::test {
namespace {

using Mode = Ghoul::Mode;

class HuntLevel : public LevelWorld {
  protected:
    void SetUp() override {
        LevelWorld::SetUp();
        hm::render::installNull(w.world, {1280, 720});
        hm::ui::install(w.world);
        w.world.addSystem<hm::audio::AudioSystem>(hm::audio::Output::Loopback).setCapture(false);
        load("rooms-level-hunt");
        ASSERT_GE(stepUntil([&] { return player() && player()->Controllable; }, 200), 0) << "the opening ended";
        ghoul = w.world.find("蝕者")->getComponent<Ghoul>();
        ASSERT_TRUE(ghoul);
        heartbeat = &object("ghoul-heartbeat");
    }
    hm::GameObject& object(const std::string& name) {
        hm::GameObject* o = GameManagerLookup::QIVFind(name);  // inactive ones too
        EXPECT_TRUE(o) << name;
        return *o;
    }
    static std::string roomOf(SmallScene* room) { return room ? room->gameObject().name() : "none"; }
    std::string ghoulRoom() const { return roomOf(ghoul->inSmallScene.get()); }
    float kills() const {
        const float* found = DataCenter::GlobalDataFloatTable.find("ghoul-kill");
        return found ? *found : 0;
    }
    // Walks her to x with her keys and uses the door there with her Survey key.
    void walkThroughDoorAt(float x) {
        PlayerControl& pc = *player();
        const std::string towards = pc.transform().position().x < x ? "d" : "a";
        hold(towards);
        const int frames = stepUntil([&] { return std::abs(pc.transform().position().x - x) < 0.3f; }, 600);
        release(towards);
        ASSERT_GE(frames, 0) << "reached the door at " << x;
        step(20);
        tap("e");
    }
    float doorTowards(const std::string& to) {
        for (RoomDoor* door : player()->In()->doors()) {
            if (door->doorObject().name() == "door-to-" + to) return door->doorObject().transform().position().x;
        }
        ADD_FAILURE() << "no door to " << to;
        return 0;
    }
    Ghoul* ghoul = nullptr;
    hm::GameObject* heartbeat = nullptr;
};

TEST_F(HuntLevel, EveryDoorStandsOnTheFloorTheGhoulWalks) {
    // It passes a door only within 0.3 of it, measured with height and depth: a door off its floor
    // would hold it there for ever.
    const glm::vec3 ghoulAt = ghoul->transform().position();
    EXPECT_EQ(ghoul->transform().localScale(), glm::vec3(1));
    // Where it stands in each room: on the floor, or where a room clamp would hold it.
    auto standsAt = [&](SmallScene& room) {
        if (ghoul->clampInSmallScene && room.walkableOnlyBottom) return room.extent().min.y;
        for (hm::GameObject* child : room.gameObject().children()) {
            if (child->name() == "floor") {
                return child->transform().position().y + child->getComponent<hm::BoxCollider>()->size.y / 2;
            }
        }
        ADD_FAILURE() << "no floor in " << room.gameObject().name();
        return 0.0f;
    };
    int doors = 0;
    for (const auto& handle : SmallScene::all()) {
        SmallScene& room = *handle.get();
        for (RoomDoor* door : room.doors()) {
            SCOPED_TRACE(room.gameObject().name() + " " + door->doorObject().name());
            const glm::vec3 at = door->doorObject().transform().position();
            EXPECT_NEAR(at.y, standsAt(room), 0.1f);
            EXPECT_NEAR(at.z, ghoulAt.z, 0.1f);
            hm::GameObject* target = door->doorTarget();
            ASSERT_TRUE(target);
            SmallScene* there = target->getComponentInParent<SmallScene>();
            ASSERT_TRUE(there);
            EXPECT_NEAR(target->transform().position().y, standsAt(*there), 0.1f) << "where it lands";
            EXPECT_NEAR(target->transform().position().z, ghoulAt.z, 0.1f) << "where it lands";
            ++doors;
        }
    }
    EXPECT_EQ(doors, 12);
}

TEST_F(HuntLevel, ItComesThroughTheDoorsAndCatchesHerWhereSheStandsThenTheTallyAndTheStoryPutBothBack) {
    hm::test::LogCapture log;
    PlayerControl& pc = *player();
    ASSERT_EQ(ghoulRoom(), "boiler-room");
    ASound& scream = *object("scream").getComponent<ASound>();
    EXPECT_TRUE(heartbeat->getComponent<hm::audio::AudioSource>()->isPlaying());

    ASSERT_GE(stepUntil([&] { return ghoulRoom() == "east-wing-corridor"; }, 60 * 10), 0);
    EXPECT_TRUE(scream.isPlaying()) << "it screams coming through";
    EXPECT_NEAR(ghoul->transform().position().x, object("arrive-east-wing-corridor-from-boiler-room").transform().position().x,
                0.05f);
    EXPECT_LT(ghoul->transform().localScale().x, 0) << "facing her, on its left";
    bool rested = false;
    const int caught = stepUntil([&] {
        rested = rested || ghoul->mode == Mode::rest;
        return ghoul->mode == Mode::judgePlaer;
    }, 60 * 40);
    ASSERT_GE(caught, 0) << "caught within 40 s";
    EXPECT_TRUE(rested);
    EXPECT_TRUE(log.contains("處刑"));
    EXPECT_EQ(kills(), 1);
    EXPECT_FALSE(pc.gameObject().activeSelf());
    EXPECT_FALSE(ghoul->gameObject().activeSelf());
    hm::GameObject& kill = object("蝕者-處刑");
    EXPECT_TRUE(kill.activeSelf());
    EXPECT_EQ(kill.parent(), &object("east-wing-corridor"));
    EXPECT_TRUE(kill.getComponent<hm::audio::AudioSource>()->isPlaying()) << "the sting";
    EXPECT_FALSE(heartbeat->activeSelf());

    // Black 2 s later, clear a second after that with the tally on; the one mark fades in over 5 s.
    hm::GameObject& black = object("GhoulBlack");
    step(60 * 2 + 2);
    EXPECT_EQ(black.getComponent<hm::ui::UIImage>()->color.a, 1);
    TipGame1Sign& tally = *object("Tally").getComponent<TipGame1Sign>();
    ASSERT_GE(stepUntil([&] { return tally.gameObject().activeSelf(); }, 70), 0);
    EXPECT_EQ(black.getComponent<hm::ui::UIImage>()->color.a, 0);
    EXPECT_EQ(tally.replayCount, 1);
    tap("e");
    EXPECT_TRUE(tally.gameObject().activeSelf()) << "no leaving during the fade";
    ASSERT_GE(stepUntil([&] { return tally.stateStep == 1; }, 60 * 5 + 5), 60 * 5 - 10);
    EXPECT_EQ(object("mark-1").getComponent<hm::ui::UIImage>()->color.a, 1);
    EXPECT_EQ(object("mark-2").getComponent<hm::ui::UIImage>()->color.a, 0);

    // E closes it; the story starts on its first line with both back at the corridor's two ends.
    AVGSystem& big = *ManyAvgManager::active()->GetBigAvg();
    tap("e");
    EXPECT_FALSE(tally.gameObject().activeSelf());
    ASSERT_TRUE(big.inProgress());
    ASSERT_LT(size_t(big.Index), big.linez.size());
    EXPECT_EQ(big.linez[size_t(big.Index)], "……冷。地板很冷。") << "its first line, not skipped by the same press";
    EXPECT_FALSE(kill.activeSelf());
    EXPECT_TRUE(pc.gameObject().activeSelf());
    EXPECT_EQ(roomOf(pc.In()), "east-wing-corridor");
    EXPECT_EQ(pc.gameObject().parent(), pc.In()->unitz.get());
    EXPECT_NEAR(pc.transform().position().x, object("player-back").transform().position().x, 0.05f);
    EXPECT_EQ(ghoulRoom(), "east-wing-corridor");
    EXPECT_NEAR(ghoul->transform().position().x, object("ghoul-back").transform().position().x, 0.05f);
    EXPECT_NEAR(object("CameraDown").transform().position().x, pc.transform().position().x, 0.05f)
        << "the camera is on her";
    EXPECT_FALSE(pc.Controllable);
    step(60 * 3);
    EXPECT_NEAR(ghoul->transform().position().x, object("ghoul-back").transform().position().x, 0.05f)
        << "held while the story runs";

    for (int i = 0; i < 1200 && big.inProgress(); ++i) {
        if (big.wouldAdvanceOnConfirm()) {
            tap("e");
        } else {
            step();
        }
    }
    ASSERT_FALSE(big.inProgress());
    step();
    EXPECT_TRUE(pc.Controllable);
    EXPECT_TRUE(heartbeat->activeSelf());
    const float from = ghoul->transform().position().x;
    step(60);
    EXPECT_LT(ghoul->transform().position().x, from - 0.5f) << "and the hunt starts over";
    EXPECT_EQ(kills(), 1);
}

TEST_F(HuntLevel, CaughtInAnotherRoomSheIsBroughtBackThroughTheRoomRuleSoTheLightsAndMusicFollow) {
    // What the lights and the room music hang on: the rule doors use to put a character into a room.
    struct Move {
        std::string from, to;
        float x;
    };
    std::vector<Move> moves;
    const auto installed = SceneHelper::hooks().roomChanged;
    SceneHelper::hooks().roomChanged = [&](RoomMember& member, SmallScene* from, SmallScene* to) {
        moves.push_back({roomOf(from), roomOf(to), member.memberObject().transform().position().x});
    };
    PlayerControl& pc = *player();
    walkThroughDoorAt(doorTowards("nurses-station"));
    ASSERT_EQ(roomOf(pc.In()), "nurses-station");
    ASSERT_GE(stepUntil([&] { return ghoul->mode == Mode::judgePlaer; }, 60 * 60), 0);
    EXPECT_EQ(ghoulRoom(), "nurses-station");
    TipGame1Sign& tally = *object("Tally").getComponent<TipGame1Sign>();
    ASSERT_GE(stepUntil([&] { return tally.stateStep == 1 && tally.gameObject().activeSelf(); }, 60 * 10), 0);
    moves.clear();
    tap("e");
    SceneHelper::hooks().roomChanged = installed;
    ASSERT_EQ(moves.size(), 1u);
    EXPECT_EQ(moves[0].from, "nurses-station");
    EXPECT_EQ(moves[0].to, "east-wing-corridor");
    EXPECT_NEAR(moves[0].x, object("player-back").transform().position().x, 0.05f) << "after she was placed";
    EXPECT_EQ(roomOf(pc.In()), "east-wing-corridor");
}

TEST_F(HuntLevel, SheSurvivesTheChaseHiddenInTheLinenStore) {
    PlayerControl& pc = *player();
    walkThroughDoorAt(doorTowards("nurses-station"));
    ASSERT_EQ(roomOf(pc.In()), "nurses-station");
    walkThroughDoorAt(doorTowards("linen-store"));
    ASSERT_EQ(roomOf(pc.In()), "linen-store");
    hold("d");
    ASSERT_GE(stepUntil([&] { return pc.transform().position().x > 4.3f; }, 300), 0);
    release("d");
    step(20);

    // It follows her room by room; once it is in the nurses' station next door she hides.
    ASSERT_GE(stepUntil([&] { return ghoulRoom() == "nurses-station"; }, 60 * 60), 0);
    EXPECT_EQ(ghoul->mode, Mode::searchingPlayer);
    ASSERT_EQ(ghoul->path.back().get(), pc.In()) << "its path ends in her room";
    pc.Hide();  // what the linen store's wardrobe does to her
    step();
    const glm::vec3 frozen = ghoul->transform().position();
    step(60 * 60);
    EXPECT_EQ(ghoul->transform().position(), frozen) << "it cannot find her in a hiding place";
    EXPECT_EQ(ghoul->animator->currentStateName(), "stand");
    EXPECT_EQ(kills(), 0);
    EXPECT_TRUE(pc.gameObject().activeSelf());

    // Out again, the hunt goes on from where it stood.
    pc.Show();
    step(60);
    EXPECT_NE(ghoul->transform().position(), frozen);
}

}  // namespace
}  // namespace game::test
