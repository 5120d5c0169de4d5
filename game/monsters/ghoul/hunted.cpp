/*
 * Gives the two kinds of player character one interface by forwarding each call to whichever
 * handle is set. `find` fills at most one of the handles, so the paired checks in the methods
 * never act on two characters. The handles are resolved again on every call, and when neither
 * resolves the setters do nothing while the queries answer null or false. Callers can therefore
 * keep a Hunted across frames or build a new one for each use.
 */
#include "game/monsters/ghoul/hunted.h"

#include "game/camera/camera_agent.h"
#include "game/camera/camera_move.h"
#include "game/foundation/util/unit_helper.h"
#include "game/level/rooms/scene_helper.h"
#include "game/level/rooms/small_scene.h"
#include "game/player/player_control.h"
#include "game/player/simple_player.h"

namespace game {

Hunted Hunted::find(Player* player, PlayerControl* control) {
    Hunted h;
    // The scene is searched only when both arguments are null, so a controller passed in is never
    // replaced by an active Player. When both are passed, the simple player wins and the
    // controller is left out.
    if (!player && !control) player = Player::active();
    if (!player && !control) control = PlayerControl::The();
    if (player) {
        h.player_ = hm::Handle<Player>(player);
    } else if (control) {
        h.control_ = hm::Handle<PlayerControl>(control);
    }
    return h;
}

hm::GameObject* Hunted::object() const {
    if (Player* p = player_.get()) return &p->gameObject();
    if (PlayerControl* pc = control_.get()) return &pc->gameObject();
    return nullptr;
}

bool Hunted::controllable() const {
    if (Player* p = player_.get()) return p->controllable;
    if (PlayerControl* pc = control_.get()) return pc->Controllable;
    return false;
}

// A controller falls through to false, so for it `controllable` alone tells whether it is free.
bool Hunted::simulate() const {
    if (Player* p = player_.get()) return p->simulate;
    return false;
}

void Hunted::setControllable(bool controllable) {
    if (Player* p = player_.get()) p->controllable = controllable;
    if (PlayerControl* pc = control_.get()) pc->Controllable = controllable;
}

void Hunted::setInStory(bool inStory) {
    if (Player* p = player_.get()) p->triggedAVG = inStory;
}

SmallScene* Hunted::room() const {
    // May be null even when there is a character, if it has no room recorded.
    if (Player* p = player_.get()) return p->inSmallScene.get();
    if (PlayerControl* pc = control_.get()) return pc->In();
    return nullptr;
}

void Hunted::enterRoom(SmallScene& room) {
    if (Player* p = player_.get()) SceneHelper::setPlayerScene(*p, &room);
    if (PlayerControl* pc = control_.get()) SceneHelper::setPlayerScene(*pc, &room);
}

void Hunted::clearSurveyObjects() {
    if (PlayerControl* pc = control_.get()) pc->SetEInfoShow(false);
}

void Hunted::face(glm::vec3 point, float scale) {
    if (hm::GameObject* o = object()) UnitHelper::faceTo(o->transform(), point, scale);
}

void Hunted::bringCamera(SmallScene& room, CameraAgent* agent) {
    hm::GameObject* me = object();
    if (!me) return;
    if (agent) {
        // Only x and y are taken from the character. The agent keeps its own z, so its distance
        // from the scene does not change with the jump.
        glm::vec3 at = agent->transform().position();
        glm::vec3 to = me->transform().position();
        agent->transform().setPosition({to.x, to.y, at.z});
        agent->setTarget(me);
    }
    // Independent of `agent`: a controller's own camera is moved even when there is no story
    // camera.
    if (PlayerControl* pc = control_.get()) {
        if (CameraMove* camera = pc->aCameraMove.get()) camera->enterRoom(room);
    }
}

bool Hunted::surveyDown() const {
    if (Player* p = player_.get()) return p->aPlayerControlInput.SurveyDown();
    if (PlayerControl* pc = control_.get()) return pc->aPlayerControlInput.SurveyDown();
    return false;
}

}  // namespace game
