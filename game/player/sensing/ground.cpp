#include "game/player/sensing/ground.h"

#include <algorithm>

#include "engine/core/log.h"
#include "engine/physics/physics_world.h"
#include "game/foundation/util/layer_map.h"
#include "game/player/player_control.h"
#include "game/player/player_tuning.h"

namespace game {

HM_REGISTER(Ground, "Ground")

void Ground::reflect(hm::TypeBuilder<Ground>& t) {
    t.field("solidCollider", &Ground::solidCollider)
        .field("triggerCollider", &Ground::triggerCollider)
        .field("Bottom", &Ground::Bottom)
        .field("noUsing", &Ground::noUsing);
}

namespace {
PlayerControl* characterOf(hm::Collider& collider) {
    return collider.gameObject().getComponentInParent<PlayerControl>();
}

hm::PhysicsWorld* physicsOf(const hm::Behaviour& b) {
    return b.world().system<hm::PhysicsWorld>();
}
}  // namespace

void Ground::awake() {
    grounds.emplace_back(this);
}

void Ground::start() {
    if (!Bottom) Bottom = hm::Handle<hm::GameObject>(&gameObject());
    if (!triggerCollider) {
        for (hm::Collider* c : gameObject().getComponents<hm::Collider>()) {
            if (c != solidCollider.get()) triggerCollider = hm::Handle<hm::Collider>(c);
        }
    }
    for (const auto& entry : PlayerLists::playersWithSeperate) {
        if (auto* pc = static_cast<PlayerControl*>(entry.get())) setCarrying(*pc, false);
    }
}

void Ground::onEnable() {
    for (const auto& entry : PlayerLists::playersWithSeperate) {
        if (auto* pc = static_cast<PlayerControl*>(entry.get())) setCarrying(*pc, false);
    }
}

void Ground::onDestroy() {
    hm::Handle<Ground> self(this);
    std::erase_if(grounds, [&](const hm::Handle<Ground>& g) { return g == self || !g; });
}

void Ground::ignoreAll(PlayerControl& pc) {
    for (const auto& entry : grounds) {
        if (Ground* ground = entry.get()) ground->setCarrying(pc, false);
    }
}

void Ground::setCarrying(PlayerControl& pc, bool on) {
    hm::Collider* solid = solidCollider.get();
    hm::Collider* main = pc.MainCollider.get();
    hm::PhysicsWorld* physics = physicsOf(*this);
    if (solid && main && physics) physics->ignoreCollision(*solid, *main, !on);
}

bool Ground::ignoring(const PlayerControl& pc) const {
    hm::Handle<PlayerControl> handle(const_cast<PlayerControl*>(&pc));
    return std::find(IgnoreUp.begin(), IgnoreUp.end(), handle) != IgnoreUp.end();
}

void Ground::onTriggerEnter(hm::Collider& other) {
    if (characterOf(other)) return;
    hm::Collider* solid = solidCollider.get();
    hm::PhysicsWorld* physics = physicsOf(*this);
    if (solid && physics && &other != solid) physics->ignoreCollision(*solid, other, true);
}

void Ground::onTriggerExit(hm::Collider& other) {
    PlayerControl* pc = characterOf(other);
    if (!pc || &other != pc->MainCollider.get()) return;
    setCarrying(*pc, false);
    if (pc->OnTheGround.get() == this) pc->OnTheGround.reset();
}

// The character came from above: it was already at the top, or the line from its last position to this
// one entered the platform (from the side, level or on the way down). The line is cast from the last
// position and never upwards, so one that has just dropped through and falls out of the platform's
// underside is not caught again, and one jumping up into it is not carried.
bool Ground::pathCrosses(PlayerControl& pc) const {
    const hm::GameObject* top = Bottom.get();
    if (!top) return false;
    if (pc.PreviousPosition.y >= top->transform().position().y - player_tuning::kPlatformLandTolerance)
        return true;
    hm::PhysicsWorld* physics = physicsOf(*this);
    if (!physics) return false;
    glm::vec2 now(pc.transform().position());
    if (now == pc.PreviousPosition || now.y > pc.PreviousPosition.y) return false;
    uint32_t mask = (1u << LayerMap::PenetrateAirGround) | (1u << LayerMap::PenetrateGround);
    ++pc.rayCasts;
    physics->linecastAll(pc.PreviousPosition, now, pathHits_, mask, true);
    for (const hm::RaycastHit& hit : pathHits_) {
        if (hit.collider == solidCollider.get() || hit.collider == triggerCollider.get()) return true;
    }
    return false;
}

void Ground::onTriggerStay(hm::Collider& other) {
    PlayerControl* pc = characterOf(other);
    if (!pc || &other != pc->MainCollider.get() || ignoring(*pc)) return;
    if (noUsing) {
        pc->OnTheGround.reset();
        Down(*pc);
        return;
    }
    if (pc->aState == PlayerState::Climb) {
        pc->OnTheGround.reset();
        setCarrying(*pc, false);
        return;
    }
    bool middle = pc->IsMiddleGround();
    bool standsHere = pc->OnTheGround.get() == this;
    if (middle || !standsHere) {
        bool carries = pathCrosses(*pc);
        // A character still in the air over the platform is held up by it but does not stand on it yet:
        // were it counted as standing, the next step would take it for one that walked off and drop it.
        if (carries && middle) {
            glm::vec2 v = pc->velocity();
            if (v.y <= 0) {
                glm::vec3 at = pc->transform().position();
                at.y = Bottom->transform().position().y;
                pc->transform().setPosition(at);
                if (v.y < 0) pc->setVelocity({v.x, 0});
            }
            pc->OnTheGround = hm::Handle<Ground>(this);
        }
        setCarrying(*pc, carries);
        return;
    }
    // It stood here and the middle ray finds nothing: it walked off an end.
    pc->OnTheGround.reset();
    Down(*pc);
}

void Ground::Down(PlayerControl& pc) {
    hm::log::info("out-Down");
    setCarrying(pc, false);
    startRoutine(ignoreUpFor(hm::Handle<PlayerControl>(&pc)));
}

hm::Routine Ground::ignoreUpFor(hm::Handle<PlayerControl> handle) {
    PlayerControl* pc = handle.get();
    if (!pc || ignoring(*pc)) co_return;
    pc->OnTheGround.reset();
    IgnoreUp.push_back(handle);
    co_await hm::seconds(player_tuning::kPlatformIgnoreUpSeconds);
    std::erase_if(IgnoreUp, [&](const hm::Handle<PlayerControl>& h) { return h == handle || !h; });
}

}  // namespace game
