/*
 * Ties an object's active flag to a global bool table keyed by the object's name, so objects with
 * the same name share one entry. QIVStart restores or records the flag, QIVUpdate re-applies it,
 * and the enable and disable hooks write it. A ResidentScene takes precedence over the table in
 * the update step.
 */
#include "game/scenes/forever_scene_object.h"

#include "engine/core/game_object.h"
#include "game/persistence/data_center.h"
#include "game/scenes/scene.h"

namespace game {

HM_REGISTER(ForeverSceneObject, "ForeverSceneObject")

void ForeverSceneObject::reflect(hm::TypeBuilder<ForeverSceneObject>& t) {
    t.field("DoInitialize", &ForeverSceneObject::DoInitialize);
    t.field("ResidentScene", &ForeverSceneObject::ResidentScene);
    t.method("QIVStart", &ForeverSceneObject::QIVStart);
    t.method("QIVUpdate", &ForeverSceneObject::QIVUpdate);
    t.method("OnQIVDisable", &ForeverSceneObject::OnQIVDisable);
}

void ForeverSceneObject::QIVStart() {
    hm::GameObject& object = gameObject();
    // find returns a pointer so that a stored false differs from no entry at all. A stored value
    // wins over the state set in the scene; DoInitialize matters just for a name not yet in the
    // table.
    if (const bool* stored = DataCenter::GlobalDataBoolTable.find(object.name())) {
        object.setActive(*stored);
    } else if (DoInitialize) {
        DataCenter::GlobalDataBoolTable.set(object.name(), object.activeSelf());
    }
}

void ForeverSceneObject::QIVUpdate() {
    hm::GameObject& object = gameObject();
    bool wanted = object.activeSelf();
    // With ResidentScene "town", the object is on while "town" is the active scene and off
    // elsewhere, whatever the table holds.
    if (!ResidentScene.empty()) {
        wanted = scene::Name() == ResidentScene;
    } else if (const bool* stored = DataCenter::GlobalDataBoolTable.find(object.name())) {
        wanted = *stored;
    }
    // With neither a ResidentScene nor an entry, wanted is still the current state and nothing is
    // switched.
    if (object.activeSelf() != wanted) object.setActive(wanted);
}

void ForeverSceneObject::OnQIVDisable() {
    DataCenter::GlobalDataBoolTable.set(gameObject().name(), false);
}

void ForeverSceneObject::OnQIVEnable() {
    DataCenter::GlobalDataBoolTable.set(gameObject().name(), true);
}

}  // namespace game
