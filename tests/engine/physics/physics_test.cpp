/*
 * Tests contacts, body motion, ray and point queries and collider shapes in small scenes that are
 * stepped by hand. A test places objects with `box` and `body`, advances them with `frames`, and
 * then counts the lines the probes wrote or asks the PhysicsWorld directly. Edits to transforms
 * and collider fields are picked up by a step, so a frame runs between such an edit and its check.
 * Each test starts with an empty contact log and its own physics system, because the log is static
 * and would otherwise carry over.
 */
#include <gtest/gtest.h>

#include <functional>

#include "engine/physics/collider.h"
#include "engine/physics/physics_world.h"
#include "engine/physics/rigidbody.h"
#include "tests/engine/physics/contact_probe.h"
#include "tests/support/recorder.h"

namespace hm::test {
namespace {

constexpr int kPlayerLayer = 24;
constexpr int kSenseLayer = 22;
constexpr int kDeadLayer = 16;

class Physics : public ::testing::Test {
  public:
    void SetUp() override {
        ContactProbe::log().clear();
        // Must match the frame length that `frames` passes on. The expected numbers of stays, and
        // the velocities after one step, depend on one frame being one step.
        w.world.time().fixedDeltaTime = 0.02f;
        physics = &w.world.addSystem<PhysicsWorld>();
    }
    // One physics step per frame.
    void frames(int n) { w.step(n, 0.02); }

    GameObject& box(const std::string& name, glm::vec2 at, glm::vec2 size, bool trigger = false,
                    int layer = 0) {
        World::Construction c(w.world);
        GameObject& o = w.world.createObject(name);
        o.setLayer(layer);
        o.transform().setPosition({at, 0});
        auto* collider = o.addComponent<BoxCollider>();
        collider->size = size;
        collider->isTrigger = trigger;
        // Both sides of a contact get a probe, so each can be checked for its own view of it.
        o.addComponent<ContactProbe>();
        return o;
    }
    // A solid box with a Rigidbody. Gravity is off unless asked for, so a body stays where the
    // test put it and contacts change only through the test's own actions.
    GameObject& body(const std::string& name, glm::vec2 at, glm::vec2 size, float gravity = 0,
                     int layer = 0) {
        GameObject& o = box(name, at, size, false, layer);
        World::Construction c(w.world);
        o.addComponent<Rigidbody>()->gravityScale = gravity;
        return o;
    }

