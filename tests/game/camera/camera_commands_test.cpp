/*
 * Runs story script lines headless and checks what they did to cameras, rooms and players. For
 * most tests play() builds the stage in the setup hook, runs the script and calls the test's check
 * from the beforeFrame hook after a set number of frames. The stage pointers lead into the world
 * of that run, so they are read inside the hooks, and only the collected errors are handed back.
 * Two tests drive the runner themselves, one to learn the frame at which a talk line appears, the
 * other to build a different world.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <functional>
#include <memory>

#include "engine/render/camera.h"
#include "engine/render/render_system.h"
#include "engine/render/sprite_renderer.h"
#include "game/camera/camera_agent.h"
#include "game/camera/view_manager.h"
#include "game/level/rooms/small_scene.h"
#include "game/player/player_control.h"
#include "game/player/simple_player.h"
#include "game/story/headless_story.h"

namespace game {
namespace {

using ViewType = ViewManager::ViewCameraType;

// What a script's lines did, seen from the objects of a small stage: two player cameras and a third one
// under a view manager, the story camera, a lamp, and the simple player in the ward beside the hall.
struct Stage {
    ViewManager* views = nullptr;
    hm::render::Camera* attic = nullptr;
    CameraAgent* agent = nullptr;
    Player* player = nullptr;
    hm::GameObject* lamp = nullptr;
    SmallScene* ward = nullptr;
    SmallScene* hall = nullptr;
};

// Builds a room at the given x with a background picture and a child object for the characters in
// it. Both are children of the room object, and the player tests rely on that second child as the
// parent of whoever is in the room.
SmallScene* makeRoom(hm::World& world, const std::string& name, float x) {
    hm::GameObject& o = world.createObject(name);
    o.transform().setPosition({x, 0, 0});
    auto* picture = world.createObject("picture", &o).addComponent<hm::render::SpriteRenderer>();
    auto sprite = std::make_shared<hm::render::Sprite>();
    sprite->rect = {0, 0, 320, 180};
    // Half of 320 and half of 180, so the pivot is the middle of the picture.
    sprite->pivot = {160, 90};
    picture->sprite = sprite;
    auto* room = o.addComponent<SmallScene>();
    room->background = picture;
    room->unitz = &world.createObject("units", &o);
    return room;
}

void build(hm::World& world, Stage& s) {
    hm::render::installNull(world, {1280, 720});
    auto camera = [&](const char* name) {
        return world.createObject(name).addComponent<hm::render::Camera>();
    };
    hm::render::Camera* up = camera("camera-up");
    hm::render::Camera* down = camera("camera-down");
    s.attic = camera("attic-camera");
    s.views = world.createObject("views").addComponent<ViewManager>();
    s.views->up = up;
    s.views->down = down;
    hm::GameObject& storyCamera = world.createObject("story-camera");
    storyCamera.transform().setPosition({0, 0, -10});
    s.agent = storyCamera.addComponent<CameraAgent>();
    s.lamp = &world.createObject("Lamp");
    // Several expectations rest on this point. From the camera's start at x = 0, edge mode stops
    // at 6 - 3 = 3, and the straight distance is the root of 6² + 1² = 37, about 6.08.
    s.lamp->transform().setPosition({6, 1, 0});
    s.ward = makeRoom(world, "ward", 0);
    s.hall = makeRoom(world, "hall", 30);
    // The ward has to exist by now, since its units object is the figure's parent. Starting there
    // makes the later move to the hall a real change.
    hm::GameObject& figure = world.createObject("Player", s.ward->unitz.get());
    s.player = figure.addComponent<Player>();
    // Differs from the speeds the scripts set (3, 9 and 12), so a check can tell a speed taken
    // from the player from one set by a command.
    s.player->speed = 1.75f;
}

struct ScriptRun {
    std::vector<std::string> errors;
};

// Plays `script` on the stage; `check` sees the stage `frames` frames after the script's commands ran.
ScriptRun play(const std::string& script, const std::function<void(Stage&)>& check, int frames = 1,
               std::vector<std::pair<std::string, float>> floats = {}) {
    // The hooks below capture this and `checked` by reference, so both have to live until the run
    // returns.
    Stage stage;
    HeadlessStoryOptions options;
    // The closing talk line holds the runner open (nobody confirms it) while the frames pass.
    options.text = script + "\n（完）";
    options.confirm = false;
    // The check waits for the hook call numbered frames + 1, which is 2 by default, so the run
    // must be allowed that many frames.
    options.maxFrames = frames + 1;
    options.floats = std::move(floats);
    options.setup = [&](hm::World& world, AVGSystem&) { build(world, stage); };
    bool checked = false;
    options.beforeFrame = [&](hm::World&, AVGSystem&, int frame) {
        if (frame != frames + 1) return;
        check(stage);
        checked = true;
    };
    HeadlessStoryResult result = runStoryHeadless(options);
    // A run that ended too early would skip the check and its expectations without a failure; this
    // catches it.
    EXPECT_TRUE(checked);
    return {result.errors()};
}

// Matches part of a line, so a test depends only on the piece of an error message that matters to
// it.
bool anyContains(const std::vector<std::string>& lines, const std::string& fragment) {
    for (const std::string& line : lines) {
        if (line.find(fragment) != std::string::npos) return true;
    }
    return false;
}

TEST(CameraCommands, SwitchTheViews) {
    play("［分割螢幕", [](Stage& s) {
        EXPECT_EQ(s.views->Type(), ViewType::split);
        EXPECT_TRUE(s.views->up->enabled());
        EXPECT_TRUE(s.views->down->enabled());
    });
    play("［重給定攝影機［attic-camera", [](Stage& s) {
        EXPECT_EQ(s.views->Type(), ViewType::third);
        EXPECT_EQ(s.views->thirdUsing.get(), s.attic);
        EXPECT_FALSE(s.views->up->enabled());
        EXPECT_FALSE(s.views->down->enabled());
    });
    // The third camera is brought in first so that there is something to put away: going to a
    // player view must also disable it and clear thirdUsing.
    play("［重給定攝影機［attic-camera\n［鏡頭玩家下", [](Stage& s) {
        EXPECT_EQ(s.views->Type(), ViewType::down);
        EXPECT_FALSE(s.attic->enabled());
        EXPECT_EQ(s.views->thirdUsing.get(), nullptr);
        EXPECT_TRUE(s.views->down->enabled());
        EXPECT_FALSE(s.views->up->enabled());
    });
    play("［鏡頭玩家上", [](Stage& s) {
        EXPECT_EQ(s.views->Type(), ViewType::up);
        EXPECT_TRUE(s.views->up->enabled());
    });
    // Splitting first gives a known view, so that the failed lookup can be seen to leave it alone
    // and only report an error.
    ScriptRun missing = play("［分割螢幕\n［重給定攝影機［no-such-camera", [](Stage& s) {
        EXPECT_EQ(s.views->Type(), ViewType::split) << "nothing changes";
    });
    EXPECT_TRUE(anyContains(missing.errors, "找不到攝影機:no-such-camera"));
}

TEST(CameraCommands, SteerTheStoryCamera) {
    // Each script first lets the stage start (the story camera's start jumps onto a target it already
    // has), as a level does before its stories.
    const std::string settle = "［等待［攝影機移動\n";
    // Straight at the lamp at its own speed, on x only.
    play(
        settle +
            "［設定攝影機追隨對象［Lamp\n［設定攝影機追隨模式［中心\n［關閉攝影機Y追隨\n"
            "［設定攝影機速度並去除對玩家速度綁定［3",
        [](Stage& s) {
            EXPECT_EQ(s.agent->target.get(), s.lamp);
            EXPECT_EQ(s.agent->mode, CameraAgent::Mode::middle);
            EXPECT_FALSE(s.agent->setSpeedByPlayer());
            EXPECT_EQ(s.agent->speed, 3);
            EXPECT_FALSE(s.agent->moveY);
            // 60 frames make one second. The tolerance of 0.06 allows for about one frame's move,
            // 3 / 60 = 0.05.
            EXPECT_NEAR(s.agent->transform().position().x, 3, 0.06f) << "a second at 3 units/s";
            EXPECT_EQ(s.agent->transform().position().y, 0);
            // About 3 units are still to go at this point, so the camera must not report rest yet.
            EXPECT_TRUE(s.agent->moving());
        },
        60);
    // The speed may come from the float table; the edge mode stops short of the lamp.
    play(settle +
             "［設定攝影機追隨對象［Lamp\n［設定攝影機速度並去除對玩家速度綁定［camera-"
             "speed\n［設定攝影機追隨模式［邊緣",
         [](Stage& s) {
             EXPECT_EQ(s.agent->speed, 12);
             EXPECT_EQ(s.agent->mode, CameraAgent::Mode::edge);
             // At 12 units a second the 3 units take a quarter of a second, so the camera has long
             // come to rest within the 60 frames.
             EXPECT_EQ(s.agent->transform().position().x, 3) << "3 short of the lamp";
             EXPECT_FALSE(s.agent->moving());
         },
         60, {{"camera-speed", 12}});
    // Back to the player's pace and the player as target; then no target at all.
    play(
        "［設定攝影機追隨對象［Lamp\n［設定攝影機速度並去除對玩家速度綁定［9\n［設定攝影機目標為玩家\n"
        "［關閉攝影機X追隨\n［開啟攝影機X追隨\n［關閉攝影機Y追隨\n［開啟攝影機Y追隨",
        [](Stage& s) {
            // The script set the lamp and a speed of 9 first, so the player as target and the pace
            // of 1.75 both show that the later command replaced them.
            EXPECT_EQ(s.agent->target.get(), &s.player->gameObject());
            EXPECT_TRUE(s.agent->setSpeedByPlayer());
            EXPECT_EQ(s.agent->speed, 1.75f);
            EXPECT_TRUE(s.agent->moveX);
            EXPECT_TRUE(s.agent->moveY);
            // The link runs both ways: the agent targets the player, and the player holds the
            // agent.
            EXPECT_EQ(s.player->cameraAgent.get(), s.agent);
        });
    play(
        settle +
            "［設定攝影機追隨對象［Lamp\n［設定攝影機速度並去除對玩家速度綁定［9\n［設定攝影機為玩家速度\n［"
            "消除攝影機追隨對象",
        [](Stage& s) {
            EXPECT_EQ(s.agent->target.get(), nullptr);
            EXPECT_TRUE(s.agent->setSpeedByPlayer());
            EXPECT_EQ(s.agent->speed, 1.75f) << "taken from the player at once";
            EXPECT_EQ(s.agent->transform().position().x, 0) << "no target: it stays";
        },
        30);
    // A target that is not there and a speed that is no number change nothing.
    ScriptRun bad = play(
        "［設定攝影機追隨對象［Lamp\n［設定攝影機追隨對象［nothing-here\n"
        "［設定攝影機速度並去除對玩家速度綁定［fast",
        [](Stage& s) {
            // A failed lookup keeps the earlier target instead of clearing it, and the unreadable
            // speed below leaves the binding to the player's speed in place.
            EXPECT_EQ(s.agent->target.get(), s.lamp);
            EXPECT_TRUE(s.agent->setSpeedByPlayer());
        });
    EXPECT_TRUE(anyContains(bad.errors, "找不到攝影機目標物件"));
    // One error for the missing target and one for the speed; the valid first line adds none.
    EXPECT_EQ(bad.errors.size(), 2u);
}

TEST(CameraCommands, AStoryWaitsUntilTheStoryCameraStops) {
    Stage stage;
    HeadlessStoryOptions options;
    // 6.08 units to the lamp at 3 units a second: about two seconds.
    options.text =
        "［等待［攝影機移動\n［設定攝影機追隨對象［Lamp\n［設定攝影機追隨模式［中心\n"
        "［設定攝影機速度並去除對玩家速度綁定［3\n［等待［攝影機移動\n到了。";
    options.setup = [&](hm::World& world, AVGSystem&) { build(world, stage); };
    HeadlessStoryResult result = runStoryHeadless(options);
    ASSERT_EQ(result.talkTexts(), std::vector<std::string>{"到了。"});
    // Stays -1 if no talk event is found, which the time check at the end then rejects.
    int shown = -1;
    for (const auto& event : result.events) {
        if (event.kind == HeadlessStoryEvent::Kind::Talk) shown = event.frame;
    }
    // The root of 37 divided by 3 is about 2.03 s, or 122 frames, with three frames of slack. The
    // script's first wait comes before any target is set, so it must cost next to nothing for this
    // to hold.
    EXPECT_NEAR(shown / 60.0f, std::sqrt(37.0f) / 3, 3 / 60.0f);
}

TEST(CameraCommands, PutThePlayerInARoom) {
    // Only the first line can succeed. The lamp exists but is no room, and the last name matches
    // no object, so each gives its own error and the player stays in the hall.
    ScriptRun run =
        play("［設定玩家的小場景［hall\n［設定玩家的小場景［Lamp\n［設定玩家的小場景［nowhere", [](Stage& s) {
            EXPECT_EQ(s.player->inSmallScene.get(), s.hall);
            EXPECT_EQ(s.player->gameObject().parent(), s.hall->unitz.get());
        });
    EXPECT_TRUE(anyContains(run.errors, "小場景Lamp的元件不存在"));
    EXPECT_TRUE(anyContains(run.errors, "小場景nowhere不存在"));
}

TEST(CameraCommands, PlacingAPlayerCharacterPutsItInTheRoomThere) {
    HeadlessStoryOptions options;
    options.text = "［設定座標［小周［hall-door\n（完）";
    options.confirm = false;
    options.maxFrames = 3;
    // Filled by the setup hook and read by the frame hook, so they are declared outside both.
    SmallScene* hall = nullptr;
    PlayerControl* pc = nullptr;
    options.setup = [&](hm::World& world, AVGSystem&) {
        SmallScene* ward = makeRoom(world, "ward", 0);
        hall = makeRoom(world, "hall", 30);
        // The command is given this door, not a room; the hall has to be worked out from where the
        // player lands.
        hm::GameObject& door = world.createObject("hall-door", &hall->gameObject());
        door.transform().setPosition({31, 0, 0});
        hm::World::Construction building(world);
        pc = world.createObject("小周", ward->unitz.get()).addComponent<PlayerControl>();
    };
    bool checked = false;
    options.beforeFrame = [&](hm::World&, AVGSystem&, int frame) {
        if (frame != 2) return;
        EXPECT_EQ(pc->In(), hall);
        // Asks for any depth below the hall, so the check does not depend on which child object
        // the player is put under.
        EXPECT_TRUE(pc->gameObject().isDescendantOf(hall->gameObject()));
        EXPECT_EQ(pc->transform().position().x, 31);
        checked = true;
    };
    runStoryHeadless(options);
    EXPECT_TRUE(checked);
    // The player lists are not part of this run's world, so they are emptied here to keep this
    // player out of later tests.
    PlayerLists::clearPlayers();
}

}  // namespace
}  // namespace game
