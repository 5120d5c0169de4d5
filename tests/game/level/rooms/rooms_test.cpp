/*
 * Checks rooms as places: doors turn into edges between rooms, a player is moved into one and set
 * on its floor, the nearest room is found, and objects are held inside bounds. The fixture builds
 * a room as an object with a picture, which gives its extent, and a units child, which becomes the
 * parent of a player who enters. Components are filled in under a construction guard, and a step
 * then lets them run. Some clamping rules are checked on plain numbers.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <memory>

#include "engine/physics/physics_world.h"
#include "engine/render/sprite_renderer.h"
#include "game/interactables/doors/survey_object_door2.h"
#include "game/level/rooms/clamp_in_small_scene.h"
#include "game/level/rooms/no_out_from_collider.h"
#include "game/level/rooms/scene_helper.h"
#include "game/level/rooms/small_scene.h"
#include "game/player/simple_player.h"
#include "tests/support/recorder.h"

namespace game {
namespace {

// A 10 x 5.625 picture (320 x 180 pixels at 32 per unit) with its pivot in the middle.
std::shared_ptr<const hm::render::Sprite> roomPicture() {
    auto s = std::make_shared<hm::render::Sprite>();
    // At 32 pixels a unit, 320 x 180 comes to 10 x 5.625, so the edges lie 5 and 2.8125 from the
    // centre. A room centred on y 0 therefore has its floor at -2.8125, the number the player test
    // expects.
    s->rect = {0, 0, 320, 180};
    s->pivot = {160, 90};
    s->pixelsPerUnit = 32;
    return s;
}

class Rooms : public ::testing::Test {
  protected:
    // A room whose picture is centred on `at`, with its units object.
    SmallScene& room(const std::string& name, glm::vec2 at) {
        hm::World::Construction construction(w.world);
        hm::GameObject& o = w.world.createObject(name);
        o.transform().setPosition({at, 0});
        hm::GameObject& picture = w.world.createObject(name + "-picture", &o);
        auto* sprite = picture.addComponent<hm::render::SpriteRenderer>();
        sprite->sprite = roomPicture();
        hm::GameObject& units = w.world.createObject("units", &o);
        auto* r = o.addComponent<SmallScene>();
        r->background = sprite;
        r->unitz = &units;
        return *r;
    }
    // A door standing in `from`, arriving at `arrival` (none: a door that leads nowhere).
    SurveyObject_Door2& door(const std::string& name, SmallScene& from, hm::GameObject* arrival) {
        hm::World::Construction construction(w.world);
        auto* d = w.world.createObject(name, &from.gameObject()).addComponent<SurveyObject_Door2>();
        d->Target = arrival;
        return *d;
    }
    hm::GameObject& point(const std::string& name, hm::GameObject* parent, glm::vec2 at) {
        hm::GameObject& o = w.world.createObject(name, parent);
        o.transform().setPosition({at, 0});
        return o;
    }
    hm::test::ManualWorld w;
};

TEST_F(Rooms, DoorsLinkTheRoomGraphAndABadDoorIsLeftOutWithALogLine) {
    hm::test::LogCapture log;
    SmallScene& ward = room("ward", {0, 0});
    SmallScene& hall = room("hall", {0, 20});
    SmallScene& store = room("store", {0, 40});
    hm::GameObject& nowhere = point("outside-every-room", nullptr, {50, 50});
    door("ward-to-hall", ward, &point("from-ward", &hall.gameObject(), {1, 20}));
    door("broken", ward, nullptr);
    door("ward-to-void", ward, &nowhere);
    // An inactive door still counts.
    SurveyObject_Door2& closed =
        door("ward-to-store", ward, &point("from-ward-2", &store.gameObject(), {1, 40}));
    closed.gameObject().setActive(false);
    door("hall-to-ward", hall, &point("from-hall", &ward.gameObject(), {-1, 0}));
    w.step();

    // Ward has four doors. The one without a target and the one whose target lies in no room give
    // no edge, which leaves hall and store, in the order their doors were made.
    EXPECT_EQ(ward.NearScenes().size(), 2u);
    EXPECT_EQ(ward.NearScenes()[0].get(), &hall);
    EXPECT_EQ(ward.NearScenes()[1].get(), &store);
    EXPECT_EQ(ward.mapNode.neighbors,
              (std::vector<mapNode<hm::Handle<SmallScene>>*>{&hall.mapNode, &store.mapNode}));
    EXPECT_EQ(ward.DEBUG_NearScenes, ward.NearScenes());
    EXPECT_EQ(hall.NearScenes().size(), 1u);
    EXPECT_TRUE(store.NearScenes().empty()) << "a dead end";
    EXPECT_TRUE(log.contains("[broken]門沒有設定好目標"));
    EXPECT_TRUE(log.contains("[ward-to-void]門沒有設定好目標"));
    EXPECT_TRUE(log.contains("警告[broken]門未設定目標!"));
    EXPECT_EQ(ward.mapNode.data.get(), &ward);

    // A room that goes takes the edges into it along.
    w.world.destroy(&hall.gameObject());
    // neighbors holds plain pointers into other rooms, so an edge left to the destroyed hall would
    // point at freed memory.
    w.step();
    EXPECT_EQ(ward.mapNode.neighbors, (std::vector<mapNode<hm::Handle<SmallScene>>*>{&store.mapNode}));
}

TEST_F(Rooms, ThePlayerChangesRoomWhereItStandsAndNoRoomChangesNothing) {
    SmallScene& ward = room("ward", {0, 0});
    SmallScene& hall = room("hall", {30, 0});
    Player* player = nullptr;
    ClampInSmallScene* clamp = nullptr;
    {
        hm::World::Construction construction(w.world);
        hm::GameObject& o = w.world.createObject("Player", ward.unitz.get());
        o.transform().setPosition({1, -2.8125f, 0});
        player = o.addComponent<Player>();
        clamp = o.addComponent<ClampInSmallScene>();
        player->clampInSmallScene = clamp;
    }
    w.step();
    EXPECT_EQ(player->inSmallScene.get(), &ward);
    EXPECT_TRUE(SceneHelper::isPlayerInSameScene(&ward));

    player->transform().setPosition({31.5f, -1, 0});  // the door put it in the hall
    // y -1 is above the hall's floor, and no frame runs before the checks, so setPlayerScene
    // itself has to change the parent and set the player down at -2.8125.
    SceneHelper::setPlayerScene(*player, &hall);
    EXPECT_EQ(player->gameObject().parent(), hall.unitz.get());
    EXPECT_EQ(player->inSmallScene.get(), &hall);
    EXPECT_EQ(clamp->inSmallScene.get(), &hall);
    EXPECT_TRUE(SceneHelper::isPlayerInSameScene(&hall));
    EXPECT_FALSE(SceneHelper::isPlayerInSameScene(&ward));
    // Kept its world x; the hall's floor is its bottom edge.
    EXPECT_FLOAT_EQ(player->transform().position().x, 31.5f);
    EXPECT_FLOAT_EQ(player->transform().position().y, -2.8125f);

    hm::test::LogCapture log;
    SceneHelper::setPlayerScene(*player, nullptr);
    EXPECT_EQ(player->inSmallScene.get(), &hall);
    EXPECT_EQ(player->gameObject().parent(), hall.unitz.get());
    EXPECT_TRUE(log.contains("不存在"));
}

TEST_F(Rooms, TheNearestRoomIsMeasuredFromItsMarkerAndRoomsWithoutOneAreSkipped) {
    SmallScene& far = room("far", {0, 0});
    SmallScene& unmarked = room("unmarked", {10, 0});
    SmallScene& near = room("near", {20, 0});
    SmallScene& twin = room("twin", {20, 10});
    point("background", &far.gameObject(), {0, 0});
    point("background", &near.gameObject(), {16, 0});
    point("background", &twin.gameObject(), {16, 0});  // as near as `near`: the earlier room keeps it
    EXPECT_EQ(unmarked.Center(), nullptr);
    // From x 10 the marker of near at 16 is 6 away and that of far at 0 is 10 away. Unmarked
    // stands exactly at 10 but has no marker, so it is not considered. From -3 far is the closer
    // one, 3 against 19.
    EXPECT_EQ(SmallScene::SetNearestScene(10, 0), &near);
    EXPECT_EQ(SmallScene::SetNearestScene(-3, 0), &far);
    w.world.destroy(&far.gameObject());
    w.world.destroy(&near.gameObject());
    w.world.destroy(&twin.gameObject());
    w.step();
    EXPECT_EQ(SmallScene::SetNearestScene(10, 0), nullptr) << "only a room without a marker is left";
}

TEST(RoomClamp, KeepsObjectsInsideAndTheUpperBoundWinsInANarrowRoom) {
    const RoomExtent room{{0, 0}, {10, 5}};
    struct Case {
        const char* name;
        glm::vec2 at;
        float half;
        bool bottomOnly;
        glm::vec2 want;
    };
    // x is held between min x + half and max x - half, so with half 0.5 in a room 10 wide -2
    // becomes 0.5 and 12 becomes 9.5. With bottomOnly set y goes to the floor, 3 to 0; otherwise
    // it is held between 0 and 5, and 7 becomes 5.
    const Case cases[] = {
        {"inside, on the floor", {4, 3}, 0.5f, true, {4, 0}},
        {"past the left wall", {-2, 1}, 0.5f, false, {0.5f, 1}},
        {"past the right wall and the ceiling", {12, 7}, 0.5f, false, {9.5f, 5}},
        {"below the floor", {3, -1}, 0, false, {3, 0}},
        // Wider than the room: min x + h is 6, max x - h is 4; the upper bound is applied last.
        {"wider than its room", {5, 0}, 6, true, {4, 0}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(clampInRoom(c.at, room, c.half, c.bottomOnly), c.want);
    }
}

TEST_F(Rooms, NoOutFromColliderReturnsAnObjectPushedOutOrPullsItToTheEdge) {
    w.world.addSystem<hm::PhysicsWorld>();
    hm::GameObject& area = w.world.createObject("area");
    auto* bound = area.addComponent<hm::BoxCollider>();
    bound->size = {4, 4};
    bound->isTrigger = true;
    hm::GameObject& thing = w.world.createObject("thing");
    thing.transform().setPosition({0, 0, 5});
    auto* mine = thing.addComponent<hm::BoxCollider>();
    mine->size = {1, 1};
    mine->isTrigger = true;
    auto* keeper = thing.addComponent<NoOutFromCollider>();
    keeper->mode = NoOutFromCollider::Mode::box;
    keeper->bound = bound;
    keeper->mine = mine;
    w.step();
    thing.transform().setPosition({1, 1, 5});  // still touching: stays
    w.step();
    EXPECT_EQ(thing.transform().position(), glm::vec3(1, 1, 5));
    // The area reaches from -2 to 2. At x 9 the thing spans 8.5 to 9.5 and no longer touches it,
    // so it returns to the last place where it did, (1, 1).
    thing.transform().setPosition({9, 0, 5});  // wholly out: back where it was, at z 0
    w.step();
    EXPECT_EQ(thing.transform().position(), glm::vec3(1, 1, 0));

    // Point mode leaves the thing's size out and pulls its position to the nearest edge on each
    // axis: 5 to 2 and -7 to -2. z keeps its 2 here, while box mode set it to 0.
    keeper->mode = NoOutFromCollider::Mode::point;
    thing.transform().setPosition({5, -7, 2});
    w.step();
    EXPECT_EQ(thing.transform().position(), glm::vec3(2, -2, 2));

    // A sprite 64 x 32 pixels with its pivot at the bottom middle, drawn 2 x 1 units: kept inside.
    hm::Bounds box{{0, 0}, {10, 5}};
    // Half the 2-unit width lies on each side of the pivot, so x may run from 1 to 9, and the
    // whole height of 1 lies above it, so y may run from 0 to 4. That turns (-3, 9) into (1, 4).
    EXPECT_EQ(keepSpriteInside({-3, 9}, box, {32, 0}, {0, 0, 64, 32}, {2, 1}), glm::vec2(1, 4));
    EXPECT_EQ(keepSpriteInside({5, 2}, box, {32, 0}, {0, 0, 64, 32}, {2, 1}), glm::vec2(5, 2));
}

}  // namespace
}  // namespace game
