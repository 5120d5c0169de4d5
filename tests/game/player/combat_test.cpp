// Aiming, shooting, reloading and strikes in the real two-player level, against the mannequin in the
// corridor, and the aim's arithmetic.
#include <string>

#include "engine/render/sprite_renderer.h"
#include "game/monsters/monster_checker.h"
#include "game/player/combat/aim_rules.h"
#include "game/player/combat/bullet_ui_shower.h"
#include "game/player/life.h"
#include "tests/game/player/level_fixture.h"

namespace game::test {
namespace {

// Index 0 is the highest aim and 5 the lowest, so up subtracts and down adds. Both at once cancel
// out, the ends hold, and -1, the crouched aim, stays -1 whichever key is pressed.
TEST(AimRules, PressesMoveTheAimWithinItsRangeAndTheCrouchedAimIgnoresThem) {
    struct Case {
        int index;
        bool up, down;
        int expected;
    };
    // The first row names its type so that the element type of the list can be deduced; the bare
    // rows after it could not supply it.
    for (Case c : {Case{3, true, false, 2},
                   {3, false, true, 4},
                   {0, true, false, 0},
                   {5, false, true, 5},
                   {1, true, true, 1},
                   {-1, true, false, -1},
                   {-1, false, true, -1}}) {
        SCOPED_TRACE(std::to_string(c.index) + (c.up ? " up" : "") + (c.down ? " down" : ""));
        EXPECT_EQ(aim_rules::stepAimIndex(c.index, c.up, c.down), c.expected);
    }
    // 6 and -2 lie just outside the valid -1 to 5 and have no pose.
    EXPECT_FALSE(aim_rules::aimPose(6));
    EXPECT_FALSE(aim_rules::aimPose(-2));
    EXPECT_EQ(aim_rules::aimPose(0)->muzzle, aim_rules::Muzzle::up);
    EXPECT_EQ(aim_rules::aimPose(5)->offsetIndex, 5);
    EXPECT_EQ(aim_rules::aimPose(4)->angle, -15);
    EXPECT_FALSE(aim_rules::aimPose(-1)->direction) << "the crouched aim plays whole-body pictures";
}

// Loads the two-player level and waits until both players can be controlled. The helpers look
// their objects up anew on each call, so they hold no pointer to something that has since been
// destroyed.
class Combat : public LevelWorld {
  protected:
    void SetUp() override {
        LevelWorld::SetUp();
        load("boiler-room-two");
        // The players may not exist yet during the first frames, hence the null tests ahead of
        // Controllable. A negative result means that 200 frames were not enough.
        ASSERT_GE(
            stepUntil([&] { return lin() && lin()->Controllable && zhou() && zhou()->Controllable; }, 200),
            0);
        step(5);
    }
    PlayerControl* lin() { return PlayerControl::at(0); }
    PlayerControl* zhou() { return PlayerControl::at(1); }
    // Gives null once the mannequin has been broken, so the tests that read its HP directly rely
    // on it still standing.
    Life* mannequin() {
        hm::GameObject* m = w.world.find("Mannequin");
        return m ? m->getComponent<Life>() : nullptr;
    }
    // The extra step after the release lets the game see the key up, so that two presses in a row
    // count as two. A default press therefore takes two frames.
    void press(const std::string& key, int frames = 1) {
        hold(key);
        step(frames);
        release(key);
        step();
    }
    // 周衡 aims with the number pad's 3.
    void zhouAims() {
        // The key is a toggle: pressed while aiming, it ends the aim. This helper must be called
        // when he is not aiming.
        press("[3]");
        // A failed ASSERT leaves only this helper; the calling test runs on.
        ASSERT_TRUE(zhou()->AimMode);
    }
};

// The mannequin starts with 5 points and the gun with 6 rounds, so one shot leaves 4 and 5.
TEST_F(Combat, AShotThatHitsCostsTheTargetOnePointAndARound) {
    hm::test::LogCapture log;
    zhouAims();
    EXPECT_EQ(zhou()->AimAngleIndex, 3);
    press("[2]");
    EXPECT_EQ(zhou()->HitName, "Mannequin") << "the first shot is never lost to the gate timer";
    EXPECT_EQ(mannequin()->HP.V(), 4) << "a target tagged no-blood still takes the point, without blood";
    EXPECT_EQ(zhou()->clipManager.EquipClip.V(), 5);
    EXPECT_TRUE(zhou()->aThreePartAniamtorController.CheckUpState("fire-90"));
    EXPECT_TRUE(log.contains("射擊::Mannequin"));
    EXPECT_TRUE(log.contains("生命::4"));
    step(3);
    int casings = 0;
    // Adds 1 for a casing that is switched on and 0 for one that is not, so idle casings of the
    // same name do not count.
    for (hm::GameObject* o : GameManager::QIVFindMany("Casing")) casings += o->activeSelf();
    EXPECT_EQ(casings, 1) << "the shot threw one casing";
    // A second press within the cycle does nothing; after it, the next shot goes.
    press("[2]");
    EXPECT_EQ(zhou()->clipManager.EquipClip.V(), 5);
    // Long enough for the gate between shots to open again.
    step(30);
    press("[2]");
    EXPECT_EQ(zhou()->clipManager.EquipClip.V(), 4);
    EXPECT_EQ(mannequin()->HP.V(), 3);
}

TEST_F(Combat, AnEmptyGunChangesNothing) {
    zhouAims();
    zhou()->clipManager.EquipClip.V(0);
    // Kept for comparison: a refused shot must not push back the time at which the next one is
    // allowed.
    float due = zhou()->ShotAttackTimer.ToTriggerTime;
    press("[2]");
    EXPECT_EQ(zhou()->HitName, "");
    EXPECT_EQ(mannequin()->HP.V(), 5);
    EXPECT_EQ(zhou()->ShotAttackTimer.ToTriggerTime, due);
    EXPECT_FALSE(zhou()->aThreePartAniamtorController.CheckUpState("fire-90"));
}

TEST_F(Combat, ReloadingPutsOneCartridgeInPerCycleAndNoneWhileAiming) {
    PlayerControl& p = *zhou();
    p.clipManager.EquipClip.V(2);
    float cycle = p.LoadBulletTimer.Cycle;
    // Frames in one loading cycle at 60 a second. The cast cuts off any fraction, which is why the
    // first wait adds a few frames.
    int frames = static_cast<int>(cycle * 60);
    step(frames + 3);
    EXPECT_EQ(p.clipManager.EquipClip.V(), 3);
    EXPECT_EQ(p.clipManager.ReserveClip.V(), 11);
    // No extra frames are needed here, because the 3 from the first wait still count towards the
    // second cycle.
    step(frames);
    EXPECT_EQ(p.clipManager.EquipClip.V(), 4);
    zhouAims();
    // Three cycles would have put in up to three more rounds if the reload had gone on.
    step(frames * 3);
    EXPECT_EQ(p.clipManager.EquipClip.V(), 4) << "aiming stops the reload";
    press("[3]");
    EXPECT_FALSE(p.AimMode);
    EXPECT_LT(p.LoadBulletTimer.GetPercentLessTime(), 0.1f) << "the loading bar starts again from 0";
    step(frames + 3);
    EXPECT_EQ(p.clipManager.EquipClip.V(), 5);
}

// Walks one player through the limits of aiming in sequence; each part starts from the state the
// last one left, so the order of the steps matters.
TEST_F(Combat, AimingRefusesWhileRollingOrFallingAndLeavingTheGroundEndsIt) {
    PlayerControl& p = *zhou();
    press("[6]");  // roll
    ASSERT_TRUE(p.Rolling);
    press("[3]");
    EXPECT_FALSE(p.AimMode);
    // Lets the roll finish, since aiming is refused until then.
    step(60);
    zhouAims();
    // Each press moves the aim one step (the jump key up, the squat key down), within 0..5.
    press("down", 20);
    // The key was down for 20 frames and the aim still moved only from 3 to 4: it follows the
    // press, not the time held.
    EXPECT_EQ(p.AimAngleIndex, 4);
    // Four presses are enough to get from 4 to 0; the other two try the upper end.
    for (int i = 0; i < 6; ++i) press("[0]");
    EXPECT_EQ(p.AimAngleIndex, 0);
    for (int i = 0; i < 7; ++i) press("down");
    EXPECT_EQ(p.AimAngleIndex, 5);
    press("[3]");
    EXPECT_FALSE(p.AimMode);
    // Crouched, the aim is the low one, and up and down leave it.
    hold("down");
    // He has to be crouched before the aim key is pressed, because the stance at that moment
    // chooses the low aim.
    step(3);
    press("[3]");
    EXPECT_EQ(p.AimAngleIndex, -1);
    press("[0]");
    EXPECT_EQ(p.AimAngleIndex, -1);
    release("down");
    press("[3]");
    EXPECT_FALSE(p.AimMode);
    // An index out of range while a shot's picture shows is logged and becomes level.
    hm::test::LogCapture log;
    zhouAims();
    press("[2]");
    // Written straight into the field, since key presses cannot take the aim out of its range.
    p.AimAngleIndex = 9;
    step();
    EXPECT_TRUE(log.contains("[ERROR]錯誤的AimAngleIndex"));
    EXPECT_EQ(p.AimAngleIndex, 3);
    // Off the ground aiming ends.
    ASSERT_TRUE(p.AimMode);
    // Lifting him 2 units takes the ground away without a jump, so it is the loss of footing
    // itself that ends the aim.
    p.transform().setPosition(p.transform().position() + glm::vec3(0, 2, 0));
    step(2);
    EXPECT_FALSE(p.AimMode);
}

// The mannequin is lowered by 0.95 for the last case, so that the high reach passes above it and
// only the low one still finds it.
TEST_F(Combat, AStrikeIsAKickWhenOnlyTheLowReachHoldsAMonster) {
    PlayerControl& p = *lin();
    hm::GameObject& target = *w.world.find("Mannequin");
    struct Case {
        const char* name;
        float dy;  // where the mannequin stands relative to its place
        const char* picture;
        PlayerControl::AttackType type;
    };
    // Nothing in reach, the whole mannequin in reach, only its foot in reach (it stands in a dip).
    const Case cases[] = {{"none in reach", 0, "attack1", PlayerControl::AttackType::up},
                          {"high and low", 0, "attack1", PlayerControl::AttackType::up},
                          {"only low", -0.95f, "attack2", PlayerControl::AttackType::down}};
    // Each case is placed from this point, so the dip of one case does not add to the next.
    glm::vec3 home = target.transform().position();
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // The first two rows differ only in their name, and the name decides the distance: 4 units
        // away for "none in reach", 0.6 otherwise. Renaming that row alone would change what it
        // tests.
        bool near = std::string(c.name) != "none in reach";
        float x = near ? home.x - 0.6f : home.x - 4;
        p.transform().setPosition({x, p.transform().position().y, 0});
        target.transform().setPosition(home + glm::vec3(0, c.dy, 0));
        // Gives the reach areas time to notice the new positions before the strike picks its kind.
        step(3);
        press("j");
        EXPECT_TRUE(p.aThreePartAniamtorController.CheckFullState(c.picture));
        EXPECT_EQ(p.attckType, c.type);
        // The swing has to be over before the next case presses the key again.
        step(40);
    }
}

// She stands within reach for the whole swing, yet the mannequin loses one point per key press, 5
// to 4 and then 4 to 3.
TEST_F(Combat, ABlowStrikesOncePerSwingAndNeverTheStriker) {
    PlayerControl& p = *lin();
    hm::GameObject& target = *w.world.find("Mannequin");
    p.transform().setPosition({target.transform().position().x - 0.6f, p.transform().position().y, 0});
    step(3);
    press("j");
    step(30);
    EXPECT_EQ(mannequin()->HP.V(), 4);
    EXPECT_TRUE(p.isAttackEffect);
    EXPECT_EQ(p.HP.V(), p.HP.max) << "its own hit box never strikes the striker";
    step(60);  // standing still long enough for the body to come to rest
    press("j");
    step(30);
    EXPECT_EQ(mannequin()->HP.V(), 3) << "a new swing strikes again";
}

// Five points and one per shot use up five of the six rounds. The last press therefore still
// fires, and its HitName reports a shot that met nothing, not an empty gun.
TEST_F(Combat, TheMannequinBreaksAfterFiveHits) {
    zhouAims();
    for (int i = 0; i < 5; ++i) {
        press("[2]");
        step(30);
    }
    EXPECT_EQ(w.world.find("Mannequin"), nullptr);
    hm::GameObject* broken = GameManager::QIVFind("Mannequin-Broken");
    ASSERT_NE(broken, nullptr);
    EXPECT_TRUE(broken->activeSelf());
    press("[2]");
    EXPECT_EQ(zhou()->HitName, "(未射擊到任何物件)");
}

// Pictures are chosen by the number of rounds: [6] for the full gun and, after a shot, [5], first
// from the turning set while the gate runs and then from the still set.
TEST_F(Combat, TheCylinderShowsTheMainPlayersRoundsAndTurnsWhileTheNextShotGetsReady) {
    auto* shower = w.world.findObjectOfType<BulletUIShower>(false);
    ASSERT_NE(shower, nullptr);
    hm::render::SpriteRenderer& image = *shower->BulletShower;
    EXPECT_FALSE(image.enabled()) << "a full gun shows only while the aim key is held";
    hold("k");
    step(2);
    EXPECT_TRUE(image.enabled());
    EXPECT_EQ(image.sprite, shower->BulletSpritez[6]);
    press("j");  // the aim went on with k; j shoots
    step(3);
    EXPECT_EQ(image.sprite, shower->RotatingBulletSpritez[5]);
    // The turn goes to negative angles while the gate is running.
    EXPECT_LT(image.transform().localEulerAngles().z, 0.0f);
    step(30);
    EXPECT_EQ(image.sprite, shower->BulletSpritez[5]);
    release("k");

    // More rounds than pictures, and a gate of no length.
    hm::test::LogCapture log;
    // The maximum goes up first so that 8 rounds are within it.
    lin()->clipManager.EquipClip.max = 9;
    lin()->clipManager.EquipClip.V(8);
    // A cycle of 0 leaves no length to take a share of. The exact comparison with 0 below would
    // also fail on a NaN angle.
    lin()->ShotAttackTimer.Cycle = 0;
    step(2);
    EXPECT_TRUE(log.contains("BulletUIShower"));
    EXPECT_EQ(image.transform().localEulerAngles().z, 0.0f);
}

}  // namespace
}  // namespace game::test
