/*
 * Drives a monster that hunts the player from room to room. update is a state machine: none plans
 * a list of rooms, searchingPlayer walks from door to door along it, goToPlayer closes in within
 * one room, and rest is a pause between walks. Coming within reach hands over to catchPlayer,
 * which switches the monster off and starts a timed routine on another behaviour. That leads
 * through the tally sign to reset, which puts both back in place and plays a story; when it ends,
 * the hunt starts again from none.
 */
#include "game/monsters/ghoul/ghoul.h"

#include <algorithm>
#include <climits>

#include "engine/assets/assets.h"
#include "engine/core/log.h"
#include "engine/core/routine.h"
#include "game/audio/effects/a_sound.h"
#include "game/camera/camera_agent.h"
#include "game/foundation/base/GameTimer.h"
#include "game/foundation/util/unit_helper.h"
#include "game/level/game_system.h"
#include "game/level/rooms/clamp_in_small_scene.h"
#include "game/level/rooms/room_door.h"
#include "game/level/rooms/small_scene.h"
#include "game/monsters/ghoul/ghoul_rules.h"
#include "game/monsters/ghoul/tip_game1_sign.h"
#include "game/persistence/data_center.h"
#include "game/player/companions/lucy.h"
#include "game/player/player_control.h"
#include "game/player/simple_player.h"
#include "game/story/many_avg_manager.h"

