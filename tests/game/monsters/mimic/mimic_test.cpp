// 擬物 and the face in the window in the two-player boiler-room level (assets/scenes/boiler-room-mimic.json,
// tools/levels/make_kitchens_level.py), played headless at 1/60 s: 林安 runs up to the crate in the
// corridor and it turns back into the monster; the disguise put on again turns back once for every
// change in the count of players near it, with one player or two; destroyed, the mimic takes its area
// and its disguise with it. The face shows once, to the first who comes under the window.
#include <algorithm>

#include "game/audio/effects/a_sound.h"
#include "game/interactables/doors/induction_area.h"
#include "game/level/game_manager_state.h"
#include "game/monsters/jump_face/monster3_jump_face.h"
#include "game/monsters/mimic/mimesis.h"
#include "game/monsters/targets/scene_item.h"
#include "tests/game/player/level_fixture.h"

namespace game::test {
namespace {

class MimicLevel : public LevelWorld {
  protected:
    void SetUp() override {
        LevelWorld::SetUp();
        load("boiler-room-mimic");
        mimic = w.world.find("擬物")->getComponent<Mimesis>();
        ASSERT_NE(mimic, nullptr);
        ASSERT_GE(stepUntil(
                      [&] {
                          lin = PlayerControl::at(0);
                          zhou = PlayerControl::at(1);
                          return lin && zhou && lin->Controllable && zhou->Controllable;
                      },
                      200),
                  0);
        area = mimic->inductionArea.get();
        crate = mimic->targetShow.get();
        monster = mimic->monster.get();
        ASSERT_NE(area, nullptr);
        ASSERT_NE(crate, nullptr);
        ASSERT_NE(monster, nullptr);
    }
    // Every change of the count of players near the disguise, counted as it reaches the mimic.
    void countChanges() {
        auto original = area->OnInsidePlayerCountChange;
        area->OnInsidePlayerCountChange = [this, original] {
            ++changes;
            if (original) original();
        };
    }
    void moveTo(PlayerControl& p, float x) {
        glm::vec3 at = p.transform().position();
        p.transform().setPosition({x, at.y, at.z});
        p.ZeroRigibody();
    }
    float crateX() const { return crate->transform().position().x; }

