#pragma once
#include "engine/core/type_registry.h"
#include "game/foundation/base/CustumTimer.h"
#include "game/foundation/component/qiv_base.h"

namespace game {

// Makes a copy of a template beside itself every time its game-clock timer completes.
class AutoBorn : public hm::Behaviour {
    HM_TYPE(AutoBorn)
    static void reflect(hm::TypeBuilder<AutoBorn>& t);

    CustumTimer timer;
    hm::Handle<hm::GameObject> bornSceneObject;

    void update() override;
};

// For animation events and buttons.
class AutoDestroy : public hm::Behaviour {
    HM_TYPE(AutoDestroy)
    static void reflect(hm::TypeBuilder<AutoDestroy>& t);

    void Delete();
};

// Activates an object a little after the scene starts, on the game clock.
class DelayStartSceneObject : public hm::Behaviour {
    HM_TYPE(DelayStartSceneObject)
    static void reflect(hm::TypeBuilder<DelayStartSceneObject>& t);

    hm::Handle<hm::GameObject> go;
    float delay = 0.1f;

    void start() override;
};

}  // namespace game

namespace hm {

// In scene files {"need": 2} (and optionally "now").
template <>
struct FieldCodec<game::CustumTimer> {
    static bool read(const Json& j, game::CustumTimer& out, const RefResolver& refs, std::string& error);
};

}  // namespace hm