namespace game {

HM_REGISTER(Ghoul, "Ghoul")

void Ghoul::reflect(hm::TypeBuilder<Ghoul>& t) {
    t.field("player", &Ghoul::player)
        .field("playerControl", &Ghoul::playerControl)
        .field("walkSpeed", &Ghoul::walkSpeed)
        .field("maxWalkTime", &Ghoul::maxWalkTime)
        .field("maxRestTime", &Ghoul::maxRestTime)
        .field("nearDistance", &Ghoul::nearDistance)
        .field("mode", &Ghoul::mode)
        .field("animator", &Ghoul::animator)
        .field("clampInSmallScene", &Ghoul::clampInSmallScene)
        .field("forbidScenez", &Ghoul::forbidScenez)
        .field("ex", &Ghoul::ex)
        .field("resetPosition", &Ghoul::resetPosition)
        .field("resetStory", &Ghoul::resetStory)
        .field("playerOriginPosition", &Ghoul::playerOriginPosition)
        .field("judgeSmallScene", &Ghoul::judgeSmallScene)
        .field("C1_G_scream", &Ghoul::C1_G_scream)
        .field("playerBreath", &Ghoul::playerBreath)
        .field("standWalk", &Ghoul::standWalk)
        .field("scream", &Ghoul::scream)
        .field("signTip", &Ghoul::signTip);
}

namespace {

// Searches depth first, with an object's own components before its children, so the first matching
// door in tree order wins. Rooms are compared by address, not by name.
RoomDoor* findDoorTo(const hm::GameObject& object, const SmallScene& to) {
    for (const auto& c : object.components()) {
        if (!c->alive()) continue;
        if (auto* door = dynamic_cast<RoomDoor*>(c.get()); door && targetRoomOf(*door) == &to) return door;
    }
    for (const hm::GameObject* child : object.children()) {
        if (RoomDoor* door = findDoorTo(*child, to)) return door;
    }
    return nullptr;
}

void setActive(const hm::Handle<hm::GameObject>& object, bool active) {
    if (hm::GameObject* o = object.get()) o->setActive(active);
}

}  // namespace

RoomDoor* firstDoorTo(const SmallScene& room, const SmallScene& to) {
    return findDoorTo(room.gameObject(), to);
}

Hunted Ghoul::hunted() const {
    return Hunted::find(player.get(), playerControl.get());
}

void Ghoul::start() {
    originXScale = std::abs(transform().localScale().x);
    // The size of the kill scene is kept without its sign, for catchPlayer to hand to faceTo when
    // it turns the scene towards her.
    if (hm::GameObject* kill = ex.get()) originExXScale = std::abs(kill->transform().localScale().x);
    inSmallScene = hm::Handle<SmallScene>(gameObject().getComponentInParent<SmallScene>());
    Hunted prey = hunted();
    // What the lookup found is written back, so later calls to hunted() start from these handles.
    player = hm::Handle<Player>(prey.simplePlayer());
    playerControl = hm::Handle<PlayerControl>(prey.control());
}

void Ghoul::play(const char* state) {
    if (hm::anim::Animator* a = animator.get()) a->play(state);
}

void Ghoul::update() {
    Hunted prey = hunted();
    hm::GameObject* her = prey.object();
    if (!her) return;
    // While she can neither be controlled nor is simulated, as in a story, the monster stands and
    // its walk and rest times do not advance.
    if (!prey.controllable() && !prey.simulate()) {
        play("stand");
        return;
    }
    // After a catch nothing happens here until the end of reset sets the mode back to none.
    if (mode == Mode::judgePlaer) return;
    // Reach is tested before the mode, so a resting monster, or one on its way to a door, catches
    // her as well.
    if (withinReach(planeDistance(transform().position(), her->transform().position()), nearDistance)) {
        catchPlayer(prey);
        return;
    }
    const float dt = GameTimer::DeltaTime();
    switch (mode) {
        case Mode::none:
            searchPath(prey);
            break;
        case Mode::searchingPlayer:
            searchingStep(prey, dt);
            break;
        case Mode::rest:
            if (restIsOver(nowRestTime, dt, maxRestTime)) {
                // Rest does not remember which walk it interrupted. If the two share a room,
                // searchingStep switches on to goToPlayer; otherwise the old path continues at
                // pathIndex.
                mode = Mode::searchingPlayer;
            } else {
                play("stand");
            }
            break;
        case Mode::goToPlayer:
            goToPlayerStep(prey, dt);
            break;
        case Mode::judgePlaer:
            break;
    }
}

void Ghoul::searchPath(const Hunted& prey) {
    SmallScene* from = inSmallScene.get();
    SmallScene* to = prey.room();
    std::optional<std::vector<mapNode<hm::Handle<SmallScene>>*>> found;
    if (from && to) found = finder_.getPathByDeepFirst(&from->mapNode, &to->mapNode, INT32_MAX);
    // Without a route the mode still becomes goToPlayer. Its step falls back to none while the
    // rooms differ, so the search is repeated; if neither is in a room, the rooms count as equal
    // and the monster walks straight at her.
    if (!found) {
        mode = Mode::goToPlayer;
        return;
    }
    path.clear();
    // The first node is the room it is already in and is left out: a route A, B, C gives the path
    // B, C. Handles are stored, so a room that goes away later reads as null.
    for (size_t i = 1; i < found->size(); ++i) path.push_back((*found)[i]->data);
    pathIndex = 0;
    mode = path.empty() ? Mode::goToPlayer : Mode::searchingPlayer;
}

// The path is not planned again when she changes rooms on the way. The monster follows it to the
// end, and then goToPlayerStep notices the difference and asks for a new one.
void Ghoul::searchingStep(const Hunted& prey, float dt) {
    SmallScene* here = inSmallScene.get();
    if (here == prey.room()) {
        mode = Mode::goToPlayer;
        return;
    }
    if (pathIndex >= static_cast<int>(path.size())) {
        mode = Mode::none;
        return;
    }
    SmallScene* next = path[static_cast<size_t>(pathIndex)].get();
    RoomDoor* door = here && next ? firstDoorTo(*here, *next) : nullptr;
    // A room that has gone away or a missing door makes the path useless, so planning starts over
    // from the current room.
    if (!door) {
        mode = Mode::none;
        return;
    }
    // The time is checked before moving, so the update that ends a walk takes no step.
    if (walkTimeRunsOut(nowWalkTime, dt, maxWalkTime)) {
        mode = Mode::rest;
        play("stand");
        return;
    }
    const glm::vec3 at = transform().position();
    const glm::vec3 doorAt = door->doorObject().transform().position();
    const float d = glm::distance(at, doorAt);
    const std::string& nextName = next->gameObject().name();
    // Forbidden rooms are listed by object name. The monster still walks up to such a door, but
    // does not go through it.
    const bool forbidden = std::find(forbidScenez.begin(), forbidScenez.end(), nextName) != forbidScenez.end();
    if (d > nearDistance) {
        UnitHelper::faceTo(transform(), doorAt, 1);
        transform().setPosition(pursuitStep(at, doorAt, walkSpeed, dt));
        play("walk");
    }
    // The distance was taken before the step above, so a door reached by that step is passed in a
    // later update.
    if (!forbidden && withinReach(d, nearDistance)) passDoor(*door, *next, prey);
}

void Ghoul::passDoor(RoomDoor& door, SmallScene& to, const Hunted& prey) {
    // The scream belongs to a player in control; one who is merely simulated gets none.
    const bool heard = prey.controllable();
    // The new parent has to come first, because the room lookup below climbs from it.
    gameObject().setParent(&to.unitsParent(), true);
    if (ClampInSmallScene* clamp = clampInSmallScene.get()) clamp->updateSmallSceneByParent();
    inSmallScene = hm::Handle<SmallScene>(gameObject().getComponentInParent<SmallScene>());
    if (hm::GameObject* arrival = door.doorTarget()) transform().setPosition(arrival->transform().position());
    if (hm::GameObject* her = prey.object()) UnitHelper::faceTo(transform(), her->transform().position(), 1);
    // Screamed on arrival, so it is heard in the room it comes into.
    if (heard) {
        if (ASound* sound = C1_G_scream.get()) sound->play();
    }
    ++pathIndex;
    // With a path B, C the index goes to 1 on entering B and the search continues; entering C
    // makes it 2, the path is used up, and the chase inside the room begins.
    if (pathIndex >= static_cast<int>(path.size())) {
        pathIndex = 0;
        mode = Mode::goToPlayer;
    }
}

void Ghoul::goToPlayerStep(const Hunted& prey, float dt) {
    // She has left the room, so a new path is needed.
    if (inSmallScene.get() != prey.room()) {
        mode = Mode::none;
        return;
    }
    const glm::vec3 at = transform().position();
    const glm::vec3 her = prey.object()->transform().position();
    if (withinReach(planeDistance(at, her), nearDistance)) return;
    if (walkTimeRunsOut(nowWalkTime, dt, maxWalkTime)) {
        mode = Mode::rest;
        play("stand");
        return;
    }
    UnitHelper::faceTo(transform(), her, 1);
    // It walks its floor: towards her along the room, keeping its own height and depth.
    transform().setPosition(pursuitStep(at, {her.x, at.y, at.z}, walkSpeed, dt));
    play("walk");
}

// The order matters here: the monster's own object goes off near the end, so what must stay
// visible or keep running is first moved elsewhere.
void Ghoul::catchPlayer(Hunted& prey) {
    hm::log::info("處刑");
    const float kills = ghoulKillsAfterCatch(DataCenter::getOrAdd0FromFloatTable(ghoulKill));
    hm::log::info(std::to_string(static_cast<int>(kills)));
    DataCenter::setOrAddValueForFloatTable(ghoulKill, kills);
    setActive(playerBreath, false);
    setActive(standWalk, false);
    GameSystem* system = GameSystem::active();
    if (system) system->setMoveButtonVisible(false);
    // Together with the disabled component below, this keeps a second catch from starting before
    // reset is done.
    mode = Mode::judgePlaer;
    hm::GameObject* her = prey.object();
    const glm::vec3 herAt = her->transform().position();
    if (hm::GameObject* kill = ex.get()) {
        SmallScene* room = inSmallScene.get();
        // The kill scene is hung under the room, since as a child of the monster it would vanish
        // with it a few lines further down.
        if (room) kill->setParent(&room->gameObject(), true);
        kill->transform().setPosition(transform().position());
        UnitHelper::faceTo(kill->transform(), herAt, originExXScale);
        kill->setActive(true);
    }
    prey.setControllable(false);
    her->setActive(false);
    prey.clearSurveyObjects();
    // The wait runs on something that stays active: this object is off until the reset.
    hm::Behaviour* host = system;
    // Without a game system the room set for the reset carries the routine instead.
    if (!host) host = judgeSmallScene.get();
    routineHost_ = hm::Handle<hm::Behaviour>(host);
    hm::Handle<Ghoul> self(this);
    gameObject().setActive(false);
    setEnabled(false);
    // With nobody to run the wait, the kill scene and the tally are skipped and the reset follows
    // at once.
    if (!host) {
        hm::log::error("<color=red>蝕者找不到GameSystem，直接重設</color>");
        reset();
        return;
    }
    // The id is kept so that onDestroy can stop the routine on its host.
    catchRoutine_ = host->startRoutine(catchToTally(self));
}

// Shows the kill for two seconds, then a black screen for one, so the tally appears after three.
// It holds a handle instead of a pointer because the monster may be destroyed during a wait, and
// the black screen is cleared even then.
hm::Routine Ghoul::catchToTally(hm::Handle<Ghoul> ghoul) {
    co_await hm::seconds(2);
    if (GameSystem* system = GameSystem::active()) system->snapToBlack();
    co_await hm::seconds(1);
    if (GameSystem* system = GameSystem::active()) system->snapToClear();
    if (Ghoul* g = ghoul.get()) {
        // The routine is about to finish, so onDestroy must not try to stop it any more.
        g->catchRoutine_ = 0;
        g->showTally();
    }
}

void Ghoul::showTally() {
    TipGame1Sign* sign = signTip.get();
    // The sign is optional; without it the reset does not wait for anyone.
    if (!sign) {
        reset();
        return;
    }
    sign->gameObject().setActive(true);
    // Marks that the sign's onEnd now belongs to this monster, which onDestroy needs to know.
    tallyPending_ = true;
    sign->onEnd = [self = hm::Handle<Ghoul>(this)] {
        if (Ghoul* g = self.get()) g->reset();
    };
}

void Ghoul::reset() {
    tallyPending_ = false;
    setActive(ex, false);
    Hunted prey = hunted();
    SmallScene* judge = judgeSmallScene.get();
    // If no room is set for the reset, the one where the catch happened is used.
    if (!judge) judge = inSmallScene.get();
    inSmallScene = hm::Handle<SmallScene>(judge);
    if (ClampInSmallScene* clamp = clampInSmallScene.get()) clamp->inSmallScene = hm::Handle<SmallScene>(judge);
    if (hm::GameObject* at = resetPosition.get()) transform().setPosition(at->transform().position());
    if (judge) gameObject().setParent(&judge->unitsParent(), true);
    // The object shows again, but the component stays disabled until resume, so it does not hunt
    // during the story.
    gameObject().setActive(true);
    play("stand");

    hm::GameObject* her = prey.object();
    if (her) {
        if (hm::GameObject* at = playerOriginPosition.get()) her->transform().setPosition(at->transform().position());
        her->setActive(true);
        // Through the room's own rule, so its music plays and the lights follow her into it.
        if (judge) prey.enterRoom(*judge);
        prey.clearSurveyObjects();
        // Control stays off until resume, although she is visible again.
        prey.setControllable(false);
        GameSystem* system = GameSystem::active();
        hm::GameObject* agentObject = system ? system->cameraAgent.get() : nullptr;
        CameraAgent* agent = agentObject ? agentObject->getComponent<CameraAgent>() : nullptr;
        if (judge) prey.bringCamera(*judge, agent);
        UnitHelper::faceTo(transform(), her->transform().position(), originXScale);
        prey.face(transform().position(), 1);
    }
    // A companion that is present is hidden, and resume does not bring it back.
    if (Lucy* dog = Lucy::active()) dog->gameObject().setActive(false);
    nowWalkTime = nowRestTime = 0;

    hm::Handle<Ghoul> self(this);
    // This is the single way out of the reset, used by the story's end and by the fallback alike.
    // She gets control back even if the monster no longer exists; the rest is done just for a
    // living one.
    auto resume = [self, prey]() mutable {
        prey.setControllable(true);
        if (Ghoul* g = self.get()) {
            g->mode = Mode::none;
            setActive(g->playerBreath, true);
            setActive(g->standWalk, true);
            g->setEnabled(true);
        }
    };
    ManyAvgManager* runners = ManyAvgManager::active();
    AVGSystem* big = runners ? runners->GetBigAvg() : nullptr;
    auto story = resetStory.empty() ? nullptr : hm::Assets::main().load<StoryTextResource>(resetStory);
    // If the story or its runner is missing, resume is called directly. Otherwise she would stay
    // without control and the monster disabled.
    if (!big || !story) {
        hm::log::error("<color=red>蝕者的重設故事無法開始[" + resetStory + "]</color>");
        resume();
        return;
    }
    big->callObject = gameObject().handle();
    big->StartStoryWithPlayers(story, &gameObject(), resume);
}

void Ghoul::onDestroy() {
    // An id of 0 means that no wait is running.
    if (hm::Behaviour* host = routineHost_.get(); host && catchRoutine_) host->stopRoutine(catchRoutine_);
    catchRoutine_ = 0;
    // The callback is taken off the sign while this monster's tally is pending, so that one set by
    // somebody else at another time is left alone.
    if (TipGame1Sign* sign = signTip.get(); sign && tallyPending_) sign->onEnd = nullptr;
}

}  // namespace game