    ManualWorld w;
    PhysicsWorld* physics = nullptr;
};

TEST_F(Physics, TriggerEntersStaysAndExitsWhenTheContactIsEndedEachWay) {
    struct Case {
        const char* name;
        std::function<void(Physics&, GameObject& player, GameObject& area)> end;
        // An empty function marks a case whose area no longer exists, which also decides what may
        // be checked and destroyed later.
        std::function<void(Physics&, GameObject& player, GameObject& area)> restore;  // none: gone for good
    };
    const Case cases[] = {
        {"layer toggle",
         [](Physics& t, GameObject&, GameObject&) {
             t.physics->ignoreLayerCollision(kPlayerLayer, kSenseLayer);
         },
         [](Physics& t, GameObject&, GameObject&) {
             t.physics->ignoreLayerCollision(kPlayerLayer, kSenseLayer, false);
         }},
        {"pair ignore",
         [](Physics& t, GameObject& p, GameObject& a) {
             t.physics->ignoreCollision(*p.getComponent<Collider>(), *a.getComponent<Collider>());
         },
         [](Physics& t, GameObject& p, GameObject& a) {
             t.physics->ignoreCollision(*p.getComponent<Collider>(), *a.getComponent<Collider>(), false);
         }},
        {"collider disabled",
         [](Physics&, GameObject&, GameObject& a) { a.getComponent<Collider>()->setEnabled(false); },
         [](Physics&, GameObject&, GameObject& a) { a.getComponent<Collider>()->setEnabled(true); }},
        {"moved to a layer that ignores the player",
         [](Physics& t, GameObject&, GameObject& a) {
             t.physics->ignoreLayerCollision(kPlayerLayer, kDeadLayer);
             a.setLayer(kDeadLayer);
         },
         [](Physics&, GameObject&, GameObject& a) { a.setLayer(kSenseLayer); }},
        {"object destroyed", [](Physics& t, GameObject&, GameObject& a) { t.w.world.destroy(&a); }, nullptr},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        ContactProbe::log().clear();
        GameObject& player = body("player", {0, 0}, {1, 1}, 0, kPlayerLayer);
        // The area covers x from -0.5 to 1.5 and so overlaps the player from the first step. Three
        // frames give one enter and then two stays.
        GameObject& area = box("area", {0.5f, 0}, {2, 2}, true, kSenseLayer);
        frames(3);
        EXPECT_EQ(ContactProbe::count("player.triggerEnter:area"), 1);
        EXPECT_EQ(ContactProbe::count("area.triggerEnter:player"), 1);
        EXPECT_EQ(ContactProbe::count("player.triggerStay:area"), 2);  // every step after the first
        EXPECT_EQ(ContactProbe::count("player.collisionEnter:area"), 0);

        c.end(*this, player, area);
        frames(2);
        EXPECT_EQ(ContactProbe::count("player.triggerExit:area"), 1);
        // Counted after the exit, then compared two frames later: once the contact has ended, no
        // stay may follow.
        int stays = ContactProbe::count("player.triggerStay:area");
        frames(2);
        EXPECT_EQ(ContactProbe::count("player.triggerStay:area"), stays);
        if (c.restore) {
            // Asked only where the area survives; a destroyed area cannot be expected to hear of
            // the exit.
            EXPECT_EQ(ContactProbe::count("area.triggerExit:player"), 1);
            c.restore(*this, player, area);
            frames(2);
            EXPECT_EQ(ContactProbe::count("player.triggerEnter:area"), 2);
            // Two frames after the restore: the first gives the new enter, the second a single
            // stay.
            EXPECT_EQ(ContactProbe::count("player.triggerStay:area"), stays + 1);
        }
        w.world.destroy(&player);
        if (c.restore) w.world.destroy(&area);
        // Lets the destroyed objects go before the next case makes new ones with the same names.
        frames(1);
    }
}

TEST_F(Physics, ContactsReachTheBodysObjectFromAChildCollider) {
    GameObject& player = body("player", {0, 0}, {1, 1});
    GameObject* feet;
    {
        World::Construction c(w.world);
        feet = &w.world.createObject("feet", &player);
        feet->transform().setLocalPosition({0, -0.9f, 0});
        auto* sensor = feet->addComponent<CircleCollider>();
        // The circle spans y from -1.1 to -0.7 and the ground from -1.1 to -0.9, while the
        // player's own box ends at -0.5. Only the child's sensor can touch the ground.
        sensor->radius = 0.2f;
        sensor->isTrigger = true;
    }
    box("ground", {0, -1}, {4, 0.2f}, true);
    frames(2);
    // The child has neither body nor probe, so its contact is reported to the object that owns the
    // body. The ground, in turn, is told of the collider that touched it, which is why it writes
    // "feet".
    EXPECT_EQ(ContactProbe::count("player.triggerEnter:ground"), 1);
    EXPECT_EQ(ContactProbe::count("ground.triggerEnter:feet"), 1);

    feet->getComponent<Collider>()->setEnabled(false);
    EXPECT_EQ(ContactProbe::count("player.triggerExit:ground"), 1);  // at once, not a step later
}

TEST_F(Physics, KinematicBodiesMeetSensorsAndBodilessCollidersMeetNothing) {
    GameObject& ghoul = body("ghoul", {-3, 0}, {1, 1});
    ghoul.getComponent<Rigidbody>()->setBodyType(BodyType::Kinematic);
    box("area", {0, 0}, {2, 2}, true);
    box("wall", {0, 0}, {0.5f, 3});  // no body: never a contact with the area it stands in
    frames(2);
    // The area reaches from -1 to 1 and the ghoul is 1 wide, so it overlaps at -1, 0 and 1 and is
    // clear again at 2. That makes one enter and one exit, with no repeats on the way.
    for (float x : {-2.0f, -1.0f, 0.0f, 1.0f, 2.0f, 3.0f}) {
        ghoul.transform().setPosition({x, 0, 0});  // moved by its transform, as scripted monsters are
        frames(1);
    }
    EXPECT_EQ(ContactProbe::count("ghoul.triggerEnter:area"), 1);
    EXPECT_EQ(ContactProbe::count("ghoul.triggerExit:area"), 1);
    EXPECT_EQ(ContactProbe::count("area.triggerEnter:wall"), 0);
    EXPECT_EQ(ContactProbe::count("ghoul.collisionEnter:wall"), 0);  // kinematic meets static: no contact

    // The area stays where it is put: nothing pushes or pulls it.
    body("crate", {0.8f, 4}, {1, 1}, 1);  // falls through the area, beside the wall
    frames(60);
    EXPECT_EQ(ContactProbe::count("crate.triggerEnter:area"), 1);
    EXPECT_EQ(w.world.find("area")->transform().position(), glm::vec3(0, 0, 0));
    EXPECT_EQ(ContactProbe::count("crate.triggerExit:area"), 1);
    // The point lies in a corner of the area, away from the wall, and shows that the area can
    // still be found in its place.
    EXPECT_EQ(physics->overlapPoint({-0.9f, 0.9f})->name(), "area");
}

TEST_F(Physics, ABodyFallsOntoGroundAndRests) {
    GameObject& crate = body("crate", {0, 3}, {1, 1}, 1);
    box("ground", {0, 0}, {10, 1});
    frames(120);
    EXPECT_EQ(ContactProbe::count("crate.collisionEnter:ground"), 1);
    // The gap of 2 units takes about 0.64 seconds, or 32 steps, which leaves well over 50 steps of
    // contact. A body at rest must go on getting stays.
    EXPECT_GT(ContactProbe::count("crate.collisionStay:ground"), 50);
    EXPECT_EQ(ContactProbe::count("crate.collisionExit:ground"), 0);
    // The top of the ground is at 0.5 and half the crate adds another 0.5, so its centre rests at
    // 1.
    EXPECT_NEAR(crate.transform().position().y, 1.0f, 0.02f);
    EXPECT_NEAR(crate.getComponent<ContactProbe>()->lastNormal.y, -1.0f, 1e-3f);  // towards the ground
}

TEST_F(Physics, TimeScaleZeroFreezesBodies) {
    GameObject& ball = body("ball", {0, 10}, {1, 1}, 1);
    auto* rb = ball.getComponent<Rigidbody>();
    frames(5);
    float y = ball.transform().position().y;
    EXPECT_LT(y, 10.0f);
    uint64_t steps = physics->stepCount();

    w.world.time().timeScale = 0;
    // Added while time stands still, when no step can use it. The force has to be kept, not
    // dropped, until time runs again.
    rb->addForce({0, 1000});
    frames(30);
    // Compared exactly, since no step may run at all while the scale is zero.
    EXPECT_EQ(ball.transform().position().y, y);
    EXPECT_EQ(physics->stepCount(), steps);

    w.world.time().timeScale = 1;
    frames(1);
    // The ball falls at about 1 unit per second by now, but 1000 over one step of 0.02 adds 20
    // upwards, so the sign shows whether the force was applied.
    EXPECT_GT(rb->velocity().y, 0.0f);  // the force waited for the next step
}

TEST_F(Physics, BodyControls) {
    GameObject& mover = body("mover", {0, 0}, {1, 1});
    auto* rb = mover.getComponent<Rigidbody>();
    frames(1);

    // A transform write teleports.
    mover.transform().setPosition({5, 5, 0});
    frames(1);
    EXPECT_EQ(rb->position(), glm::vec2(5, 5));

    // movePosition arrives in one step and keeps the velocity it had.
    rb->setVelocity({1, 0});
    // Covering 2 units in one step takes a speed of 100, yet afterwards the velocity must be the 1
    // set before. That 1 does not add to the distance either: x ends at 7, not 7.02.
    rb->movePosition({7, 5});
    frames(1);
    EXPECT_NEAR(mover.transform().position().x, 7.0f, 1e-4f);
    EXPECT_EQ(rb->velocity(), glm::vec2(1, 0));

    // ...and collides on the way.
    rb->setVelocity({0, 0});
    box("wall", {9, 5}, {1, 4});
    rb->movePosition({12, 5});
    frames(1);
    // The wall's near face is at 8.5, so a body that reaches its target of 12 has passed through.
    // The bound leaves a little room for where exactly it stops.
    EXPECT_LT(mover.transform().position().x, 8.6f);

    // Forces add up and act in the next step only.
    rb->setVelocity({0, 0});
    rb->addForce({0, 10});
    rb->addForce({0, 10});
    // Forces are stored until the step, so the velocity has not changed yet. The step then adds
    // (10 + 10) * 0.02 = 0.4.
    EXPECT_EQ(rb->velocity(), glm::vec2(0, 0));
    frames(1);
    EXPECT_NEAR(rb->velocity().y, 20.0f * 0.02f, 1e-4f);  // mass 1
    frames(1);
    // Still 0.4 after a second step, so the forces were cleared once used.
    EXPECT_NEAR(rb->velocity().y, 20.0f * 0.02f, 1e-4f);

    rb->setGravityScale(2);
    rb->setVelocity({0, 0});
    frames(1);
    // Gravity of -9.81, doubled by the scale, gives about -0.39 after one step of 0.02.
    EXPECT_NEAR(rb->velocity().y, -9.81f * 2 * 0.02f, 1e-4f);
}

TEST_F(Physics, RaycastsHonourMasksAndSensors) {
    box("near", {2, 0}, {1, 1}, false, 12);
    box("sensor", {4, 0}, {1, 1}, true, 12);
    box("far", {6, 0}, {1, 1}, false, 17);
    frames(1);

    auto hit = physics->raycast({0, 0}, {1, 0});
    ASSERT_TRUE(hit);
    EXPECT_EQ(hit->collider->name(), "near");
    // The box at x = 2 is 1 wide, so the ray meets its face at 1.5, and the normal points back
    // towards the start.
    EXPECT_NEAR(hit->distance, 1.5f, 1e-4f);
    EXPECT_NEAR(hit->point.x, 1.5f, 1e-4f);
    EXPECT_EQ(hit->normal, glm::vec2(-1, 0));

    struct Case {
        uint32_t mask;
        bool sensors;
        std::vector<std::string> all;
    };
    // One buffer for every case: the buffer forms clear what the last query left in it.
    std::vector<RaycastHit> buffer;
    // A mask holds one bit for each layer number: 1u << 17 picks "far", and adding 1u << 12 brings
    // in the other two. Hits are expected from nearest to farthest, and layer 3 holds none of
    // them.
    for (const Case& c :
         {Case{kAllLayers, false, {"near", "far"}}, Case{kAllLayers, true, {"near", "sensor", "far"}},
          Case{1u << 17, false, {"far"}}, Case{1u << 17 | 1u << 12, true, {"near", "sensor", "far"}},
          Case{1u << 3, true, {}}}) {
        std::vector<std::string> names;
        for (const RaycastHit& h : physics->raycastAll({0, 0}, {1, 0}, 100, c.mask, c.sensors)) {
            names.push_back(h.collider->name());
        }
        EXPECT_EQ(names, c.all) << c.mask << " " << c.sensors;
        // The buffer form returns the number of hits and must agree with the form that returns a
        // list.
        EXPECT_EQ(physics->raycastAll({0, 0}, {1, 0}, 100, buffer, c.mask, c.sensors), c.all.size());
        names.clear();
        for (const RaycastHit& h : buffer) names.push_back(h.collider->name());
        EXPECT_EQ(names, c.all);
        auto first = physics->raycast({0, 0}, {1, 0}, 100, c.mask, c.sensors);
        // The single ray must give the first entry of the full list under the same mask and sensor
        // setting.
        EXPECT_EQ(first ? first->collider->name() : "", c.all.empty() ? "" : c.all.front());
    }
    // The nearest face is at 1.5, just beyond a length of 1.4.
    EXPECT_FALSE(physics->raycast({0, 0}, {1, 0}, 1.4f));  // too short

    // A collider without a body follows its transform from the next step.
    GameObject* near = w.world.find("near");
    near->transform().setPosition({0, 3, 0});
    frames(1);
    // The sensor at x = 4 is nearer than "far" but is passed over, because rays leave sensors out
    // unless asked.
    EXPECT_EQ(physics->raycast({0, 0}, {1, 0})->collider->name(), "far");
    EXPECT_EQ(physics->raycast({0, 0}, {0, 1})->collider->name(), "near");
    near->transform().setPosition({2, 0, 0});
    frames(1);
    EXPECT_FALSE(physics->linecast({0, 0}, {0, 5}));
    // A linecast runs from its first point to its second, so coming from x = 10 it meets "far"
    // first.
    EXPECT_EQ(physics->linecast({10, 0}, {0, 0})->collider->name(), "far");

    std::vector<std::string> at;
    for (Collider* c : physics->overlapPointAll({4.2f, 0})) at.push_back(c->name());
    // Point queries do include sensors by default, unlike rays; the next check turns them off and
    // finds nothing.
    EXPECT_EQ(at, std::vector<std::string>{"sensor"});
    EXPECT_TRUE(physics->overlapPointAll({4.2f, 0}, kAllLayers, false).empty());
    EXPECT_EQ(physics->overlapPoint({3, 3}), nullptr);
    // Filled with two null entries to show that the query replaces old contents: one result
    // remains, and it is at index 0.
    std::vector<Collider*> found{nullptr, nullptr};
    EXPECT_EQ(physics->overlapPointAll({4.2f, 0}, found), 1u);
    EXPECT_EQ(found.at(0)->name(), "sensor");
    EXPECT_EQ(physics->raycastAll({0, 0}, {0, 0}, 100, buffer), 0u);  // no direction, no ray
    EXPECT_TRUE(buffer.empty());
}

TEST_F(Physics, AMirroredCharacterTakesItsColliderAlong) {
    GameObject& hero = body("hero", {0, 0}, {1, 2});
    auto* hand = hero.addComponent<BoxCollider>();
    hand->size = {0.5f, 0.5f};
    hand->isTrigger = true;
    // At x from 0.75 to 1.25 the hand lies outside the hero's own box, which ends at 0.5, so a
    // point at x = 1 can only find the hand.
    hand->setOffset({1, 0});
    frames(1);
    EXPECT_NEAR(hand->bounds().center().x, 1.0f, 1e-4f);
    EXPECT_TRUE(physics->overlapPoint({1, 0}, kAllLayers, true));

    // A negative scale turns the offset over, so the hand moves from x = 1 to x = -1 and the old
    // place is empty.
    hero.transform().setLocalScale({-1, 1, 1});
    frames(1);
    EXPECT_NEAR(hand->bounds().center().x, -1.0f, 1e-4f);
    EXPECT_EQ(physics->overlapPoint({1, 0}), nullptr);
    EXPECT_EQ(physics->overlapPoint({-1, 0}), hand);

    // Scale grows the shapes; run-time size edits are seen too.
    hero.transform().setLocalScale({-2, 2, 1});
    // The size is written directly, without a setter. Together with the scale it gives a width of
    // 1 * 2 = 2 and a centre at 1 * -2 = -2; the width stays positive although the x scale is
    // negative.
    hand->size = {1, 1};
    frames(1);
    EXPECT_NEAR(hand->bounds().size().x, 2.0f, 1e-3f);
    EXPECT_NEAR(hand->bounds().center().x, -2.0f, 1e-3f);
    EXPECT_EQ(hand->attachedRigidbody(), hero.getComponent<Rigidbody>());
}

TEST_F(Physics, TurningRoundInsideATriggerNeitherLeavesNorEntersIt) {
    GameObject& hero = body("hero", {0, 0}, {1, 2});
    // The area covers x from -1.3 to 1.7. The hand overlaps it both at 1.2 and, after the turn, at
    // -1.2, where it reaches from -1.45 to -0.95.
    box("area", {0.2f, 0}, {3, 3}, true);
    auto* hand = hero.addComponent<BoxCollider>();
    hand->size = {0.5f, 0.5f};
    hand->setOffset({1.2f, 0});
    hand->isTrigger = true;
    box("post", {1.2f, 0}, {0.2f, 0.2f}, true);
    frames(2);
    // Enters are reported for each collider, and both sit on the same object, so the name "hero"
    // appears twice.
    ASSERT_EQ(ContactProbe::count("area.triggerEnter:hero"), 2);  // the body and the hand
    ASSERT_EQ(ContactProbe::count("post.triggerEnter:hero"), 1);
    int stays = ContactProbe::count("area.triggerStay:hero");

    hero.transform().setLocalScale({-1, 1, 1});  // the hand swings over to x = -1.2, off the post
    frames(2);
    EXPECT_EQ(ContactProbe::count("area.triggerExit:hero"), 0) << "the body still stands in the area";
    EXPECT_EQ(ContactProbe::count("area.triggerEnter:hero"), 2);
    // Two colliders over two steps make four stays, so neither may miss a step because of the
    // turn.
    EXPECT_EQ(ContactProbe::count("area.triggerStay:hero"), stays + 4) << "both stay through the turn";
    EXPECT_EQ(ContactProbe::count("post.triggerExit:hero"), 1) << "a pair the turn parts does leave";
}

TEST_F(Physics, BadShapesAreLoggedAndMakeNothing) {
    LogCapture log;
    // Zero width leaves this box without area, and the three points of "line" lie on one straight
    // line. Both end without fixtures and with a message that names the object.
    GameObject& flat = box("flat", {0, 0}, {0, 1});
    GameObject& line = w.world.createObject("line");
    line.addComponent<PolygonCollider>()->setPoints({{0, 0}, {1, 1}, {2, 2}});
    frames(1);
    EXPECT_TRUE(flat.getComponent<Collider>()->fixtures().empty());
    EXPECT_TRUE(line.getComponent<Collider>()->fixtures().empty());
    EXPECT_TRUE(log.contains("'flat' has no area"));
    EXPECT_TRUE(log.contains("'line' has no area"));

    // An edge is a solid line that a falling body lands on.
    GameObject& floor = w.world.createObject("floor");
    // The line dips to y = -0.5 at x = 0, right under the ball. With a radius of 0.5 the ball's
    // centre comes to rest near 0.
    floor.addComponent<EdgeCollider>()->setPoints({{-5, 0}, {0, -0.5f}, {5, 0}});
    GameObject& ball = w.world.createObject("ball");
    ball.transform().setPosition({0, 2, 0});
    ball.addComponent<CircleCollider>()->radius = 0.5f;
    ball.addComponent<Rigidbody>();
    frames(100);
    EXPECT_NEAR(ball.transform().position().y, 0.0f, 0.05f);
}

TEST_F(Physics, FieldEditsOfEveryShapeAreSeenAtTheNextStep) {
    // Long outlines hold more values than a collider keeps inline: edits to the last ones count too.
    struct Case {
        const char* name;
        std::function<Collider*(GameObject&)> make;
        std::function<void(Collider&)> edit;
        glm::vec2 size;  // of the world box after the edit
        float centreX;
    };
    const Case cases[] = {
        {"box", [](GameObject& o) -> Collider* { return o.addComponent<BoxCollider>(); },
         [](Collider& c) { static_cast<BoxCollider&>(c).size = {3, 1}; }, {3, 1}, 0},
        {"circle", [](GameObject& o) -> Collider* { return o.addComponent<CircleCollider>(); },
         [](Collider& c) { static_cast<CircleCollider&>(c).radius = 1.5f; }, {3, 3}, 0},
        {"polygon's last point", [](GameObject& o) -> Collider* { return o.addComponent<PolygonCollider>(); },
         [](Collider& c) { static_cast<PolygonCollider&>(c).points.back() = {-2.5f, 1.5f}; }, {3, 2}, -1},
        {"edge's last value", [](GameObject& o) -> Collider* { return o.addComponent<EdgeCollider>(); },
         [](Collider& c) { static_cast<EdgeCollider&>(c).points.back().y = 2; }, {1, 2}, 0},
        {"base values", [](GameObject& o) -> Collider* { return o.addComponent<BoxCollider>(); },
         [](Collider& c) { c.offset = {4, 0}; }, {1, 1}, 4},
    };
    for (const Case& k : cases) {
        SCOPED_TRACE(k.name);
        GameObject& o = w.world.createObject(k.name);
        Collider* c = k.make(o);
        // Builds the fixtures from the starting values first, so that the later edit has to be
        // noticed as a change.
        frames(1);
        ASSERT_FALSE(c->fixtures().empty());
        // The fields are written without a setter, so the step has to find the difference by
        // itself.
        k.edit(*c);
        frames(1);
        EXPECT_NEAR(c->bounds().size().x, k.size.x, 0.05f);
        EXPECT_NEAR(c->bounds().size().y, k.size.y, 0.05f);
        EXPECT_NEAR(c->bounds().center().x, k.centreX, 1e-3f);
        w.world.destroy(&o);
    }
}

TEST_F(Physics, AReceiverAddedDuringAContactGetsItsStays) {
    body("player", {0, 0}, {1, 1});
    GameObject& area = w.world.createObject("area");
    auto* sensor = area.addComponent<BoxCollider>();
    sensor->size = {3, 3};
    sensor->isTrigger = true;
    frames(3);
    // The contact begins while no probe is there to write about it.
    EXPECT_EQ(ContactProbe::count("area.triggerStay:player"), 0);
    area.addComponent<ContactProbe>();
    frames(2);
    // The contact is already running when the probe arrives, so receivers cannot be fixed at the
    // enter: two steps must give the new one two stays.
    EXPECT_EQ(ContactProbe::count("area.triggerStay:player"), 2);
}

}  // namespace
}  // namespace hm::test
