#pragma once
#include <glm/vec4.hpp>
#include <string>

#include "engine/core/handle.h"
#include "engine/core/type_registry.h"
#include "game/interactables/positional_sound.h"
#include "game/level/rooms/room_door.h"
#include "game/level/rooms/room_member.h"
#include "game/player/survey_target.h"

namespace game {

class Player;
class PlayerControl;
class SmallScene;

// A door between two rooms of a level, and an edge of the room graph (beside a SurveyObject, which it
// makes a door). Examined ("OnSurvey", whose argument is the examining character): a locked door is
// unlocked when the character can (with the item it needs, which is used up; its twin SyncLocked, the
// other face of the same door, unlocks with it), and stays unlocked in the bool table
// ("door-unlocked:" + its name) so the level keeps it open when entered again; an open door takes the
// character to Target in the room that holds it, and the camera that follows the character goes along.
class SurveyObject_Door2 : public hm::Behaviour, public RoomDoor, public SurveyDoorPart {
    HM_TYPE(SurveyObject_Door2)
    static void reflect(hm::TypeBuilder<SurveyObject_Door2>& t);

    glm::vec4 InfoColor{0, 1, 0, 1};
    bool Locked = false;
    bool NeedItem = false;
    std::string NeedItemName;
    hm::Handle<SurveyObject_Door2> SyncLocked;
    hm::Handle<hm::GameObject> Target;
    std::string whenEnterSoundName, whenLockSoundName, whenDelockedSoundName;
    PositionalSound whenEnterSound, whenLockSound, whenDelockedSound;

    SmallScene* TargetSmallScene() const;
    bool CanUnlocked(const Player& player) const;
    bool CanUnlocked(const PlayerControl& pc) const;
    void OnSurvey(hm::Behaviour* character);
    void OnSurvey(Player& player);
    void OnSurvey(PlayerControl& pc);
    // Unlocks this door and its twin, and remembers both.
    void Unlock();
    std::string unlockedKey() const { return "door-unlocked:" + gameObject().name(); }

    hm::GameObject* doorTarget() const override { return Target.get(); }
    hm::GameObject& doorObject() const override { return gameObject(); }
    hm::Behaviour& doorBehaviour() override { return *this; }
    bool doorLocked() const override { return Locked; }
    bool doorCanUnlocked(const PlayerControl& pc) const override { return CanUnlocked(pc); }
    glm::vec4 doorInfoColor() const override { return InfoColor; }

    void awake() override;
    void start() override;

  private:
    void unlockSelf();
    // Takes the needed item out of `items` and unlocks; false (the locked sound) when it is not there.
    bool tryUnlock(std::vector<std::string>& items);
    // Moves the character to Target and into its room, and tells the room it has been entered.
    SmallScene* carryThrough(hm::GameObject& character, RoomMember& member);
};

}  // namespace game
