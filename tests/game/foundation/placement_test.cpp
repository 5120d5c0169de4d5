/*
 * Checks the shorthand for reading and writing single axes of a transform, in world and local
 * space, and the helper that turns a unit to face a point.
 */
#include <gtest/gtest.h>

#include "game/foundation/component/qiv_base.h"
#include "game/foundation/util/tre.h"
#include "game/foundation/util/unit_helper.h"
#include "tests/game/foundation/playground.h"

namespace game {
namespace {

TEST(Placement, SingleAxisWritesKeepTheOtherAxes) {
    test::Playground p;
    hm::GameObject& parent = p.world.createObject("room");
    parent.transform().setPosition({10, 0, 0});
    hm::GameObject& o = p.world.createObject("lamp", &parent);
    o.transform().setLocalPosition({1, 2, 3});
    auto* base = o.addComponent<QIVBase>();

    EXPECT_EQ(base->Position2D(), glm::vec2(11, 2));
    // The parent sits at x = 10, so world x 5 is stored as local -5, which the LocalPos check
    // below expects.
    base->Position2D({5, 6});
    EXPECT_EQ(o.transform().position(), glm::vec3(5, 6, 3));
    base->PositionZ(-1);
    EXPECT_EQ(o.transform().position(), glm::vec3(5, 6, -1));
    base->AngleZ(30);
    base->RotateZ(15);
    EXPECT_NEAR(base->AngleZ(), 45, 1e-3);

    // Selects the transform that the following tre calls act on, until another is set.
    tre::Set(o.transform());
    tre::yLocalPos(9);
    EXPECT_EQ(tre::LocalPos(), glm::vec3(-5, 9, -1));
    tre::xLocalScale(2);
    EXPECT_EQ(tre::LocalScale(), glm::vec3(2, 1, 1));
    tre::zAngle(90);
    tre::MoveInSelf({1, 0, 0});  // its own x axis now points up
    // The quarter turn sends the move along world y: 9 becomes 10 and x stays 5.
    EXPECT_NEAR(tre::yPos(), 10, 1e-4);
    EXPECT_NEAR(tre::xPos(), 5, 1e-4);

    hm::GameObject* copy = base->Clone();
    ASSERT_NE(copy, nullptr);
    EXPECT_NE(copy, &o);
    EXPECT_NE(copy->getComponent<QIVBase>(), nullptr);
    EXPECT_NEAR(copy->transform().position().y, 10, 1e-4);

    p.world.destroy(&o);
    EXPECT_THROW(tre::Pos(), std::logic_error) << "a chosen placement that died is not written through";
}

TEST(Placement, FacingFlipsTheXScaleOnly) {
    test::Playground p;
    hm::GameObject& o = p.world.createObject("walker");
    o.transform().setLocalScale({1.5f, 2, 1});
    // The walker stands at 0, so a target at x = -3 makes the x scale negative, with 1.5 as its
    // size.
    UnitHelper::faceTo(o.transform(), {-3, 0, 0}, 1.5f);
    EXPECT_EQ(o.transform().localScale(), glm::vec3(-1.5f, 2, 1));
    UnitHelper::faceTo(o.transform(), {0, 5, 0}, 1.5f);
    EXPECT_EQ(o.transform().localScale(), glm::vec3(-1.5f, 2, 1)) << "straight above changes nothing";
    UnitHelper::faceTo(o.transform(), {4, 0, 0}, 1.5f);
    EXPECT_EQ(o.transform().localScale(), glm::vec3(1.5f, 2, 1));
}

}  // namespace
}  // namespace game
