/*
 * Checks the small helpers for wrapping numbers, random draws, vectors, text, logic, lists and
 * screen units, mostly by one call and one expected value. The cases lean towards the edges:
 * crossed bounds, empty lists, ties, negative starts and loops that do not settle. Two parts touch
 * shared state: the random tests seed the generator first, and the measuring test changes the
 * screen size and sets it again at the end.
 */
#include <gtest/gtest.h>

#include <stdexcept>
#include <string>
#include <vector>

#include "engine/render/screen.h"
#include "game/foundation/util/basic.h"
#include "game/foundation/util/ex_string.h"
#include "game/foundation/util/logic.h"
#include "game/foundation/util/measure.h"
#include "game/foundation/util/stochastic.h"
#include "game/foundation/util/vc.h"
#include "game/foundation/util/vector_helper.h"

namespace game {
namespace {

TEST(Vc, RingAndMirrorWrapIntoTheBounds) {
    // Both ends belong to the ring, so 0 to 9 is ten places and one turn is 10: -21 takes three
    // turns to reach 9.
    EXPECT_EQ(vc::Ring(12, 0, 9), 2);
    EXPECT_EQ(vc::Ring(-1, 0, 9), 9);
    EXPECT_EQ(vc::Ring(-21, 0, 9), 9);
    EXPECT_FLOAT_EQ(vc::Ring(2.5f, 0.0f, 3.0f), 2.5f);
    // Floats also turn by max - min + 1, here 4, so 4.5 lands on 0.5.
    EXPECT_FLOAT_EQ(vc::Ring(4.5f, 0.0f, 3.0f), 0.5f);
    EXPECT_FLOAT_EQ(vc::Mirror(12.0f, 0.0f, 10.0f), 8);
    EXPECT_FLOAT_EQ(vc::Mirror(-3.0f, 0.0f, 10.0f), 3);
    // This takes two reflections: 25 folds at 10 to -5, which folds at 0 to 5.
    EXPECT_FLOAT_EQ(vc::Mirror(25.0f, 0.0f, 10.0f), 5);
}

TEST(Vc, LoopGuardStopsRunawayWrapsAndResetsPerCall) {
    // 10000 steps are allowed, the next one is not.
    EXPECT_EQ(vc::Ring(100000, 0, 9), 0);
    // 100010 needs 10001 turns of 10, one more than the guard allows.
    EXPECT_THROW(vc::Ring(100010, 0, 9), std::runtime_error);
    EXPECT_EQ(vc::Ring(100000, 0, 9), 0);  // a fresh call starts a fresh count
    try {
        // Around 1 the value jumps between 5 and -3 for good, so only the guard ends the loop.
        vc::Mirror(5.0f, 1.0f, 1.0f);  // a zero-width mirror never settles
        FAIL();
    } catch (const std::runtime_error& e) {
        EXPECT_STREQ(e.what(), "超過安全範圍的迴圈!");
    }
}

TEST(Vc, SmallNumberHelpers) {
    // The sign follows the shorter way round: 350 to 10 is +20. Ties count as positive, which
    // covers 0, 180 and -540, the same direction as 180.
    EXPECT_EQ(vc::AngleSign(350, 10), 1);
    EXPECT_EQ(vc::AngleSign(10, 350), -1);
    EXPECT_EQ(vc::AngleSign(0, 180), 1);
    EXPECT_EQ(vc::AngleSign(0, 0), 1);
    EXPECT_EQ(vc::AngleSign(0, -540), 1);
    // The step is cut short at the target: 9.5 plus 1 would be 10.5.
    EXPECT_FLOAT_EQ(vc::Target(9.5f, 1, 10), 10);
    EXPECT_FLOAT_EQ(vc::Target(3, 1, 10), 4);
    EXPECT_FLOAT_EQ(vc::Target(3, 1, -10), 2);
    EXPECT_EQ(vc::Lock(5, 8, 3), 3);
    EXPECT_TRUE(vc::InRange(5, 3, 2));
    EXPECT_FLOAT_EQ(vc::Lock01no1(2), 1);
    int a = 5, b = 2;
    vc::SmallToBig(a, b);
    // Both numbers are packed into one check: 2 and 5 read as 25.
    EXPECT_EQ(a * 10 + b, 25);
    EXPECT_FLOAT_EQ(vc::Bazier({0, 0}, {1, 2}, {2, 0}, 0.5f).y, 1);
}

TEST(Stochastic, DrawsCoverTheirRanges) {
    stochastic::Seed(11);
    std::vector<int> seen(3, 0);
    for (int i = 0; i < 600; ++i) {
        const int v = stochastic::Value(5, 3);
        ASSERT_TRUE(v >= 3 && v <= 5);
        ++seen[static_cast<size_t>(v - 3)];
        ASSERT_TRUE(stochastic::Probability(1));
        ASSERT_FALSE(stochastic::Probability(0));
        const float angle = stochastic::Angle360();
        ASSERT_TRUE(angle >= 0 && angle < 360);
        ASSERT_LE(glm::length(stochastic::Cicle(2)), 2.0001f);
        ASSERT_NEAR(glm::length(stochastic::BallRing(3)), 3, 1e-4);
    }
    // 600 draws over three values average 200 each, so 100 leaves wide room for chance.
    for (int n : seen) EXPECT_GT(n, 100);

    const std::vector<int> all{1, 2, 3, 4, 5};
    std::vector<int> mixed = stochastic::MassArray(all);
    // Sorting the shuffled copy shows that no element was lost or doubled.
    std::sort(mixed.begin(), mixed.end());
    EXPECT_EQ(mixed, all);
    // Six different elements cannot be drawn from five, so this must throw.
    EXPECT_THROW(stochastic::NoSameChild(all, 6), std::out_of_range);
}

TEST(VectorHelper, LengthsAndAngles) {
    // A vector this short counts as having no direction, so it becomes zero and is not stretched
    // to 5.
    EXPECT_EQ(VectorHelper::SetLength(glm::vec2(0.000001f, 0), 5), glm::vec2(0));
    EXPECT_NEAR(VectorHelper::SetLength(glm::vec2(3, 4), 10).y, 8, 1e-5);
    EXPECT_NEAR(VectorHelper::GetZRotationAngle({0, -1}), -90, 1e-4);
    // The length 5 of (3, 4) is kept and only the direction changes, giving about (0, 5).
    EXPECT_NEAR(VectorHelper::SetDirection({3, 4}, 90).y, 5, 1e-4);
    EXPECT_EQ(VectorHelper::getXyAndNoChangeZ({1, 2, 3}, {7, 8}), glm::vec3(7, 8, 3));
}

TEST(ExString, CutsCountCodePoints) {
    EXPECT_EQ(exString::SubStringInLength("abcdef", 4, 10), "ef");
    // A negative start is moved to 0 without shortening the cut.
    EXPECT_EQ(exString::SubStringInLength("abcdef", -3, 2), "ab");
    EXPECT_EQ(exString::SubStringInLength("abc", 9, 2), "");
    EXPECT_EQ(exString::SubStringInLength("遊戲關閉了", 1, 2), "戲關");
    // The end position is left out: 2 to 4 takes the characters at 2 and 3.
    EXPECT_EQ(exString::SubStringBetween("遊戲關閉了", 2, 4), "關閉");
    EXPECT_EQ(exString::Kill("a-b--c", "-"), "abc");
    EXPECT_EQ(exString::How("［如果［如果", "如果"), 4);
    EXPECT_EQ(exString::OnlyOneSpace("a   b  c "), "a b c ");
}

TEST(Logic, EdgesAndFolds) {
    EXPECT_TRUE(logic::MomentTrigger(false, true));
    EXPECT_FALSE(logic::MomentTrigger(true, true));
    // An empty list gives the neutral value of each fold, true for And and false for Or.
    EXPECT_TRUE(logic::And({}));
    EXPECT_FALSE(logic::Or({}));
    EXPECT_TRUE(logic::Or({false, true}));
    bool b = false;
    logic::Toggle(b);
    EXPECT_TRUE(b);
}

TEST(Basic, ExtremesKeepTheFirstOfEqualsAndGiveCopiesOneWay) {
    int index = -2;
    bool meet = false;
    EXPECT_EQ(basic::getBiggest(std::vector<int>{3, 7, 7, 1}, index, meet), 7);
    EXPECT_EQ(index, 1);
    EXPECT_EQ(basic::getSmallest(std::vector<int>{3, 1, 7, 1}, index, meet), 1);
    EXPECT_EQ(index, 1);
    basic::getBiggest(std::vector<int>{}, index, meet);
    // An empty list is reported through the index and the flag; the returned value is not checked.
    EXPECT_EQ(index, -1);
    EXPECT_FALSE(meet);

    int left = 1, right = 2;
    // The sign gives the direction: 0 copies nothing, -1 copies left to right and 1 copies right
    // to left.
    basic::Give(left, right, 0);
    EXPECT_EQ(left * 10 + right, 12);
    basic::Give(left, right, -1);
    EXPECT_EQ(right, 1);
    right = 5;
    basic::Give(left, right, 1);
    EXPECT_EQ(left, 5);

    std::vector<int> order;
    std::vector<int> items{4, 5, 6};
    basic::qivReverseFor(items, [&](int i, int v) { order.push_back(i * 10 + v); });
    // Index and value are packed together: index 2 with value 6 is 26, and index 0 with value 4 is
    // 4.
    EXPECT_EQ(order, (std::vector<int>{26, 15, 4}));
}

TEST(Measure, GridAndPixelsConvertBothWays) {
    hm::render::setScreenSize({800, 400});
    // The grid is 20 by 20 whatever the size, so a unit here is 40 pixels wide and 20 high.
    // Flipping y gives 400 - 100 and 20 - 5.
    EXPECT_EQ(measure::PixelToMax(glm::vec2(400, 100)), glm::vec2(10, 5));
    EXPECT_EQ(measure::MaxToPixel(glm::vec2(10, 5)), glm::vec2(400, 100));
    EXPECT_EQ(measure::UpDownY_Pixel({1, 100}), glm::vec2(1, 300));
    EXPECT_EQ(measure::UpDownY_MaxType({1, 5}), glm::vec2(1, 15));
    // The size is shared by the process, so it must not stay at this test's 800 by 400.
    hm::render::setScreenSize({1280, 720});
}

}  // namespace
}  // namespace game
