/*
 * Moves a camera object after its target, either straight towards it or only as far as the edge of
 * a dead zone. The motion itself is a free function without state: each update feeds it the
 * positions and settings, then stores the returned position and moving flags. Speed may come from
 * the followed player or from a game message. Stories ask through a hook whether the active agent
 * is still moving.
 */
#include "game/camera/camera_agent.h"

#include <cmath>
#include <limits>

#include "engine/core/game_object.h"
#include "engine/core/world.h"
#include "game/foundation/base/GameTimer.h"
#include "game/level/game_system.h"
#include "game/player/simple_player.h"

namespace game {

HM_REGISTER(CameraAgent, "CameraAgent")

void CameraAgent::reflect(hm::TypeBuilder<CameraAgent>& t) {
    t.field("target", &CameraAgent::target)
        .field("mode", &CameraAgent::mode)
        .field("maxDistanceX", &CameraAgent::maxDistanceX)
        .field("maxDistanceY", &CameraAgent::maxDistanceY)
        .field("moveX", &CameraAgent::moveX)
        .field("moveY", &CameraAgent::moveY)
        .field("speed", &CameraAgent::speed)
        .field("m_setSpeedByPlayer", &CameraAgent::m_setSpeedByPlayer)
        .field("smoothTime", &CameraAgent::smoothTime);
}

bool approximately(float a, float b) {
    // The tolerance grows with the values: near 100 it is about 0.0001. The tiny floor is needed
    // at zero, where a purely relative tolerance would be 0 and the strict comparison would call
    // two zeros different.
    float tolerance =
        std::max(1e-6f * std::max(std::abs(a), std::abs(b)), 8 * std::numeric_limits<float>::denorm_min());
    return std::abs(b - a) < tolerance;
}

namespace {

float towards(float from, float to, float step) {
    // Lands exactly on the goal once it is within one step, so the value does not swing back and
    // forth around it.
    return std::abs(to - from) <= step ? to : from + std::copysign(step, to - from);
}

// One axis of edge mode: moves towards the dead zone's near edge and stops on it.
float edgeAxis(float at, float target, float maxDistance, float step, bool& axisMoving) {
    // With at 0, target 10, distance 3 and step 2 the axis goes to 2, 4 and 6; the next step would
    // give 8, past the edge at 7, so it is set to 7 and the axis stops.
    if (at < target - maxDistance) {
        at += step;
        if (at > target - maxDistance) at = target - maxDistance, axisMoving = false;
    } else if (at > target + maxDistance) {
        at -= step;
        if (at < target + maxDistance) at = target + maxDistance, axisMoving = false;
    } else {
        axisMoving = false;
    }
    return at;
}

}  // namespace

AgentMotion agentStep(glm::vec2 camera, glm::vec2 target, CameraAgentMode mode, bool moveX, bool moveY,
                      glm::vec2 maxDistance, float speed, float dt, bool wasMoving) {
    // The old moving flag is the starting value because middle mode with both axes switched off
    // changes nothing and must hand it back as it was.
    AgentMotion out{camera, wasMoving, false, false};
    float step = speed * dt;
    if (mode == CameraAgentMode::middle) {
        if (moveX && moveY) {
            glm::vec2 gap = target - camera;
            float length = glm::length(gap);
            // Dividing by the length keeps diagonal travel at the same speed: a gap of (3, 4) and
            // a step of 1 move by (0.6, 0.8). The zero test keeps the division from running on an
            // empty gap.
            out.position = length <= step || length == 0 ? target : camera + gap / length * step;
            out.moving =
                !(approximately(out.position.x, target.x) && approximately(out.position.y, target.y));
        } else if (moveX) {
            out.position.x = towards(camera.x, target.x, step);
            out.moving = !approximately(out.position.x, target.x);
        } else if (moveY) {
            out.position.y = towards(camera.y, target.y, step);
            out.moving = !approximately(out.position.y, target.y);
        }
        return out;
    }
    glm::vec2 d = glm::abs(target - camera);
    // An axis counts only when strictly beyond its distance, so a camera resting exactly on the
    // edge stays still.
    out.dxMove = moveX && d.x > maxDistance.x;
    out.dyMove = moveY && d.y > maxDistance.y;
    if (!out.dxMove && !out.dyMove) {
        out.moving = false;
        return out;
    }
    // edgeAxis clears the flag when it has to clamp to the edge, so moving can turn false in the
    // same step that arrives.
    if (out.dxMove) out.position.x = edgeAxis(camera.x, target.x, maxDistance.x, step, out.dxMove);
    if (out.dyMove) out.position.y = edgeAxis(camera.y, target.y, maxDistance.y, step, out.dyMove);
    out.moving = out.dxMove || out.dyMove;
    return out;
}

CameraAgent* CameraAgent::active() {
    // The agent named by the game system comes first; the search through the world is the fallback
    // when that holder is unset, gone or lacks the component.
    if (GameSystem* system = GameSystem::active()) {
        if (hm::GameObject* holder = system->cameraAgent.get()) {
            if (CameraAgent* agent = holder->getComponent<CameraAgent>()) return agent;
        }
    }
    hm::World* world = hm::World::currentOrNull();
    return world ? world->findObjectOfType<CameraAgent>(false) : nullptr;
}

Player* CameraAgent::speedSource() const {
    // The player linked to this agent wins over the globally active one.
    if (Player* own = player.get()) return own;
    return Player::active();
}

void CameraAgent::setSpeedByPlayer(bool value) {
    m_setSpeedByPlayer = value;
    // Switching off keeps the last speed; switching on copies the player's speed at once instead
    // of waiting for the next step.
    if (!value) return;
    if (Player* p = speedSource()) speed = p->speed;
}

void CameraAgent::setTarget(hm::GameObject* object) {
    target = hm::Handle<hm::GameObject>(object);
    // A target without a Player leaves the earlier player linked, so the camera can look at an
    // object and still take its speed from that player.
    if (Player* p = object ? object->getComponent<Player>() : nullptr) player = hm::Handle<Player>(p);
}

void CameraAgent::start() {
    if (hm::GameObject* followed = target.get()) {
        glm::vec3 at = transform().position();
        glm::vec3 to = followed->transform().position();
        // Starts on the target instead of gliding to it; z is kept, since following works in x and
        // y only.
        transform().setPosition({to.x, to.y, at.z});
        if (Player* p = followed->getComponent<Player>()) player = hm::Handle<Player>(p);
    }
    // This first copy is made whatever m_setSpeedByPlayer says; the flag governs the later steps.
    if (Player* p = player.get()) speed = p->speed;
    if (GameSystem* system = GameSystem::active()) {
        // The callback holds a handle and not this, so a message that comes after the agent is
        // gone finds null and does nothing.
        hm::Handle<CameraAgent> self(this);
        system->messageCenter().subscribeObjectMethod(
            static_cast<int32_t>(GameSystem::MessageType::setCameraSpeed),
            MessageCenter::ObjectMethod([self](const std::any& value) {
                // The pointer form of any_cast gives null for another type instead of throwing, so
                // only a message holding exactly a float changes the speed.
                const float* s = std::any_cast<float>(&value);
                if (CameraAgent* agent = self.get(); agent && s) agent->speed = *s;
            }));
    }
}

void CameraAgent::update() {
    step(GameTimer::DeltaTime());
}

void CameraAgent::step(float dt) {
    hm::GameObject* followed = target.get();
    // Without a target nothing is updated, the moving flag included.
    if (!followed) return;
    if (Player* p = player.get(); p && m_setSpeedByPlayer) {
        speed = p->speed;
        // Renewed at each such step, so the player points back to the agent that is following it.
        p->cameraAgent = hm::Handle<CameraAgent>(this);
    }
    glm::vec3 at = transform().position();
    AgentMotion m = agentStep(glm::vec2(at), glm::vec2(followed->transform().position()), mode, moveX, moveY,
                              {maxDistanceX, maxDistanceY}, speed, dt, moving_);
    moving_ = m.moving;
    // The axis flags have a meaning only in edge mode; in middle mode they keep their last values.
    if (mode == Mode::edge) dxMove = m.dxMove, dyMove = m.dyMove;
    // The transform is written only on a real change, so a resting camera does not touch it.
    if (m.position != glm::vec2(at)) transform().setPosition({m.position, at.z});
}

namespace {
// Stories wait on the story camera through the game system.
[[maybe_unused]] const bool movingHookInstalled = [] {
    GameSystem::hooks().storyCameraMoving = [] {
        CameraAgent* agent = CameraAgent::active();
        // With no agent the answer is false, so a story does not wait for a camera that is not
        // there.
        return agent && agent->moving();
    };
    return true;
}();
}  // namespace

}  // namespace game
