#pragma once
#include <glm/glm.hpp>

#include "engine/core/handle.h"
#include "engine/core/type_registry.h"

namespace game {

class Player;

enum class CameraAgentMode { edge = 0, middle = 1 };

// One frame of the story camera's motion in the plane.
struct AgentMotion {
    glm::vec2 position{0.0f};
    bool moving = false;
    bool dxMove = false, dyMove = false;
};

// Middle mode goes straight at the target by at most speed × dt on the axes switched on; edge mode
// moves an axis only while the target is more than the dead zone away on it, and stops exactly at the
// dead zone's edge. `moving` carries over when middle mode has both axes off.
AgentMotion agentStep(glm::vec2 camera, glm::vec2 target, CameraAgentMode mode, bool moveX, bool moveY,
                      glm::vec2 maxDistance, float speed, float dt, bool wasMoving);
// Equal up to float rounding (relative 1e-6, or 8 times the smallest positive float).
bool approximately(float a, float b);

// The story camera of the game system: follows whatever object a story names, with a dead zone (edge)
// or straight onto it (middle), axis by axis, at a speed of its own or the simple player's. Moves on
// game time, in the frame step.
class CameraAgent : public hm::Behaviour {
    HM_TYPE(CameraAgent)
    static void reflect(hm::TypeBuilder<CameraAgent>& t);

    using Mode = CameraAgentMode;

    hm::Handle<hm::GameObject> target;
    Mode mode = Mode::edge;
    float maxDistanceX = 3, maxDistanceY = 3;
    bool moveX = true, moveY = true;
    float speed = 1;
    bool m_setSpeedByPlayer = true;
    hm::Handle<Player> player;
    bool dxMove = false, dyMove = false;
    float smoothTime = 0.3f;

    // The game system's story camera: the agent on its `cameraAgent` object, else the world's first.
    static CameraAgent* active();

    bool setSpeedByPlayer() const { return m_setSpeedByPlayer; }
    // True also takes the simple player's speed at once.
    void setSpeedByPlayer(bool value);
    bool moving() const { return moving_; }
    // Follows `object` (none stops the agent); its simple player, when it has one, lends its speed.
    void setTarget(hm::GameObject* object);

    void start() override;
    void update() override;
    void step(float dt);

  private:
    Player* speedSource() const;
    bool moving_ = false;
};

}  // namespace game
