// The story commands that switch the views, steer the story camera and put the player in a room. They
// add themselves to the runner's command table when this library loads.
#include <string>

#include "engine/render/camera.h"
#include "game/camera/camera_agent.h"
#include "game/camera/view_manager.h"
#include "game/level/game_manager.h"
#include "game/level/rooms/scene_helper.h"
#include "game/level/rooms/small_scene.h"
#include "game/player/simple_player.h"
#include "game/story/avg_system.h"
#include "game/story/story_commands.h"

namespace game::story {

namespace {

using ViewType = ViewManager::ViewCameraType;

// An object name argument without the carriage return a script line may carry.
std::string nameArg(std::string_view arg) {
    // A script line ending in \r\n can leave \r on the name, and the lookup by name would then
    // search for a different text; "Cam\r" becomes "Cam".
    std::string out(arg);
    std::erase(out, '\r');
    return out;
}

// Shared body of the three view commands that need no argument. A missing manager is logged and
// the current view stays.
void switchView(AVGSystem& avg, ViewType type) {
    if (ViewManager* views = ViewManager::active()) {
        views->SwitchTo(type);
    } else {
        avg.logError("沒有ViewManager，無法切換鏡頭");
    }
    // Sits outside the branches, so a missing manager does not keep the story on this line.
    avg.AddIndexAndHandleOKOrEnd();
}

void cmdViewUp(AVGSystem& avg, const CommandContext&) {
    switchView(avg, ViewType::up);
}

void cmdViewDown(AVGSystem& avg, const CommandContext&) {
    switchView(avg, ViewType::down);
}

void cmdViewSplit(AVGSystem& avg, const CommandContext&) {
    switchView(avg, ViewType::split);
}

// Finds the camera by object name. A missing object and an object without a camera share one
// message, and the camera is checked before the manager, so at most one error is logged.
void cmdViewCustom(AVGSystem& avg, const CommandContext& c) {
    std::string name = nameArg(c.arg);
    hm::GameObject* object = GameManager::QIVFind(name);
    auto* camera = object ? object->getComponent<hm::render::Camera>() : nullptr;
    ViewManager* views = ViewManager::active();
    if (!camera) {
        avg.logError("找不到攝影機:" + name);
    } else if (!views) {
        avg.logError("沒有ViewManager，無法切換鏡頭");
    } else {
        // Lays the views out at once, so the new view does not wait for the manager's next update.
        views->SwitchToCustum(camera);
    }
    avg.AddIndexAndHandleOKOrEnd();
}

// Runs `change` on the story camera, or logs that there is none; advances either way.
template <class F>
void withAgent(AVGSystem& avg, F&& change) {
    if (CameraAgent* agent = CameraAgent::active()) {
        // Runs before withAgent returns, so the callers' lambdas may capture their locals by
        // reference.
        change(*agent);
    } else {
        avg.logError("沒有攝影機代理(CameraAgent)");
    }
    avg.AddIndexAndHandleOKOrEnd();
}

void cmdAgentTarget(AVGSystem& avg, const CommandContext& c) {
    std::string name = nameArg(c.arg);
    withAgent(avg, [&](CameraAgent& agent) {
        hm::GameObject* object = GameManager::QIVFind(name);
        if (!object) {
            avg.logError("找不到攝影機目標物件");
            // Leaves only the lambda: withAgent still advances the story, and the agent keeps its
            // old target.
            return;
        }
        agent.setTarget(object);
    });
}

void cmdAgentOwnSpeed(AVGSystem& avg, const CommandContext& c) {
    // A bad value throws before anything changes: the line is abandoned.
    float speed = AVGSystem::GetValueOrDataValue(nameArg(c.arg));
    // The speed was parsed outside the lambda, so a bad value is found even when there is no
    // agent.
    withAgent(avg, [&](CameraAgent& agent) {
        agent.setSpeedByPlayer(false);
        agent.speed = speed;
    });
}

// Counterpart of cmdAgentOwnSpeed: turns the binding back on and does not write agent.speed.
void cmdAgentPlayerSpeed(AVGSystem& avg, const CommandContext&) {
    withAgent(avg, [](CameraAgent& agent) { agent.setSpeedByPlayer(true); });
}

// Clears the target by passing null; this handler does not write the mode, the axes or the speed
// binding.
void cmdAgentNoTarget(AVGSystem& avg, const CommandContext&) {
    withAgent(avg, [](CameraAgent& agent) { agent.setTarget(nullptr); });
}

// Writes the mode alone; a target set by an earlier command is not replaced here.
void cmdAgentEdge(AVGSystem& avg, const CommandContext&) {
    withAgent(avg, [](CameraAgent& agent) { agent.mode = CameraAgent::Mode::edge; });
}

void cmdAgentMiddle(AVGSystem& avg, const CommandContext&) {
    withAgent(avg, [](CameraAgent& agent) { agent.mode = CameraAgent::Mode::middle; });
}

// Sets the target and the binding to the player's speed in one command. Both come after the player
// check, so a missing player changes neither.
void cmdAgentTargetPlayer(AVGSystem& avg, const CommandContext&) {
    withAgent(avg, [&](CameraAgent& agent) {
        Player* player = Player::active();
        if (!player) {
            avg.logError("沒玩家");
            return;
        }
        agent.setTarget(&player->gameObject());
        agent.setSpeedByPlayer(true);
    });
}

// The four axis commands write one flag each, so x can be held still while y goes on following.
void cmdAgentFollowX(AVGSystem& avg, const CommandContext&) {
    withAgent(avg, [](CameraAgent& agent) { agent.moveX = true; });
}

void cmdAgentStillX(AVGSystem& avg, const CommandContext&) {
    withAgent(avg, [](CameraAgent& agent) { agent.moveX = false; });
}

void cmdAgentFollowY(AVGSystem& avg, const CommandContext&) {
    withAgent(avg, [](CameraAgent& agent) { agent.moveY = true; });
}

void cmdAgentStillY(AVGSystem& avg, const CommandContext&) {
    withAgent(avg, [](CameraAgent& agent) { agent.moveY = false; });
}

// Looks everything up first, then reports just the first thing missing: the object, its
// SmallScene, then the player.
void cmdPlayerRoom(AVGSystem& avg, const CommandContext& c) {
    std::string name = nameArg(c.arg);
    hm::GameObject* object = GameManager::QIVFind(name);
    SmallScene* room = object ? object->getComponent<SmallScene>() : nullptr;
    Player* player = Player::active();
    if (!object) {
        avg.logError("小場景" + name + "不存在");
    } else if (!room) {
        avg.logError("小場景" + name + "的元件不存在");
    } else if (!player) {
        avg.logError("沒玩家");
    } else {
        // Reached only with room and player both set, which the dereference needs.
        SceneHelper::setPlayerScene(*player, room);
    }
    avg.AddIndexAndHandleOKOrEnd();
}

// Runs as a namespace-scope initialiser, which puts the handlers into the table without a call
// from elsewhere. A keyword that ends in an open bracket belongs to a handler that reads c.arg;
// the other handlers ignore their context.
[[maybe_unused]] const bool registered = [] {
    struct Entry {
        std::string_view keyword;
        CommandHandler handler;
    };
    const Entry commands[] = {
        {"［鏡頭玩家上", cmdViewUp},
        {"［鏡頭玩家下", cmdViewDown},
        {"［分割螢幕", cmdViewSplit},
        {"［重給定攝影機［", cmdViewCustom},
        {"［設定攝影機追隨對象［", cmdAgentTarget},
        {"［設定攝影機速度並去除對玩家速度綁定［", cmdAgentOwnSpeed},
        {"［設定攝影機為玩家速度", cmdAgentPlayerSpeed},
        {"［消除攝影機追隨對象", cmdAgentNoTarget},
        {"［設定攝影機追隨模式［邊緣", cmdAgentEdge},
        {"［設定攝影機追隨模式［中心", cmdAgentMiddle},
        {"［設定攝影機目標為玩家", cmdAgentTargetPlayer},
        {"［開啟攝影機X追隨", cmdAgentFollowX},
        {"［關閉攝影機X追隨", cmdAgentStillX},
        {"［開啟攝影機Y追隨", cmdAgentFollowY},
        {"［關閉攝影機Y追隨", cmdAgentStillY},
        {"［設定玩家的小場景［", cmdPlayerRoom},
    };
    bool all = true;
    // &= does not short-circuit, so a keyword that fails to register does not stop the ones after
    // it.
    for (const Entry& entry : commands) all &= registerCommand(entry.keyword, entry.handler);
    return all;
}();

}  // namespace

}  // namespace game::story
