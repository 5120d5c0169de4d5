// The kitchens escape (assets/scenes/kitchens-escape.json, tools/levels/make_kitchens_level.py) played
// headless at 1/60 s: 林安 runs through the doorways ahead of the rats and gets away; standing still she
// is caught once and the scene restarts once; the grab is escaped from 0.29 to 0.65 before the rats
// have gathered, and a grab that lands beside her misses.
#include <algorithm>

#include "engine/render/sprite_renderer.h"
#include "game/level/rooms/small_scene.h"
#include "game/monsters/rat_king/rat_king.h"
#include "game/monsters/rat_king/rat_king2.h"
#include "game/monsters/rat_king/rat_king_spot.h"
#include "game/player/simple_player.h"
#include "tests/game/player/level_fixture.h"
#include "tests/game/scenes/wait_for_loads.h"

namespace game::test {
namespace {

using Mode = RatKing::Mode;

class Escape : public LevelWorld {
  protected:
    void SetUp() override {
        LevelWorld::SetUp();
        load("kitchens-escape");
        lin = Player::active();
        king = RatKing::active();
        ASSERT_NE(lin, nullptr);
        ASSERT_NE(king, nullptr);
    }
    std::string room() const {
        SmallScene* r = lin->inSmallScene.get();
        return r ? r->gameObject().name() : "none";
    }
    float gap() const { return lin->transform().position().x - king->transform().position().x; }
    int count(const hm::test::LogCapture& log, const std::string& line) const {
        return static_cast<int>(std::count_if(log.lines().begin(), log.lines().end(),
                                              [&](const std::string& l) { return l.find(line) != std::string::npos; }));
    }
    // Waits out the appearance and the first steps of the run.
    void untilRunning() {
        ASSERT_GE(stepUntil([&] { return king->mode == Mode::goToPlayer && king->animator->isState("RK-run01") &&
                                         !king->animator->inTransition(); },
                            200),
                  0);
    }
    // Puts her `distance` in front of the rats, on the same floor.
    void placeInFront(float distance) {
        glm::vec3 at = king->transform().position();
        lin->transform().setPosition({at.x + distance, at.y, at.z});
    }
    Player* lin = nullptr;
    RatKing* king = nullptr;
};

TEST_F(Escape, RunningThroughTheDoorwaysInTimeSheGetsAway) {
    hm::test::LogCapture log;
    hold("d");
    std::vector<std::string> rooms{room()};
    float scullerySpeed = 0, closestInScullery = 100;
    for (int i = 0; i < 900 && room() != "stairs-down"; ++i) {
        step();
        if (room() != rooms.back()) rooms.push_back(room());
        if (room() == "scullery") {
            scullerySpeed = king->walkSpeed;
            closestInScullery = std::min(closestInScullery, gap());
        }
    }
    release("d");
    EXPECT_EQ(rooms, (std::vector<std::string>{"kitchens", "scullery", "stairs-down"}));
    EXPECT_FLOAT_EQ(scullerySpeed, 1.8f) << "the spot sent the rats after her at its own speed";
    EXPECT_GT(closestInScullery, 0.6f) << "they came through behind her, never within a grab";
    EXPECT_FALSE(king->gameObject().activeSelf()) << "on the stairs the rats fall back";
    const glm::vec3 kingAt = king->transform().position();
    step(120);
    EXPECT_EQ(king->transform().position(), kingAt);
    EXPECT_TRUE(lin->gameObject().activeSelf());
    // Switched on again, it comes on.
    king->gameObject().setActive(true);
    step(30);
    EXPECT_GT(king->transform().position().x, kingAt.x);
    EXPECT_EQ(king->catches(), 0);
    EXPECT_FALSE(log.contains("caught"));
    EXPECT_FALSE(log.contains("重載入場景"));
}

TEST_F(Escape, StandingStillSheIsCaughtOnceAndTheSceneStartsAgainOnce) {
    hm::test::LogCapture log;
    EXPECT_EQ(king->mode, Mode::init);
    ASSERT_GE(stepUntil([&] { return king->mode == Mode::caughtPlaer; }, 400), 0);
    EXPECT_EQ(king->catches(), 1);
    EXPECT_FALSE(lin->gameObject().activeSelf());
    EXPECT_TRUE(king->animator->isState("RK-catch02"));
    // A second grab event, as a late animation event would send: no second catch.
    king->catchPlayer();
    EXPECT_EQ(king->catches(), 1);
    ASSERT_GE(stepUntil([&] { return log.contains("重載入場景"); }, 200), 0) << "the fade to black ended";
    // The kitchens again, from the start: her at her place, the rats under the drain.
    hm::Handle<RatKing> caughtHer(king);
    for (int i = 0; i < 200 && (caughtHer || !RatKing::active()); ++i) {
        waitForLoads(*scenes);
        step();
    }
    ASSERT_FALSE(caughtHer) << "the old scene is gone";
    RatKing* newKing = RatKing::active();
    Player* again = Player::active();
    ASSERT_NE(newKing, nullptr);
    ASSERT_NE(again, nullptr);
    EXPECT_EQ(newKing->mode, Mode::init);
    EXPECT_NEAR(again->transform().position().x, 9.6f, 1e-3f);
    EXPECT_TRUE(again->gameObject().activeInHierarchy());
    step(60);
    EXPECT_EQ(count(log, "caught"), 1);
    EXPECT_EQ(count(log, "重載入場景"), 1);
}

TEST_F(Escape, FromWithinTheGrabToBeyondTheSecondReachBeforeTheRatsGatherSheEscapes) {
    untilRunning();
    placeInFront(0.29f);
    step();
    ASSERT_EQ(king->mode, Mode::catchingPlayer01);
    EXPECT_TRUE(king->animator->inTransition()) << "the rats are still gathering";
    placeInFront(0.65f);
    step();
    EXPECT_EQ(king->mode, Mode::goToPlayer);
    EXPECT_FALSE(king->animator->getBool("toCatch"));
    const float before = king->transform().position().x;
    step(15);
    EXPECT_TRUE(king->animator->getBool("walk"));
    EXPECT_TRUE(king->animator->isState("RK-run01"));
    EXPECT_GT(king->transform().position().x, before) << "it runs at her again";
    EXPECT_EQ(king->catches(), 0);
}

TEST_F(Escape, StayingWithinTheGrabSheIsCaught) {
    untilRunning();
    placeInFront(0.29f);
    ASSERT_GE(stepUntil([&] { return king->mode == Mode::caughtPlaer; }, 60), 0);
    EXPECT_EQ(king->catches(), 1);
}

TEST_F(Escape, AGrabThatLandsBesideHerMissesAndTheChaseGoesOn) {
    untilRunning();
    placeInFront(0.29f);
    ASSERT_GE(stepUntil([&] { return king->mode == Mode::catchingPlayer02; }, 30), 0);
    // Still within the second reach, but past the front of the grab box.
    placeInFront(0.59f);
    ASSERT_GE(stepUntil([&] { return king->mode == Mode::goToPlayer; }, 60), 0);
    EXPECT_EQ(king->catches(), 0);
    EXPECT_TRUE(lin->gameObject().activeSelf());
    ASSERT_GE(stepUntil([&] { return king->animator->isState("RK-run01") && !king->animator->inTransition(); }, 20),
              0);
    const float before = king->transform().position().x;
    step(3);
    EXPECT_GT(king->transform().position().x, before);
}

TEST_F(Escape, SpotsMoveTheRatsAndSetTheirSpeedEachTimeAndTheyLogWithoutARatKing) {
    hm::GameObject* scullery = w.world.find("scullery");
    auto* spot = w.world.find("rat-king-spot")->getComponent<RatKingSpot>();
    SmallScene* room = scullery->getComponent<SmallScene>();
    spot->playerEnterSmallScene(room);
    EXPECT_FLOAT_EQ(king->walkSpeed, 1.8f);
    EXPECT_EQ(king->inSmallScene.get(), room);
    EXPECT_EQ(king->gameObject().parent(), &room->unitsParent());
    EXPECT_NEAR(king->transform().position().x, spot->transform().position().x, 1e-4f);
    spot->walkSpeed = 2.5f;
    spot->playerEnterSmallScene(room);
    EXPECT_FLOAT_EQ(king->walkSpeed, 2.5f);

    w.world.destroy(&king->gameObject());
    step();
    EXPECT_EQ(RatKing::active(), nullptr) << "cleared when it is destroyed";
    hm::test::LogCapture log;
    spot->playerEnterSmallScene(room);
    w.world.find("close-rat-king")->getComponent<CloseRatKing>()->playerEnterSmallScene(room);
    EXPECT_TRUE(log.contains("沒有鼠王可以移過來"));
    EXPECT_TRUE(log.contains("沒有鼠王可以關掉"));
}

// The second form, put into the kitchens with the same rats: it runs at her and catches her at the
// marker's distance, and the scene starts again once the catch has played.
TEST_F(Escape, TheSecondFormRunsAndCatchesAtTheMarkersReach) {
    hm::test::LogCapture log;
    king->gameObject().setActive(false);
    hm::GameObject* units = w.world.find("kitchens-units");
    if (!units) units = &w.world.find("kitchens")->getComponent<SmallScene>()->unitsParent();
    hm::GameObject& second = w.world.createObject("鼠王二", units);
    second.transform().setPosition({6.0f, 0, 0});
    second.addComponent<hm::render::SpriteRenderer>();
    auto* animator = second.addComponent<hm::anim::Animator>();
    animator->setController(assets.load<hm::anim::Controller>("anim/kitchens/rat-king.controller.json"));
    hm::GameObject& marker = w.world.createObject("reach", &second);
    marker.transform().setLocalPosition({0.4f, 0, 0});
    auto* form = second.addComponent<RatKing2>();
    form->animator = hm::Handle<hm::anim::Animator>(animator);
    form->nearDistanceObject = hm::Handle<hm::GameObject>(&marker);
    form->walkSpeed = 2;
    step();
    EXPECT_EQ(form->inScene.get(), w.world.find("kitchens")->getComponent<SmallScene>());
    EXPECT_EQ(form->player.get(), lin);
    EXPECT_TRUE(animator->isState("RK2-run01"));
    ASSERT_GE(stepUntil([&] { return form->caught; }, 120), 0);
    EXPECT_LE(lin->transform().position().x - second.transform().position().x, 0.4f + 1e-4f);
    EXPECT_GT(lin->transform().position().x - second.transform().position().x, 0.3f);
    EXPECT_FALSE(lin->gameObject().activeSelf());
    EXPECT_TRUE(animator->isState("RK2-catch01"));
    const glm::vec3 at = second.transform().position();
    // The catch plays (1 s) before the fade starts; then the fade to black and one restart.
    step(50);
    EXPECT_FALSE(log.contains("重載入場景"));
    EXPECT_EQ(second.transform().position(), at);
    ASSERT_GE(stepUntil([&] { return log.contains("重載入場景"); }, 200), 0);
    step(120);
    EXPECT_EQ(count(log, "重載入場景"), 1);
}

}  // namespace
}  // namespace game::test
