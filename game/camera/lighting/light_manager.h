#pragma once
#include <vector>

#include "engine/core/handle.h"
#include "engine/core/routine.h"
#include "engine/core/type_registry.h"
#include "engine/render/light.h"
#include "game/camera/lighting/light_rules.h"
#include "game/foundation/base/SceneSingleton.h"

namespace game {

class SmallScene;

// Switches the room lights so that only those in a player's room, and near a player, burn.
//
// At start it takes every light of the loaded scenes (inactive ones too). Lights carried by a player
// (under the simple player or a player character: the lantern, night vision), the global light and the
// ignored ones are never switched; every other light belongs to the room above it, and a light above no
// room is left alone too. LightUpdate then switches them: a room's lights are off unless someone is in
// the room; there a directional light burns, and any other burns while someone stands within
// turnOnLightDistance of it along x. The distance is checked again every 0.2 s of game time (so the
// check pauses with the game), and LightUpdate runs whenever a character changes room.
//
// Whom the lights burn for: the simple player when the scene has one, else every player character
// (separation clones too).
class LightManager : public SceneSingleton<LightManager> {
    HM_TYPE(LightManager)
    static void reflect(hm::TypeBuilder<LightManager>& t);

    static constexpr double kDistanceCheckSeconds = 0.2;

    struct RoomLight {
        hm::Handle<hm::render::Light> light;
        hm::Handle<SmallScene> room;
    };

    std::vector<hm::Handle<hm::render::Light>> lightz;
    std::vector<hm::Handle<hm::render::Light>> lightOfPlayer;
    hm::Handle<hm::render::Light> globalLight;
    std::vector<hm::Handle<hm::render::Light>> ignoredLightArray;
    std::vector<RoomLight> smallSceneOflightz;
    std::vector<RoomLight> lightInSameScene;
    float turnOnLightDistance = 3;

    void LightUpdate();
    void checkLightDistanceInner();
    // A light switch turns `object` (a lamp and its glow) on or off through here: switched on, its lights
    // burn by the room rule at once; switched off, they stay dark whoever stands near them.
    void SwitchLight(hm::GameObject& object, bool on);
    bool switchedOff(const hm::render::Light& light) const;

    void start() override;

  private:
    hm::Routine checkDistances();
    void gatherViewers();
    SmallScene* roomOf(hm::render::Light& light) const;
    bool burns(const RoomLight& entry, hm::render::Light& light) const;
    std::vector<LightViewer> viewers_;
    std::vector<hm::Handle<hm::render::Light>> switchedOff_;
};

}  // namespace game