    Mimesis* mimic = nullptr;
    PlayerControl* lin = nullptr;
    PlayerControl* zhou = nullptr;
    InductionArea* area = nullptr;
    SceneItem* crate = nullptr;
    Monster* monster = nullptr;
    int changes = 0;
};

TEST_F(MimicLevel, TheCrateTurnsBackWhenPlayersComeNearOnceForEveryChangeInTheirCount) {
    // Disguised at the start: the crate where the mimic stood, the change over, the monster hidden.
    EXPECT_EQ(mimic->type_, Mimesis::AnimateType::change);
    EXPECT_TRUE(crate->gameObject().activeSelf());
    EXPECT_FALSE(mimic->gameObject().activeSelf()) << "the change is over";
    EXPECT_FALSE(monster->gameObject().activeSelf());
    EXPECT_EQ(area->gameObject().parent(), &crate->gameObject());
    EXPECT_EQ(area->transform().localPosition(), glm::vec3(0));
    EXPECT_EQ(mimic->changeBacks(), 0);

    // 林安 runs at it.
    hold("d");
    ASSERT_GE(stepUntil([&] { return mimic->changeBacks() > 0; }, 400), 0);
    release("d");
    // The area reaches 1.2 to each side, her body 0.25.
    EXPECT_LT(std::abs(lin->transform().position().x - crateX()), 1.46f) << "it turned as she came near";
    step();
    // Her coming in turned it; the disguise falling switched the area off, and the engine sent the
    // leaving for it, which turned it back again: the change back replayed.
    EXPECT_EQ(mimic->changeBacks(), 2);
    EXPECT_TRUE(area->InsidePlayerz.empty()) << "the disabled area was left";
    EXPECT_EQ(mimic->type_, Mimesis::AnimateType::changeBack);
    EXPECT_FALSE(crate->gameObject().activeSelf());
    EXPECT_TRUE(monster->gameObject().activeSelf());
    EXPECT_NEAR(monster->transform().position().x, crateX(), 1e-4f);
    EXPECT_TRUE(mimic->deformSound->isPlaying());
    EXPECT_EQ(mimic->deformSound->owner(), &monster->gameObject()) << "the sound follows the monster";
    EXPECT_TRUE(mimic->animator->isState("change-back"));
    step(60);
    EXPECT_FALSE(mimic->gameObject().activeSelf()) << "the change back is over; the monster stays";
    EXPECT_TRUE(monster->gameObject().activeSelf());

    // A story puts the disguise on again, twice: the callback is assigned, so nothing stacks. 林安 is
    // still near it: one coming in, one leaving, two change backs.
    moveTo(*lin, crateX() - 0.8f);
    mimic->PlayChange();
    mimic->PlayChange();
    EXPECT_TRUE(crate->gameObject().activeSelf());
    EXPECT_EQ(mimic->deformSound->owner(), &mimic->gameObject());
    countChanges();
    step(3);
    EXPECT_EQ(changes, 2);
    EXPECT_EQ(mimic->changeBacks(), 4);
    EXPECT_TRUE(area->InsidePlayerz.empty());

    // Both of them near it when it is put on once more.
    step(60);
    moveTo(*zhou, crateX() + 0.8f);
    mimic->PlayChange();
    countChanges();
    changes = 0;
    step(3);
    EXPECT_GE(changes, 2);
    EXPECT_EQ(changes % 2, 0) << "every coming in has its leaving";
    EXPECT_EQ(mimic->changeBacks(), 4 + changes);
    EXPECT_TRUE(area->InsidePlayerz.empty());
    EXPECT_FALSE(crate->gameObject().activeSelf());
    EXPECT_TRUE(monster->gameObject().activeSelf());
}

TEST_F(MimicLevel, DestroyingTheMimicRemovesItsAreaAndItsDisguise) {
    hm::Handle<hm::GameObject> areaObject(&area->gameObject());
    hm::Handle<hm::GameObject> crateObject(&crate->gameObject());
    hm::Handle<hm::Behaviour> self(mimic);
    auto listed = [&] {
        auto& all = GameManagerState::AliveMonsterz;
        return std::find(all.begin(), all.end(), self) != all.end();
    };
    EXPECT_TRUE(listed());
    w.world.destroy(&mimic->gameObject());
    step();
    EXPECT_FALSE(self);
    EXPECT_FALSE(areaObject);
    EXPECT_FALSE(crateObject);
    EXPECT_FALSE(listed());
}

TEST_F(MimicLevel, TheFaceInTheWindowShowsOnceToTheFirstWhoComesUnderIt) {
    hm::test::LogCapture log;
    auto* window = w.world.find("鍋爐室的窗")->getComponent<JumpFaceWindow>();
    hm::GameObject* face = window->face.get();
    ASSERT_NE(face, nullptr);
    EXPECT_FALSE(face->activeSelf());
    auto under = [&](PlayerControl& p, float x) {
        p.transform().setPosition({x, kBoiler + 0.02f, 0});
        p.ZeroRigibody();
    };
    under(*lin, 6.5f);
    step(2);
    EXPECT_TRUE(face->activeSelf());
    EXPECT_TRUE(log.contains("窗外的臉"));
    EXPECT_TRUE(DataCenter::getOrAddFalseFromBoolTable("boiler-room-face"));
    ASSERT_GE(stepUntil([&] { return !face->activeSelf(); }, 120), 30) << "it hides itself when it is over";
    // Out and in again, and the other player too: nothing more.
    under(*lin, 4.0f);
    step(10);
    under(*lin, 6.5f);
    under(*zhou, 6.6f);
    step(10);
    EXPECT_FALSE(face->activeSelf());
    EXPECT_EQ(std::count_if(log.lines().begin(), log.lines().end(),
                            [](const std::string& l) { return l.find("窗外的臉") != std::string::npos; }),
              1);
}

}  // namespace
}  // namespace game::test
