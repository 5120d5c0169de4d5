#pragma once
#include <glm/vec4.hpp>
#include <string>
#include <vector>

#include "engine/core/handle.h"
#include "engine/core/type_registry.h"
#include "engine/physics/collider.h"
#include "game/level/rooms/room_door.h"
#include "game/level/rooms/room_member.h"

namespace game {

class Player;
class PlayerControl;
class SmallScene;

// A door between two rooms of a level, and an edge of the room graph. Examined ("OnSurvey", whose
// argument is the examining character as a behaviour): a locked door is unlocked when the character
// can (for the simple player, with the item it needs, which is used up; its twin SyncLocked unlocks
// with it), an open one takes the character to Target in the room that holds it. The camera that
// follows the character goes with it.
//
// A player controller in reach of the door (its main collider inside the door's trigger area) sees
// the door's hint in its examine box and examines the door with its Survey key.
class SurveyObject_Door2 : public hm::Behaviour, public RoomDoor {
    HM_TYPE(SurveyObject_Door2)
    static void reflect(hm::TypeBuilder<SurveyObject_Door2>& t);

    glm::vec4 InfoColor{0, 1, 0, 1};
    bool Locked = false;
    bool NeedItem = false;
    std::string NeedItemName;
    hm::Handle<SurveyObject_Door2> SyncLocked;
    hm::Handle<hm::GameObject> Target;
    std::string whenEnterSoundName, whenLockSoundName, whenDelockedSoundName;

    SmallScene* TargetSmallScene() const;
    bool CanUnlocked(const Player& player) const;
    bool CanUnlocked(const PlayerControl&) const { return true; }
    void OnSurvey(hm::Behaviour* character);
    void OnSurvey(Player& player);
    void OnSurvey(PlayerControl& pc);
    void Unlock();

    hm::GameObject* doorTarget() const override { return Target.get(); }
    hm::GameObject& doorObject() const override { return gameObject(); }

    void start() override;
    void update() override;
    void onTriggerEnter(hm::Collider& other) override;
    void onTriggerExit(hm::Collider& other) override;
    void onDisable() override;

  private:
    void playSound(const std::string& name) const;
    // Moves the character to Target and into its room, and tells the room it has been entered.
    SmallScene* carryThrough(hm::GameObject& character, RoomMember& member);
    void showHint(PlayerControl& pc) const;
    std::vector<hm::Handle<PlayerControl>> inReach_;
};

}  // namespace game
