/*
 * Handles a survey of a room door for two kinds of character. A locked door only tries to unlock
 * and ends there, so passing through takes another survey; an open one moves the character,
 * updates its room and then its camera. Both kinds share tryUnlock and carryThrough and differ in
 * where their items are kept and how their camera follows. The unlocked state outlives the door
 * object in DataCenter's bool table, from which start restores it.
 */
#include "game/interactables/doors/survey_object_door2.h"

#include <algorithm>

#include "engine/core/game_object.h"
#include "engine/core/log.h"
#include "engine/core/messages.h"
#include "game/camera/camera_agent.h"
#include "game/camera/camera_move.h"
#include "game/interactables/survey_object.h"
#include "game/level/rooms/scene_helper.h"
#include "game/level/rooms/small_scene.h"
#include "game/persistence/data_center.h"
#include "game/player/character_ui.h"
#include "game/player/player_control.h"
#include "game/player/simple_player.h"

namespace game {

HM_REGISTER(SurveyObject_Door2, "SurveyObject_Door2")

void SurveyObject_Door2::reflect(hm::TypeBuilder<SurveyObject_Door2>& t) {
    t.field("InfoColor", &SurveyObject_Door2::InfoColor)
        .field("Locked", &SurveyObject_Door2::Locked)
        .field("NeedItem", &SurveyObject_Door2::NeedItem)
        .field("NeedItemName", &SurveyObject_Door2::NeedItemName)
        .field("SyncLocked", &SurveyObject_Door2::SyncLocked)
        .field("Target", &SurveyObject_Door2::Target)
        .field("whenEnterSoundName", &SurveyObject_Door2::whenEnterSoundName)
        .field("whenLockSoundName", &SurveyObject_Door2::whenLockSoundName)
        .field("whenDelockedSoundName", &SurveyObject_Door2::whenDelockedSoundName);
    t.method("OnSurvey",
             static_cast<void (SurveyObject_Door2::*)(hm::Behaviour*)>(&SurveyObject_Door2::OnSurvey))
        .method("Unlock", &SurveyObject_Door2::Unlock);
}

namespace {
bool holds(const std::vector<std::string>& items, const std::string& item) {
    return std::find(items.begin(), items.end(), item) != items.end();
}
}  // namespace

SmallScene* SurveyObject_Door2::TargetSmallScene() const {
    return targetRoomOf(*this);
}

// Answers only whether the item requirement is met, without looking at Locked or using up the
// item.
bool SurveyObject_Door2::CanUnlocked(const Player& player) const {
    return !NeedItem || holds(player.hasItemz, NeedItemName);
}

bool SurveyObject_Door2::CanUnlocked(const PlayerControl& pc) const {
    return !NeedItem || holds(const_cast<PlayerControl&>(pc).Items(), NeedItemName);
}

void SurveyObject_Door2::awake() {
    // The survey object beside it must know it is a door before any character's first frame.
    if (SurveyObject* so = surveyObjectOf(*this)) {
        so->type_ = SurveyObject::Type::door;
        so->ShowEBoxText = "ENTER";
        so->setDoorPart(this);
    }
}

// The sound names must be copied before make is called.
void SurveyObject_Door2::start() {
    whenEnterSound.name = whenEnterSoundName;
    whenLockSound.name = whenLockSoundName;
    whenDelockedSound.name = whenDelockedSoundName;
    whenEnterSound.make(gameObject());
    whenLockSound.make(gameObject());
    whenDelockedSound.make(gameObject());
    if (!Target) hm::log::warning("警告[" + gameObject().name() + "]門未設定目標!");
    // Only a stored true opens the door; a missing or false entry leaves Locked as it was set.
    if (const bool* unlocked = DataCenter::GlobalDataBoolTable.find(unlockedKey()); unlocked && *unlocked) Locked = false;
}

// The table key is built from the object's name, so doors that share a name also share their
// remembered state.
void SurveyObject_Door2::unlockSelf() {
    Locked = false;
    DataCenter::setOrAddValueForBoolTable(unlockedKey(), true);
}

// Opens the door without asking for an item; tryUnlock does that check first. Only this door plays
// the unlock sound, not the twin.
void SurveyObject_Door2::Unlock() {
    unlockSelf();
    whenDelockedSound.play();
    // The twin is the other face of the same door: it opens, and does not come back to this one.
    if (SurveyObject_Door2* twin = SyncLocked.get(); twin && twin != this) twin->unlockSelf();
}

bool SurveyObject_Door2::tryUnlock(std::vector<std::string>& items) {
    if (NeedItem && !holds(items, NeedItemName)) {
        whenLockSound.play();
        return false;
    }
    // One matching entry is removed: a character holding the item twice keeps one. The check above
    // guarantees that find succeeds, which erase needs.
    if (NeedItem) items.erase(std::find(items.begin(), items.end(), NeedItemName));
    Unlock();
    return true;
}

// Picks the overload by the character's real type; null or any other behaviour is ignored.
void SurveyObject_Door2::OnSurvey(hm::Behaviour* character) {
    if (auto* pc = dynamic_cast<PlayerControl*>(character)) {
        OnSurvey(*pc);
    } else if (auto* player = dynamic_cast<Player*>(character)) {
        OnSurvey(*player);
    }
}

// Returns null both when Target is missing, with nothing moved, and when Target lies in no room,
// with the character already moved. Callers must therefore test the result before using the room.
SmallScene* SurveyObject_Door2::carryThrough(hm::GameObject& character, RoomMember& member) {
    hm::GameObject* target = Target.get();
    if (!target) {
        hm::log::warning("警告[" + gameObject().name() + "]門未設定目標!");
        return nullptr;
    }
    character.transform().setPosition(target->transform().position());
    SmallScene* room = TargetSmallScene();
    // The member is given its new room before the room is told of the entry, so receivers of the
    // message find it up to date. A null room is passed on as well.
    SceneHelper::setPlayerScene(member, room);
    if (room) hm::broadcastMessage(room->gameObject(), "playerEnterSmallScene", std::any(room), false);
    whenEnterSound.play();
    return room;
}

void SurveyObject_Door2::OnSurvey(Player& player) {
    if (Locked) {
        tryUnlock(player.hasItemz);
        // Returns whether or not the unlocking worked.
        return;
    }
    carryThrough(player.gameObject(), player);
    if (CameraAgent* agent = player.cameraAgent.get()) {
        glm::vec3 at = agent->transform().position();
        glm::vec3 to = player.transform().position();
        // The camera jumps to the character in x and y but keeps its own z: from (0, 0, -10) to a
        // character at (4, 2, 0) it goes to (4, 2, -10).
        agent->transform().setPosition({to.x, to.y, at.z});
    }
}

void SurveyObject_Door2::OnSurvey(PlayerControl& pc) {
    if (Locked) {
        if (tryUnlock(pc.Items())) {
            // Unlocking may have used up an item, so the key display is refreshed; a failed
            // attempt changes no items and skips this.
            if (CharacterUI* ui = pc.characterUI.get()) ui->refreshKeys();
        }
        return;
    }
    // The survey is closed while the character is still at this door, before the move takes it
    // away.
    if (SurveyObject* so = surveyObjectOf(*this)) pc.ExitSurvey(*so);
    SmallScene* room = carryThrough(pc.gameObject(), pc);
    // The camera enters the room only if there is one; otherwise it is left alone.
    if (CameraMove* camera = pc.aCameraMove.get(); camera && room) camera->enterRoom(*room);
}

}  // namespace game
