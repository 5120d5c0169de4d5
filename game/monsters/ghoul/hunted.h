#pragma once
#include <glm/vec3.hpp>

#include "engine/core/game_object.h"
#include "engine/core/handle.h"
#include "game/player/player_control.h"
#include "game/player/simple_player.h"

namespace game {

class CameraAgent;
class SmallScene;

// The character the ghoul hunts and the tally screen holds still: the simple player of story-led
// chapters, or the player controller our levels of rooms are played with. A controller counts as
// controllable by its own flag (hidden in a wardrobe or held by a story it is not) and never
// simulates. Both are read through generation-checked handles: a character gone reads as none.
class Hunted {
  public:
    Hunted() = default;
    // The given simple player, else the given controller, else the scene's Player, else the first
    // player controller.
    static Hunted find(Player* player, PlayerControl* control);

    explicit operator bool() const { return object() != nullptr; }
    hm::GameObject* object() const;
    Player* simplePlayer() const { return player_.get(); }
    PlayerControl* control() const { return control_.get(); }

    bool controllable() const;
    bool simulate() const;
    void setControllable(bool controllable);
    // The simple player is marked as being in a story (its triggedAVG); a controller has no such mark.
    void setInStory(bool inStory);
    SmallScene* room() const;
    // Into `room` as doors put characters there: under its units, its clamp and room recorded, the
    // room's music and the lights that follow the player's room brought along.
    void enterRoom(SmallScene& room);
    // Forgets the objects in its reach (it is taken away from them).
    void clearSurveyObjects();
    // Faces the point with x scale `scale`.
    void face(glm::vec3 point, float scale);
    // The story camera (when there is one) jumps to where it stands and follows it; a controller's own
    // camera starts over in `room` at rest on it.
    void bringCamera(SmallScene& room, CameraAgent* agent);
    // Its own Survey key went down this frame.
    bool surveyDown() const;

  private:
    hm::Handle<Player> player_;
    hm::Handle<PlayerControl> control_;
};

}  // namespace game
