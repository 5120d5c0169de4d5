#pragma once
#include <glm/glm.hpp>
#include <vector>

#include "engine/core/type_registry.h"
#include "game/foundation/component/qiv_base.h"

namespace game {

// The clock a mover follows. World motion follows the game clock, so a pause stops it; only interface
// animations, which must go on while paused, follow the interface clock.
enum class MoverClock {
    Game,       // GameTimer::DeltaTime(): 0 while the game clock is paused
    Scaled,     // the engine's scaled frame delta: stopped by a pause too, and running without a game timer
    Interface,  // t::delta(): real time, running through a pause
};
float deltaOf(MoverClock clock);

// Moves toward a point by Speed x dt, reaching it exactly when closer than one step.
struct MoveDirect {
    float Speed = 3;
    glm::vec3 MoveTowards(glm::vec3 Now, glm::vec3 Target, float dt) const;
};

// A critically damped follow over dt, with no speed limit; dt 0 leaves everything as it is.
struct MoveSmooth {
    float SmoothTime = 0.3f;
    glm::vec3 Velocity{0};
    glm::vec3 SmoothDamp(glm::vec3 Now, glm::vec3 Target, float dt);
};

// Follows a target object, directly or smoothly, both on the scaled frame delta: a pause of the game
// clock stops either kind, and a scene without a game timer still follows. The axes flagged NoX, NoY,
// NoZ are held, and all three are by default, so an author clears the flags of the axes that should
// follow.
class Follower : public hm::Behaviour {
    HM_TYPE(Follower)
    static void reflect(hm::TypeBuilder<Follower>& t);

    enum class FollowType { Direct = 0, Smooth = 1 };

    hm::Handle<hm::GameObject> Target;
    FollowType aFollowType = FollowType::Direct;
    float Speed = 1;
    MoveDirect aMoveDirect;
    MoveSmooth aMoveSmooth;
    float MinDistance = 0;
    bool IfOutThanMove = false;
    bool ArrivedIs = false;
    bool NoX = true;
    bool NoY = true;
    bool NoZ = true;

    static constexpr MoverClock kClock = MoverClock::Scaled;
    void update() override { advance(deltaOf(kClock)); }
    void advance(float dt);

  private:
    void move(glm::vec3 target, float dt);
};

// Glides its 2D position to Target on the game clock; z is kept at 0.
class MoveToTarget : public hm::Behaviour {
    HM_TYPE(MoveToTarget)
    static void reflect(hm::TypeBuilder<MoveToTarget>& t);

    glm::vec2 Target{0};
    float Speed = 5;
    bool SetSelf = true;

    bool IsArrived() const;
    void start() override;
    static constexpr MoverClock kClock = MoverClock::Game;
    void update() override { advance(deltaOf(kClock)); }
    void advance(float dt);
};

// Glides to one of several authored points, chosen by Index, on the scaled frame delta (menus use it
// without a game timer; a pause of the game clock stops it all the same).
class SetPositionByIndex : public hm::Behaviour {
    HM_TYPE(SetPositionByIndex)
    static void reflect(hm::TypeBuilder<SetPositionByIndex>& t);

    std::vector<hm::Handle<hm::GameObject>> positionTransformz;
    int Index = 0;
    float speed = 10;  // infinite jumps

    void start() override;
    static constexpr MoverClock kClock = MoverClock::Scaled;
    void update() override { advance(deltaOf(kClock)); }
    void advance(float dt);

  private:
    glm::vec3 targetPosition() const;
};

// Members that move together: whatever moves one of them moves all the others by the same amount at
// the next frame step. A failure (a member gone) removes the group's own object.
class ChangeTogetherEx : public hm::Behaviour {
    HM_TYPE(ChangeTogetherEx)
    static void reflect(hm::TypeBuilder<ChangeTogetherEx>& t);

    std::vector<hm::Handle<hm::GameObject>> Same;
    std::vector<glm::vec3> OldPosition;
    std::vector<glm::vec3> Delta;

    void start() override;
    void update() override;

  private:
    void record();
};

// Drift and spin along their own axes on the interface clock: they are interface animations and keep
// going while paused.
class AutoTransformMover : public hm::Behaviour {
    HM_TYPE(AutoTransformMover)
    static void reflect(hm::TypeBuilder<AutoTransformMover>& t);

    glm::vec3 v{0};
    float Speed = 1;

    static constexpr MoverClock kClock = MoverClock::Interface;
    void update() override { advance(deltaOf(kClock)); }
    void advance(float dt);
};

class AutoTransformRotater : public hm::Behaviour {
    HM_TYPE(AutoTransformRotater)
    static void reflect(hm::TypeBuilder<AutoTransformRotater>& t);

    glm::vec3 v{0};
    float Speed = 1;

    static constexpr MoverClock kClock = MoverClock::Interface;
    void update() override { advance(deltaOf(kClock)); }
    void advance(float dt);
};

}  // namespace game

namespace hm {

template <>
struct FieldCodec<game::MoveDirect> {
    static bool read(const Json& j, game::MoveDirect& out, const RefResolver& refs, std::string& error);
};

template <>
struct FieldCodec<game::MoveSmooth> {
    static bool read(const Json& j, game::MoveSmooth& out, const RefResolver& refs, std::string& error);
};

}  // namespace hm
