/*
 * Keeps the shared list of rooms and the graph between them. A room enters the list in awake,
 * turns its doors into edges in start, and leaves in onDestroy. The list holds handles, but an
 * edge is a plain pointer to another room's mapNode, so the rooms left behind must drop their
 * edges when a room goes.
 */
#include "game/level/rooms/small_scene.h"

#include <algorithm>

#include "engine/audio/audio_source.h"
#include "engine/core/game_object.h"
#include "engine/core/log.h"
#include "engine/core/world.h"
#include "game/audio/effects/a_sound.h"

namespace game {

HM_REGISTER(SmallScene, "SmallScene")

void SmallScene::reflect(hm::TypeBuilder<SmallScene>& t) {
    t.field("background", &SmallScene::background)
        .field("unitz", &SmallScene::unitz)
        .field("walkableOnlyBottom", &SmallScene::walkableOnlyBottom)
        .field("bgm", static_cast<hm::Handle<ASound> SmallScene::*>(&RoomMusic::bgm))
        .field("bgmName", static_cast<std::string SmallScene::*>(&RoomMusic::bgmName))
        .field("keepPreviosBGM", static_cast<bool SmallScene::*>(&RoomMusic::keepPreviosBGM));
}

// Gives null both for a door without a target and for a target that lies under no room; linkDoors
// treats the two alike.
SmallScene* targetRoomOf(const RoomDoor& door) {
    hm::GameObject* target = door.doorTarget();
    return target ? target->getComponentInParent<SmallScene>() : nullptr;
}

RoomExtent SmallScene::extent() const {
    if (const hm::render::SpriteRenderer* picture = background.get()) return spriteExtent(*picture);
    glm::vec2 at(transform().position());
    return {at, at};
}

hm::GameObject* SmallScene::Center() const {
    for (hm::GameObject* child : gameObject().children()) {
        if (child->alive() && child->name() == "background") return child;
    }
    return nullptr;
}

std::vector<RoomDoor*> SmallScene::doors() const {
    return gameObject().getComponentsInChildren<RoomDoor>(true);
}

hm::GameObject& SmallScene::unitsParent() {
    hm::GameObject* units = unitz.get();
    return units ? *units : gameObject();
}

SmallScene* SmallScene::SetNearestScene(float x, float y) {
    hm::World* world = hm::World::currentOrNull();
    SmallScene* nearest = nullptr;
    float best = 0;
    for (const auto& entry : rooms_) {
        SmallScene* room = entry.get();
        // rooms_ is shared by all worlds, so rooms of another world are passed over. With no
        // current world nothing matches and the result is null.
        if (!room || &room->world() != world) continue;
        // A room without its marker has no place to be measured from.
        hm::GameObject* center = room->Center();
        if (!center) continue;
        glm::vec2 d = glm::vec2(center->transform().position()) - glm::vec2(x, y);
        float distance = d.x * d.x + d.y * d.y;
        // Squared distances order the same as real ones. With centres at x 0 and 6 on one line, x
        // 2 gives 4 against 16 and picks the first; x 3 gives 9 for both and the earlier room
        // stays.
        if (!nearest || distance < best) nearest = room, best = distance;
    }
    return nearest;
}

void SmallScene::linkDoors() {
    mapNode.data = hm::Handle<SmallScene>(this);
    // Emptied first, so a repeated call does not double the edges.
    mapNode.neighbors.clear();
    nearScenes_.clear();
    for (RoomDoor* door : doors()) {
        SmallScene* to = targetRoomOf(*door);
        if (!to) {
            hm::log::error("[" + door->doorObject().name() + "]門沒有設定好目標");
            continue;
        }
        // The edge goes one way: the way back exists only if the other room has a door leading
        // here.
        mapNode.neighbors.push_back(&to->mapNode);
        nearScenes_.push_back(hm::Handle<SmallScene>(to));
    }
    DEBUG_NearScenes = nearScenes_;
}

void SmallScene::awake() {
    rooms_.push_back(hm::Handle<SmallScene>(this));
    // Set before start, because another room may link to this node before this room has linked its
    // own doors.
    mapNode.data = hm::Handle<SmallScene>(this);
    if (bgm) return;
    for (hm::GameObject* child : gameObject().children()) {
        ASound* player = child->name() == "bgm" ? child->getComponent<ASound>() : nullptr;
        if (!player) continue;
        // Set up now, silent: it plays only when the room asks for its music.
        bgm = hm::Handle<ASound>(player);
        player->setUp();
        if (auto* source = player->getComponent<hm::audio::AudioSource>()) source->setEnabled(false);
        break;
    }
}

void SmallScene::start() {
    linkDoors();
}

void SmallScene::onDestroy() {
    // Other rooms' nodes point at this one's: a room that goes takes its edges with it.
    for (const auto& entry : rooms_) {
        // Erases every equal pointer, so two doors into this room are both unlinked.
        if (SmallScene* room = entry.get(); room && room != this)
            std::erase(room->mapNode.neighbors, &mapNode);
    }
    hm::Handle<SmallScene> self(this);
    std::erase_if(rooms_, [&](const hm::Handle<SmallScene>& h) { return h == self || !h; });
}

}  // namespace game
