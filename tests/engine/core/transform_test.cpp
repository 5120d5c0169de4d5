#include <gtest/gtest.h>

#include <glm/gtc/matrix_transform.hpp>

#include "engine/core/clock.h"
#include "engine/core/world.h"

namespace hm {
namespace {

// The world matrix as the product of the local matrices up the chain, computed fresh.
glm::mat4 chain(const GameObject& o) {
    glm::mat4 m = o.transform().localMatrix();
    for (const GameObject* p = o.parent(); p; p = p->parent()) m = p->transform().localMatrix() * m;
    return m;
}

void expectNear(const glm::mat4& a, const glm::mat4& b) {
    for (int c = 0; c < 4; ++c)
        for (int r = 0; r < 4; ++r) EXPECT_NEAR(a[c][r], b[c][r], 1e-4f) << "column " << c << " row " << r;
}

// Every kind of change above a grandchild must reach its cached world values, and only changes that
// move it may change its revision.
TEST(Transforms, CachedWorldValuesFollowEveryChangeUpTheChain) {
    ManualClock clock;
    World world(&clock);
    GameObject& root = world.createObject("root");
    GameObject& middle = world.createObject("middle", &root);
    GameObject& leaf = world.createObject("leaf", &middle);
    GameObject& other = world.createObject("other");
    leaf.transform().setLocalPosition({1, 2, 0});

    struct Step {
        const char* name;
        std::function<void()> change;
        bool movesLeaf;
    };
    const Step steps[] = {
        {"root moves", [&] { root.transform().setPosition({5, 0, 0}); }, true},
        {"middle turns", [&] { middle.transform().setLocalEulerAngles({0, 0, 90}); }, true},
        {"root scales", [&] { root.transform().setLocalScale({2, -1, 1}); }, true},
        {"an unrelated object moves", [&] { other.transform().setPosition({9, 9, 0}); }, false},
        {"root turns in the world", [&] { root.transform().setRotation(glm::angleAxis(0.5f, glm::vec3(0, 0, 1))); }, true},
        // (A mirrored, turned parent cannot be kept exactly: only the cache's agreement is checked.)
        {"middle moves to the other parent, keeping its world place", [&] { middle.setParent(&other); }, true},
        {"the other parent moves", [&] { other.transform().translate({-3, 1, 0}); }, true},
        {"middle moves to the root, keeping its local values", [&] { middle.setParent(nullptr, false); }, true},
        {"leaf is placed in the world", [&] { leaf.transform().setPosition({0, 0, 0}); }, true},
    };
    for (const Step& step : steps) {
        SCOPED_TRACE(step.name);
        glm::mat4 before = leaf.transform().localToWorld();
        uint64_t revision = leaf.transform().worldRevision();
        step.change();
        expectNear(leaf.transform().localToWorld(), chain(leaf));
        EXPECT_NEAR(glm::distance(leaf.transform().position(), glm::vec3(chain(leaf)[3])), 0.0f, 1e-4f);
        expectNear(glm::inverse(leaf.transform().worldToLocal()), chain(leaf));
        glm::vec3 scale = leaf.transform().localScale();
        for (const GameObject* p = leaf.parent(); p; p = p->parent()) scale *= p->transform().localScale();
        EXPECT_EQ(leaf.transform().lossyScale(), scale);
        if (step.movesLeaf) {
            EXPECT_NE(leaf.transform().worldRevision(), revision);
        } else {
            expectNear(leaf.transform().localToWorld(), before);
        }
    }
    // A revision stays while nothing above or at the leaf changes.
    uint64_t settled = leaf.transform().worldRevision();
    other.transform().translate({1, 0, 0});
    EXPECT_EQ(leaf.transform().worldRevision(), settled);
}

}  // namespace
}  // namespace hm
