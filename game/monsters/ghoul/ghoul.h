#pragma once
#include <string>
#include <vector>

#include "engine/anim/animator.h"
#include "engine/core/handle.h"
#include "engine/core/type_registry.h"
#include "game/foundation/util/path_finding.h"
#include "game/monsters/ghoul/hunted.h"

namespace game {

class ASound;
class ClampInSmallScene;
class GameSystem;
class Player;
class PlayerControl;
class RoomDoor;
class SmallScene;
class TipGame1Sign;

// 蝕者: a stalker that walks the room graph from door to door towards the player, resting 3 s after
// every 5 s of walking, and executes her when it comes within reach: the kill picture, a black screen,
// the tally of catches, then both are put back at fixed places and a short story runs before the hunt
// starts again. It never damages; it freezes while the player is neither controllable nor simulated
// (a story, a hiding place).
//
// It hunts `player` (the simple player) or `playerControl` (the controller our levels of rooms are
// played with); with neither set, the scene's Player, else the first player controller.
class Ghoul : public hm::Behaviour {
    HM_TYPE(Ghoul)
    static void reflect(hm::TypeBuilder<Ghoul>& t);

    enum class Mode { none = 0, searchingPlayer = 1, rest = 2, judgePlaer = 3, goToPlayer = 4 };
    static constexpr const char* ghoulKill = "ghoul-kill";

    hm::Handle<Player> player;
    hm::Handle<PlayerControl> playerControl;
    float walkSpeed = 1;
    float nowWalkTime = 0, maxWalkTime = 5;
    float nowRestTime = 0, maxRestTime = 3;
    float nearDistance = 0.3f;  // the reach for passing a door and for catching
    hm::Handle<SmallScene> inSmallScene;
    Mode mode = Mode::none;
    // The rooms still to walk through, and the next one's index.
    std::vector<hm::Handle<SmallScene>> path;
    int pathIndex = 0;
    hm::Handle<hm::anim::Animator> animator;
    hm::Handle<ClampInSmallScene> clampInSmallScene;
    std::vector<std::string> forbidScenez;  // rooms it never enters, by name
    hm::Handle<hm::GameObject> ex;          // the kill picture
    hm::Handle<hm::GameObject> resetPosition, playerOriginPosition;
    std::string resetStory;
    float originExXScale = 1, originXScale = 1;
    hm::Handle<SmallScene> judgeSmallScene;
    hm::Handle<ASound> C1_G_scream;
    hm::Handle<hm::GameObject> playerBreath, standWalk;
    hm::Handle<hm::GameObject> scream;  // set in scenes, not used by the hunt
    hm::Handle<TipGame1Sign> signTip;

    Hunted hunted() const;

    void start() override;
    void update() override;
    void onDestroy() override;

  private:
    void play(const char* state);
    void searchPath(const Hunted& prey);
    void searchingStep(const Hunted& prey, float dt);
    void goToPlayerStep(const Hunted& prey, float dt);
    void passDoor(RoomDoor& door, SmallScene& to, const Hunted& prey);
    void catchPlayer(Hunted& prey);
    void showTally();
    void reset();
    static hm::Routine catchToTally(hm::Handle<Ghoul> ghoul);

    mapNodePathFinding<hm::Handle<SmallScene>> finder_;
    hm::Handle<hm::Behaviour> routineHost_;
    hm::RoutineId catchRoutine_ = 0;
    bool tallyPending_ = false;
};

// The first room door under `room` (in the order the room lists its doors, inactive ones included)
// whose arrival point is in `to`; none when there is no such door.
RoomDoor* firstDoorTo(const SmallScene& room, const SmallScene& to);

}  // namespace game
