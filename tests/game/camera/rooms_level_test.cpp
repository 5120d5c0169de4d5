#include <cmath>
#include <map>

#include "engine/render/camera.h"
#include "engine/render/null_device.h"
#include "engine/render/render_system.h"
#include "engine/render/screen.h"
#include "engine/ui/canvas.h"
#include "engine/ui/graphics.h"
#include "engine/ui/ui_system.h"
#include "game/camera/camera_move.h"
#include "game/camera/view_manager.h"
#include "game/interactables/doors/survey_object_door2.h"
#include "game/level/rooms/small_scene.h"
#include "tests/game/player/level_fixture.h"

namespace game::test {
namespace {

// The rooms levels with the recording renderer and the interface, so views and displays can be checked.
class RoomsLevel : public LevelWorld {
  protected:
    void SetUp() override {
        LevelWorld::SetUp();
        render = &hm::render::installNull(w.world, {1280, 720});
        hm::ui::install(w.world);
    }
    void start(const std::string& scene) {
        load(scene);
        ASSERT_GE(stepUntil([&] { return player() && player()->Controllable; }, 200), 0)
            << "the opening gave control";
    }
    hm::render::NullDevice& device() { return static_cast<hm::render::NullDevice&>(render->device()); }
    void screen(int width, int height) {
        render->setScreenSize({width, height});
        step();
    }
    static std::string roomOf(const PlayerControl& pc) {
        return pc.In() ? pc.In()->gameObject().name() : "none";
    }
    hm::render::Camera& camera(const std::string& name) {
        hm::GameObject* o = w.world.find(name);
        EXPECT_TRUE(o) << name;
        return *o->getComponent<hm::render::Camera>();
    }
    // Walks the character to x with its own keys, stops, and uses the door there with its Survey key.
    void walkThroughDoorAt(PlayerControl& pc, float x) {
        const PlayerControlInput& keys = pc.aPlayerControlInput;
        const std::string towards(keys.keyName(pc.transform().position().x < x ? InputAction::RightMove : InputAction::LeftMove));
        hold(towards);
        int frames = stepUntil([&] { return std::abs(pc.transform().position().x - x) < 0.3f; }, 600);
        release(towards);
        ASSERT_GE(frames, 0) << "reached the door at " << x;
        step(20);  // come to a stop inside the door's area
        tap(std::string(keys.keyName(InputAction::Survey)));
    }
    hm::render::RenderSystem* render = nullptr;
};

// Where the door into `to` stands in the character's room.
float doorTowards(const PlayerControl& pc, const std::string& to) {
    for (RoomDoor* door : pc.In()->doors()) {
        if (door->doorObject().name() == "door-to-" + to) return door->doorObject().transform().position().x;
    }
    ADD_FAILURE() << "no door to " << to << " in " << pc.In()->gameObject().name();
    return 0;
}

TEST_F(RoomsLevel, WalkingThroughTheRoomDoorsChangesRoomAndTakesTheCameraAlong) {
    hm::test::LogCapture log;
    start("rooms-level");
    PlayerControl& pc = *player();
    hm::render::Camera& view = camera("CameraDown");
    EXPECT_EQ(roomOf(pc), "east-wing-corridor");
    EXPECT_FALSE(camera("CameraUp").enabled()) << "one player: the lower view alone";
    // The second player's camera finds no second player: it says so and rests.
    EXPECT_TRUE(log.contains("攝影機不設定:CameraUp"));
    EXPECT_FALSE(camera("CameraUp").gameObject().getComponent<CameraMove>()->enabled());

    // The room graph as the doors make it: both ways, and one dead end.
    std::map<std::string, size_t> links;
    for (const auto& room : SmallScene::all()) links[room->gameObject().name()] = room->NearScenes().size();
    EXPECT_EQ(links, (std::map<std::string, size_t>{{"back-corridor", 3},
                                                    {"boiler-room", 2},
                                                    {"east-wing-corridor", 3},
                                                    {"kitchens", 2},
                                                    {"linen-store", 1},
                                                    {"nurses-station", 2},
                                                    {"office", 1},
                                                    {"vent", 0}}));

    const char* route[] = {"nurses-station", "linen-store", "nurses-station", "east-wing-corridor",
                           "back-corridor",  "kitchens",    "boiler-room",    "east-wing-corridor"};
    for (const char* next : route) {
        SCOPED_TRACE(std::string("into ") + next);
        std::string from = roomOf(pc);
        float doorX = doorTowards(pc, next);
        walkThroughDoorAt(pc, doorX);
        ASSERT_EQ(roomOf(pc), next);
        SmallScene& room = *pc.In();
        // The character is the room's now, under its units, standing where the door set it down.
        EXPECT_EQ(pc.gameObject().parent(), room.unitz.get());
        hm::GameObject* arrival = w.world.find("arrive-" + std::string(next) + "-from-" + from);
        ASSERT_TRUE(arrival);
        EXPECT_NEAR(pc.transform().position().x, arrival->transform().position().x, 0.05f);
        EXPECT_NEAR(pc.transform().position().y, arrival->transform().position().y, 0.05f);
        // The camera went through with it, at rest on the character.
        CameraMove& follow = *view.gameObject().getComponent<CameraMove>();
        EXPECT_EQ(follow.aState(), CameraMove::State::Eqaul);
        EXPECT_NEAR(view.transform().position().x, pc.transform().position().x, 0.05f);
        EXPECT_NEAR(view.transform().position().y, pc.Center().y, 0.05f);
        EXPECT_GT(room.extent().max.x, view.transform().position().x);
    }
}

TEST_F(RoomsLevel, TheFollowingCameraCatchesUpAfterASuddenMove) {
    start("rooms-level");
    PlayerControl& pc = *player();
    hm::render::Camera& view = camera("CameraDown");
    step(30);
    glm::vec3 before = view.transform().position();
    ASSERT_NEAR(before.x, pc.transform().position().x, 1e-4f);
    // The character is thrown 3 units to the right along the corridor.
    glm::vec3 at = pc.transform().position();
    float target = at.x + 3;
    pc.transform().setPosition({target, at.y, at.z});
    std::vector<float> xs;
    for (int frame = 0; frame < 240; ++frame) {
        step();
        xs.push_back(view.transform().position().x);
        EXPECT_NEAR(view.transform().position().y, pc.Center().y, 1e-4f) << "height follows at once";
    }
    EXPECT_EQ(xs[0], before.x) << "the frame of the move only starts the catch-up";
    float fastest = 0;
    for (size_t i = 1; i < xs.size(); ++i) fastest = std::max(fastest, (xs[i] - xs[i - 1]) * 60);
    EXPECT_LE(fastest, 3.0f + 1e-3f);
    EXPECT_GT(fastest, 2.0f);
    // 3 units at 1 unit/s² up to 3 units/s: about 2.45 s; then it rests exactly on the character.
    auto rest = std::find(xs.begin(), xs.end(), target);
    ASSERT_NE(rest, xs.end());
    EXPECT_NEAR((rest - xs.begin()) / 60.0f, 2.45f, 0.1f);
    CameraMove& follow = *view.gameObject().getComponent<CameraMove>();
    EXPECT_EQ(follow.MoveX(), 0);
    EXPECT_EQ(view.transform().position().x, target);
}

TEST_F(RoomsLevel, TheFollowingCameraTurnsTowardsTheCharacterWhileItLags) {
    start("rooms-level");
    PlayerControl& pc = *player();
    hm::render::Camera& view = camera("CameraDown");
    EXPECT_FALSE(view.orthographic);
    glm::vec3 at = pc.transform().position();
    pc.transform().setPosition({at.x + 3, at.y, at.z});
    step(30);
    glm::vec3 forward = view.transform().forward();
    EXPECT_GT(forward.x, 0.01f) << "turned right, towards the character ahead of it";
    EXPECT_NEAR(forward.y, 0, 1e-6f) << "only about the vertical axis";
    step(300);
    EXPECT_NEAR(view.transform().forward().x, 0, 1e-6f);
}

TEST_F(RoomsLevel, AStoryModeCameraStandsStillAndACarModeCameraIsGlued) {
    start("rooms-level");
    PlayerControl& pc = *player();
    hm::render::Camera& view = camera("CameraDown");
    CameraMove& follow = *view.gameObject().getComponent<CameraMove>();
    glm::vec3 still = view.transform().position();
    follow.AVGMode = true;
    glm::vec3 at = pc.transform().position();
    pc.transform().setPosition({at.x + 2, at.y, at.z});
    step(60);
    EXPECT_EQ(view.transform().position(), still);
    follow.AVGMode = false;
    follow.CarMode = true;
    follow.FollowOffset = {0.5f, 0.25f, -40};
    step();
    glm::vec3 glued = view.transform().position();
    EXPECT_FLOAT_EQ(glued.x, pc.transform().position().x + 0.5f);
    EXPECT_FLOAT_EQ(glued.y, pc.Center().y + 0.25f);
    EXPECT_FLOAT_EQ(glued.z, -50);
}

TEST_F(RoomsLevel, TwoPlayersGetTheScreenHalvesAndEachDisplayStaysInItsHalf) {
    start("rooms-level-two");
    PlayerControl& first = *player();
    PlayerControl& second = *PlayerControl::at(1);
    hm::render::Camera& lower = camera("CameraDown");
    hm::render::Camera& upper = camera("CameraUp");
    ViewManager& views = *ViewManager::active();
    EXPECT_EQ(views.Type(), ViewManager::ViewCameraType::split);
    // 16:9: the halves fill the screen (the band formula leaves a hundredth of a pixel).
    for (auto [camera, y] : {std::pair{&lower, 0.0f}, std::pair{&upper, 0.5f}}) {
        EXPECT_EQ(camera->viewportRect.x, 0);
        EXPECT_EQ(camera->viewportRect.z, 1);
        EXPECT_NEAR(camera->viewportRect.y, y, 1e-4f);
        EXPECT_NEAR(camera->viewportRect.w, 0.5f, 1e-4f);
    }
    EXPECT_EQ(lower.gameObject().getComponent<CameraMove>()->playerControl.get(), &first);
    EXPECT_EQ(upper.gameObject().getComponent<CameraMove>()->playerControl.get(), &second);

    // The second player goes to the nurses' station with the arrows and return; the first stays.
    walkThroughDoorAt(second, doorTowards(second, "nurses-station"));
    EXPECT_EQ(roomOf(second), "nurses-station");
    EXPECT_EQ(roomOf(first), "east-wing-corridor");
    EXPECT_NEAR(upper.transform().position().x, second.transform().position().x, 0.05f);
    EXPECT_NEAR(upper.transform().position().y, second.Center().y, 0.05f);
    EXPECT_NEAR(lower.transform().position().y, first.Center().y, 0.05f);

    // Each display is drawn in its own view's pass and nowhere else; the door hint too, once the pause
    // after the last examination is over.
    hm::GameObject* secondHint = second.EBox.get();
    ASSERT_TRUE(secondHint);
    ASSERT_GE(stepUntil([&] { return secondHint->activeSelf(); }, 30), 0) << "standing in the return door's reach";
    const hm::ui::UIImage* secondHintBox = secondHint->getComponent<hm::ui::UIImage>();
    const hm::ui::UIImage* firstBar = w.world.find("HUD-林安/HP-Bar")->getComponent<hm::ui::UIImage>();
    auto drawnIn = [&](const char* pass, const void* owner) {
        const auto* p = device().pass(pass);
        return p && std::count(p->owners.begin(), p->owners.end(), owner) > 0;
    };
    EXPECT_TRUE(drawnIn("CameraUp overlay", secondHintBox));
    EXPECT_FALSE(drawnIn("CameraDown overlay", secondHintBox));
    EXPECT_TRUE(drawnIn("CameraDown overlay", firstBar));
    EXPECT_FALSE(drawnIn("CameraUp overlay", firstBar));
    EXPECT_EQ(device().pass("CameraUp overlay")->viewport, glm::ivec4(0, 360, 1280, 360));
    // The hint sits over its player inside the upper half, not where the same point would fall on the
    // whole screen.
    glm::vec4 box = w.world.system<hm::ui::UISystem>()->screenRect(*secondHint);
    glm::vec3 head = upper.worldToScreenPoint(second.transform().position() + glm::vec3(0, 1.8f, 0));
    EXPECT_NEAR(box.x + box.z / 2, head.x, 2);
    EXPECT_NEAR(box.y, head.y, 2);
    EXPECT_GT(box.y, 360);

    // A 4:3 screen leaves bands below and above; a 21:9 one pillarboxes both halves.
    screen(1024, 768);
    EXPECT_NEAR(lower.viewportRect.y, 0.12633f, 1e-4f);
    EXPECT_NEAR(upper.viewportRect.w, 0.5f - 0.12633f, 1e-4f);
    EXPECT_FLOAT_EQ(lower.fieldOfView, 8) << "split views keep the original field of view";
    screen(2520, 1080);
    EXPECT_EQ(lower.viewportRect.y, 0) << "no band on a wide screen";
    EXPECT_NEAR(lower.viewportRect.z, 0.7619f, 1e-4f);
    EXPECT_NEAR(upper.viewportRect.x, 0.11905f, 1e-4f);
}

}  // namespace
}  // namespace game::test
