/*
 * Moves objects once per frame by a time step that deltaOf() takes from one of three clocks. A
 * mover's update() hands that step to advance(), which computes and writes the new placement.
 * ChangeTogetherEx uses no time step: it compares its members' local positions with those recorded
 * on the previous frame. Straight-line motion shares the moveTowards() template, while MoveSmooth
 * carries its velocity from call to call.
 */
#include "game/foundation/behaviours/movers.h"

#include <cmath>
#include <glm/gtc/quaternion.hpp>
#include <limits>

#include "game/foundation/base/GameTimer.h"
#include "game/foundation/base/t.h"
#include "game/foundation/util/member_codec.h"

namespace game {

HM_REGISTER(Follower, "Follower")
HM_REGISTER(MoveToTarget, "MoveToTarget")
HM_REGISTER(SetPositionByIndex, "SetPositionByIndex")
HM_REGISTER(ChangeTogetherEx, "ChangeTogetherEx")
HM_REGISTER(AutoTransformMover, "AutoTransformMover")
HM_REGISTER(AutoTransformRotater, "AutoTransformRotater")

namespace {

// Serves 2D and 3D points alike. Going from 0 to 10 with maxStep 3 gives 3, 6, 9 and then exactly
// 10, as the last gap of 1 is within the step.
template <class V>
V moveTowards(V now, V target, float maxStep) {
    const V d = target - now;
    const float distance = glm::length(d);
    if (distance <= maxStep || distance == 0) return target;
    return now + d / distance * maxStep;
}

}  // namespace

float deltaOf(MoverClock clock) {
    switch (clock) {
        case MoverClock::Game:
            return GameTimer::DeltaTime();
        case MoverClock::Scaled: {
            hm::World* world = hm::World::currentOrNull();
            // Without a current world no time passes, so movers on this clock hold still.
            return world ? world->time().deltaTime() : 0.0f;
        }
        case MoverClock::Interface:
            return t::delta();
    }
    return 0;
}

glm::vec3 MoveDirect::MoveTowards(glm::vec3 Now, glm::vec3 Target, float dt) const {
    return moveTowards(Now, Target, Speed * dt);
}

glm::vec3 MoveSmooth::SmoothDamp(glm::vec3 Now, glm::vec3 Target, float dt) {
    // Velocity is left alone too, so a follow resumes after a pause with the speed it had.
    if (dt <= 0) return Now;
    // The floor keeps omega finite when SmoothTime is 0 or negative.
    const float smoothTime = std::max(0.0001f, SmoothTime);
    const float omega = 2.0f / smoothTime;
    const float x = omega * dt;
    // Approximates exp(-x) and stays between 0 and 1 for any positive step, so a long frame cannot
    // make the motion blow up. With SmoothTime 0.3 and dt 0.03, x is 0.2 and decay about 0.819.
    const float decay = 1.0f / (1.0f + x + 0.48f * x * x + 0.235f * x * x * x);
    const glm::vec3 change = Now - Target;
    const glm::vec3 temp = (Velocity + omega * change) * dt;
    Velocity = (Velocity - omega * temp) * decay;
    glm::vec3 out = Target + (change + temp) * decay;
    // Never overshoot the target.
    if (glm::dot(Target - Now, out - Target) > 0) {
        // A positive dot product means the result lies beyond Target as seen from Now. Velocity is
        // cleared with it, or the next call would carry on past the target.
        out = Target;
        Velocity = glm::vec3(0);
    }
    return out;
}

void Follower::reflect(hm::TypeBuilder<Follower>& t) {
    t.field("Target", &Follower::Target)
        .field("aFollowType", &Follower::aFollowType)
        .field("Speed", &Follower::Speed)
        .field("aMoveDirect", &Follower::aMoveDirect)
        .field("aMoveSmooth", &Follower::aMoveSmooth)
        .field("MinDistance", &Follower::MinDistance)
        .field("IfOutThanMove", &Follower::IfOutThanMove)
        .field("ArrivedIs", &Follower::ArrivedIs)
        .field("NoX", &Follower::NoX)
        .field("NoY", &Follower::NoY)
        .field("NoZ", &Follower::NoZ);
}

// With IfOutThanMove, ArrivedIs is a latch: MinDistance only decides when to set off again, and
// the chase then lasts until both positions are equal. With MinDistance 2, a target 3 away is
// followed all the way. Without the flag, motion stops as soon as the gap is within MinDistance.
void Follower::advance(float dt) {
    hm::GameObject* target = Target.get();
    if (!target) return;
    const glm::vec3 here = transform().position();
    const glm::vec3 there = target->transform().position();
    // Measured over all three axes, the held ones included.
    const float distance = glm::distance(here, there);
    if (IfOutThanMove) {
        if (ArrivedIs && distance > MinDistance) ArrivedIs = false;
        if (here != there) {
            if (!ArrivedIs) move(there, dt);
        } else {
            ArrivedIs = true;
        }
    } else if (distance > MinDistance) {
        ArrivedIs = false;
        move(there, dt);
    } else {
        ArrivedIs = true;
    }
}

void Follower::move(glm::vec3 target, float dt) {
    const glm::vec3 before = transform().position();
    glm::vec3 after;
    if (aFollowType == FollowType::Direct) {
        // The follower's own Speed replaces whatever was loaded into aMoveDirect on every direct
        // move.
        aMoveDirect.Speed = Speed;
        after = aMoveDirect.MoveTowards(before, target, dt);
    } else {
        after = aMoveSmooth.SmoothDamp(before, target, dt);
    }
    // Held axes are restored after the full 3D step, so a gap along them still uses up part of a
    // direct move's length.
    if (NoX) after.x = before.x;
    if (NoY) after.y = before.y;
    if (NoZ) after.z = before.z;
    transform().setPosition(after);
}

void MoveToTarget::reflect(hm::TypeBuilder<MoveToTarget>& t) {
    t.field("Target", &MoveToTarget::Target)
        .field("Speed", &MoveToTarget::Speed)
        .field("SetSelf", &MoveToTarget::SetSelf);
}

bool MoveToTarget::IsArrived() const {
    const glm::vec2 d = Target - glm::vec2(transform().position());
    // Compares squared lengths: under 1e-10 means closer than 0.00001 units. z plays no part.
    return glm::dot(d, d) < 1e-10f;
}

void MoveToTarget::start() {
    // Keeps the object where it was placed until Target is changed; with SetSelf false it heads
    // for the loaded Target from the start.
    if (SetSelf) Target = glm::vec2(transform().position());
}

void MoveToTarget::advance(float dt) {
    const glm::vec2 next = moveTowards(glm::vec2(transform().position()), Target, Speed * dt);
    transform().setPosition({next, 0});
}

void SetPositionByIndex::reflect(hm::TypeBuilder<SetPositionByIndex>& t) {
    t.field("positionTransformz", &SetPositionByIndex::positionTransformz)
        .field("Index", &SetPositionByIndex::Index)
        .field("speed", &SetPositionByIndex::speed);
}

glm::vec3 SetPositionByIndex::targetPosition() const {
    // at() throws when Index is out of range, and a negative Index becomes a huge size_t and
    // throws as well. Neither start() nor advance() catches this.
    hm::GameObject* point = positionTransformz.at(static_cast<size_t>(Index)).get();
    if (!point) throw std::runtime_error("SetPositionByIndex: point " + std::to_string(Index) + " is gone");
    return point->transform().position();
}

void SetPositionByIndex::start() {
    transform().setPosition(targetPosition());
}

void SetPositionByIndex::advance(float dt) {
    const glm::vec3 target = targetPosition();
    // Infinity needs its own path: multiplied by a dt of 0 it is NaN, which would pass through
    // moveTowards() into the position.
    if (std::isinf(speed)) {
        transform().setPosition(target);
        return;
    }
    transform().setPosition(moveTowards(transform().position(), target, speed * dt));
}

void ChangeTogetherEx::reflect(hm::TypeBuilder<ChangeTogetherEx>& t) {
    t.field("Same", &ChangeTogetherEx::Same);
}

namespace {

// Throws instead of returning null so that one catch in start() or update() ends the whole group.
hm::Transform& placementOf(const hm::Handle<hm::GameObject>& h) {
    hm::GameObject* o = h.get();
    if (!o) throw std::runtime_error("ChangeTogetherEx: a member is gone");
    return o->transform();
}

}  // namespace

// Makes the current local positions the new baseline. It has to follow the group's own shifts, or
// the next frame would take them for fresh moves and pass them on again.
void ChangeTogetherEx::record() {
    OldPosition.clear();
    for (const auto& h : Same) OldPosition.push_back(placementOf(h).localPosition());
    Delta.assign(Same.size(), glm::vec3(0));
}

void ChangeTogetherEx::start() {
    try {
        record();
    } catch (const std::exception&) {
        world().destroy(&gameObject());
    }
}

void ChangeTogetherEx::update() {
    try {
        // The member count has changed, so the old baseline no longer lines up by index; this
        // frame only takes a new one.
        if (OldPosition.size() != Same.size()) {
            record();
            return;
        }
        // All deltas are measured before any member is shifted, otherwise the shifts made below
        // would be counted as moves.
        for (size_t j = 0; j < Same.size(); ++j)
            Delta[j] = placementOf(Same[j]).localPosition() - OldPosition[j];
        for (size_t j = 0; j < Same.size(); ++j) {
            for (size_t k = 0; k < Same.size(); ++k) {
                // Member j already holds its own move. If one member moved by 1 and another by 2,
                // both end up 3 from their baselines.
                if (k == j) continue;
                hm::Transform& other = placementOf(Same[k]);
                other.setLocalPosition(other.localPosition() + Delta[j]);
            }
        }
        record();
    } catch (const std::exception&) {
        world().destroy(&gameObject());
    }
}

void AutoTransformMover::reflect(hm::TypeBuilder<AutoTransformMover>& t) {
    t.field("v", &AutoTransformMover::v).field("Speed", &AutoTransformMover::Speed);
}

void AutoTransformMover::advance(float dt) {
    hm::Transform& tr = transform();
    // The rotation turns v from the object's own axes into world axes: turned 90 degrees about z,
    // an object with v (1, 0, 0) drifts along world +y.
    tr.setPosition(tr.position() + tr.rotation() * (v * dt * Speed));
}

void AutoTransformRotater::reflect(hm::TypeBuilder<AutoTransformRotater>& t) {
    t.field("v", &AutoTransformRotater::v).field("Speed", &AutoTransformRotater::Speed);
}

void AutoTransformRotater::advance(float dt) {
    hm::Transform& tr = transform();
    // v is in degrees per second, and multiplying on the right turns about the object's own axes.
    // With v.z 90 and Speed 1, a dt of 0.5 adds 45 degrees.
    tr.setLocalRotation(tr.localRotation() * glm::quat(glm::radians(v * dt * Speed)));
}

}  // namespace game

namespace hm {

bool FieldCodec<game::MoveDirect>::read(const Json& j, game::MoveDirect& out, const RefResolver& refs,
                                        std::string& error) {
    return game::readMembers(j, out, refs, error, game::member("Speed", &game::MoveDirect::Speed));
}

bool FieldCodec<game::MoveSmooth>::read(const Json& j, game::MoveSmooth& out, const RefResolver& refs,
                                        std::string& error) {
    // Velocity is readable as well, so a smooth follow can start already in motion.
    return game::readMembers(j, out, refs, error, game::member("SmoothTime", &game::MoveSmooth::SmoothTime),
                             game::member("Velocity", &game::MoveSmooth::Velocity));
}

}  // namespace hm
