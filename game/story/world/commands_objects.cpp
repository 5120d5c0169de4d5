// The object commands: switch every object of a name on or off, rebuild the name index, place one
// object at another, and turn or flip an object.
#include <stdexcept>

#include "engine/core/world.h"
#include "game/level/rooms/small_scene.h"
#include "game/player/player_control.h"
#include "game/story/avg_system.h"
#include "game/story/world/world_args.h"

namespace game::story::world {

namespace {

// No match is not an error: the log then reports 0 and the script goes on. The count is of objects
// found, including those already in the wanted state.
void setAllActive(AVGSystem& avg, const CommandContext& c, bool active) {
    std::string name(c.arg);
    std::erase(name, '\r');
    std::vector<hm::GameObject*> objects = GameManagerLookup::QIVFindMany(name);
    for (hm::GameObject* object : objects) object->setActive(active);
    avg.log("[" + name + "]" + (active ? "開啟了" : "關閉了") + std::to_string(objects.size()) + "個");
    avg.AddIndexAndHandleOKOrEnd();
}

void cmdOpenNow(AVGSystem& avg, const CommandContext& c) {
    setAllActive(avg, c, true);
}

void cmdCloseNow(AVGSystem& avg, const CommandContext& c) {
    setAllActive(avg, c, false);
}

void cmdRebuildNameIndex(AVGSystem& avg, const CommandContext&) {
    GameManagerLookup::createNameToSceneObject();
    avg.AddIndexAndHandleOKOrEnd();
}

// Names the axes taken over from the target; z changes only with Both.
enum class Axes { Both, X, Y };

void place(AVGSystem& avg, const CommandContext& c, Axes axes) {
    auto parts = argParts(c);
    needParts(parts, 2, "［設定座標［物件［目標");
    hm::GameObject* moved = findObject(parts[0]);
    hm::GameObject* place = findObject(parts[1]);
    // Each missing name is logged before the throw, so a line with two wrong names reports both.
    if (!moved) avg.logError(parts[0] + "不存在");
    if (!place) avg.logError(parts[1] + "不存在");
    if (!moved || !place) throw std::invalid_argument("設定座標的物件不存在");
    // Starting from the object's own position keeps the axes that are not chosen. With the object
    // at (1, 2, 3) and the target at (7, 8, 9), X gives (7, 2, 3), Y gives (1, 8, 3) and Both
    // gives (7, 8, 9).
    glm::vec3 position = moved->transform().position();
    glm::vec3 target = place->transform().position();
    if (axes != Axes::Y) position.x = target.x;
    if (axes != Axes::X) position.y = target.y;
    if (axes == Axes::Both) position.z = target.z;
    moved->transform().setPosition(position);
    // A player character placed in another room belongs to that room now.
    if (auto* pc = moved->getComponent<PlayerControl>()) {
        // The room is looked for from the target upwards; a target outside any room leaves the
        // character's room as it was.
        if (SmallScene* room = place->getComponentInParent<SmallScene>()) pc->In(room);
    }
    avg.AddIndexAndHandleOKOrEnd();
}

void cmdPlace(AVGSystem& avg, const CommandContext& c) {
    place(avg, c, Axes::Both);
}

void cmdPlaceX(AVGSystem& avg, const CommandContext& c) {
    place(avg, c, Axes::X);
}

void cmdPlaceY(AVGSystem& avg, const CommandContext& c) {
    place(avg, c, Axes::Y);
}

// The object name and the side come from the named groups go and lr of the registered pattern, not
// from the argument.
void cmdFace(AVGSystem& avg, const CommandContext& c) {
    hm::GameObject* object = findObject(c.info.go);
    if (!object) {
        avg.log("<color=red>找不到物件:" + c.info.go + "</color>");
        avg.AddIndexAndHandleOKOrEnd();
        return;
    }
    // Facing is the sign of the x scale, negative for left. Only a wrong sign is turned, so the
    // size stays and repeating the command changes nothing: 2 becomes -2 for left and then remains
    // -2.
    glm::vec3 scale = object->transform().localScale();
    if (c.info.lr == "左") {
        if (scale.x > 0) scale.x = -scale.x;
    } else if (c.info.lr == "右") {
        if (scale.x < 0) scale.x = -scale.x;
    } else {
        avg.log("<color=red>面相AVG左右設定錯誤</color>");
    }
    object->transform().setLocalScale(scale);
    avg.AddIndexAndHandleOKOrEnd();
}

// Unlike the facing command this depends on the current side, so running it twice brings the
// object back.
void cmdFlip(AVGSystem& avg, const CommandContext& c) {
    hm::GameObject* object = findObject(c.info.go);
    if (!object) {
        avg.log("翻轉左右找不到遊戲物件");
    } else {
        glm::vec3 scale = object->transform().localScale();
        scale.x = -scale.x;
        object->transform().setLocalScale(scale);
    }
    avg.AddIndexAndHandleOKOrEnd();
}

// Runs during static initialization; &= evaluates each registration even after one has returned
// false.
[[maybe_unused]] const bool registered = [] {
    bool all = true;
    all &= registerCommand("［即時開啟［", cmdOpenNow);
    all &= registerCommand("［即時關閉［", cmdCloseNow);
    all &= registerCommand("［清空並建立場景列表快取", cmdRebuildNameIndex);
    all &= registerCommand("［設定座標［", cmdPlace);
    all &= registerCommand("［設定座標X［", cmdPlaceX);
    all &= registerCommand("［設定座標Y［", cmdPlaceY);
    all &= registerCommand("［(?<go>.+)［面向(?<lr>[左右])", cmdFace);
    all &= registerCommand("［(?<go>.+)［翻轉左右", cmdFlip);
    return all;
}();

}  // namespace

}  // namespace game::story::world
