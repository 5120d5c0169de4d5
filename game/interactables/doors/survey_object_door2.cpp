#include "game/interactables/doors/survey_object_door2.h"

#include <algorithm>

#include "engine/core/game_object.h"
#include "engine/core/log.h"
#include "engine/core/messages.h"
#include "game/audio/sound.h"
#include "game/camera/camera_agent.h"
#include "game/camera/camera_move.h"
#include "game/level/game_manager.h"
#include "game/level/rooms/scene_helper.h"
#include "game/level/rooms/small_scene.h"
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

SmallScene* SurveyObject_Door2::TargetSmallScene() const {
    return targetRoomOf(*this);
}

bool SurveyObject_Door2::CanUnlocked(const Player& player) const {
    return !NeedItem ||
           std::find(player.hasItemz.begin(), player.hasItemz.end(), NeedItemName) != player.hasItemz.end();
}

void SurveyObject_Door2::start() {
    if (!Target) hm::log::warning("警告[" + gameObject().name() + "]門未設定目標!");
}

void SurveyObject_Door2::playSound(const std::string& name) const {
    if (!name.empty()) sound::Play(name, gameObject().name() + "-sound");
}

void SurveyObject_Door2::Unlock() {
    Locked = false;
    playSound(whenDelockedSoundName);
    // The twin is the other face of the same door: it opens, and does not come back to this one.
    if (SurveyObject_Door2* twin = SyncLocked.get(); twin && twin != this && twin->Locked) {
        twin->Locked = false;
    }
}

void SurveyObject_Door2::OnSurvey(hm::Behaviour* character) {
    if (auto* pc = dynamic_cast<PlayerControl*>(character)) {
        OnSurvey(*pc);
    } else if (auto* player = dynamic_cast<Player*>(character)) {
        OnSurvey(*player);
    }
}

SmallScene* SurveyObject_Door2::carryThrough(hm::GameObject& character, RoomMember& member) {
    hm::GameObject* target = Target.get();
    if (!target) {
        hm::log::warning("警告[" + gameObject().name() + "]門未設定目標!");
        return nullptr;
    }
    character.transform().setPosition(target->transform().position());
    SmallScene* room = TargetSmallScene();
    SceneHelper::setPlayerScene(member, room);
    if (room) hm::broadcastMessage(room->gameObject(), "playerEnterSmallScene", std::any(room), false);
    playSound(whenEnterSoundName);
    return room;
}

void SurveyObject_Door2::OnSurvey(Player& player) {
    if (Locked) {
        if (!CanUnlocked(player)) {
            playSound(whenLockSoundName);
            return;
        }
        if (NeedItem) {
            auto it = std::find(player.hasItemz.begin(), player.hasItemz.end(), NeedItemName);
            if (it != player.hasItemz.end()) player.hasItemz.erase(it);
        }
        Unlock();
        return;
    }
    carryThrough(player.gameObject(), player);
    if (CameraAgent* agent = player.cameraAgent.get()) {
        glm::vec3 at = agent->transform().position();
        glm::vec3 to = player.transform().position();
        agent->transform().setPosition({to.x, to.y, at.z});
    }
}

void SurveyObject_Door2::OnSurvey(PlayerControl& pc) {
    if (Locked) {
        if (NeedItem) {
            auto it = std::find(pc.HasItems.begin(), pc.HasItems.end(), NeedItemName);
            if (it != pc.HasItems.end()) pc.HasItems.erase(it);
        }
        Unlock();
        return;
    }
    SmallScene* room = carryThrough(pc.gameObject(), pc);
    if (CameraMove* camera = pc.aCameraMove.get(); camera && room) camera->enterRoom(*room);
}

void SurveyObject_Door2::showHint(PlayerControl& pc) const {
    pc.SetEInfoShow(true);
    pc.SetEIconShow(true);
    if (Locked) {
        pc.SetEBoxText(CanUnlocked(pc) ? "UNLOCK" : "LOCK", InfoColor);
    } else {
        pc.SetEBoxText("ENTER");
    }
}

namespace {

PlayerControl* mainColliderOwner(hm::Collider& other) {
    auto* pc = other.gameObject().getComponentInParent<PlayerControl>();
    return pc && pc->MainCollider.get() == &other ? pc : nullptr;
}

// Doors are examined in the same states as every other object, and also while lying or carrying.
bool mayUseDoor(const PlayerControl& pc) {
    GameManager* level = GameManager::The();
    if (level && level->aState != GameManager::State::GameWorld) return false;
    if (!pc.Controllable || pc.HP.V() <= 0 || pc.Rolling || pc.AimMode) return false;
    return pc.aState == PlayerState::Normal || pc.aState == PlayerState::CarryObject ||
           pc.aState == PlayerState::Lying;
}

}  // namespace

void SurveyObject_Door2::onTriggerEnter(hm::Collider& other) {
    PlayerControl* pc = mainColliderOwner(other);
    if (!pc) return;
    hm::Handle<PlayerControl> handle(pc);
    if (std::find(inReach_.begin(), inReach_.end(), handle) == inReach_.end()) inReach_.push_back(handle);
}

void SurveyObject_Door2::onTriggerExit(hm::Collider& other) {
    PlayerControl* pc = mainColliderOwner(other);
    if (!pc) return;
    std::erase(inReach_, hm::Handle<PlayerControl>(pc));
    pc->SetEInfoShow(false);
    pc->SetEIconShow(false);
}

void SurveyObject_Door2::onDisable() {
    for (const auto& entry : inReach_) {
        if (PlayerControl* pc = entry.get()) {
            pc->SetEInfoShow(false);
            pc->SetEIconShow(false);
        }
    }
    inReach_.clear();
}

void SurveyObject_Door2::update() {
    std::erase_if(inReach_, [](const hm::Handle<PlayerControl>& h) { return !h; });
    for (size_t i = 0; i < inReach_.size();) {
        PlayerControl& pc = *inReach_[i].get();
        if (!mayUseDoor(pc)) {
            pc.SetEInfoShow(false);
            ++i;
            continue;
        }
        showHint(pc);
        if (!pc.aPlayerControlInput.down(InputAction::Survey)) {
            ++i;
            continue;
        }
        hm::log::info("[" + std::to_string(pc.PlayerIndex) + "]調查:" + gameObject().name());
        pc.SetEInfoShow(false);
        pc.SetEIconShow(false);
        pc.horizontalDirection = 0;
        bool passing = !Locked;
        OnSurvey(pc);
        // Gone through: out of this door's reach at once, not at the next physics step.
        if (passing) {
            inReach_.erase(inReach_.begin() + static_cast<std::ptrdiff_t>(i));
        } else {
            ++i;
        }
    }
}

}  // namespace game
