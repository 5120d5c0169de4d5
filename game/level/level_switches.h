#pragma once
#include <string>
#include <vector>

#include "engine/core/handle.h"
#include "engine/core/type_registry.h"

namespace game {

struct EpObject {
    hm::Handle<hm::GameObject> go;
    float ep = 0;
};

// Opens the objects of chapters the player has reached ("ep", capped at the project's last chapter).
class OpenIfGreaterThanEP : public hm::Behaviour {
    HM_TYPE(OpenIfGreaterThanEP)
    static void reflect(hm::TypeBuilder<OpenIfGreaterThanEP>& t);

    std::vector<EpObject> epList;
    void onEnable() override;
};

// Shows its object (and with effectChild every descendant) only in the play mode it names. The mode is
// the level's, which the level manager adopts from the float "GameManager.mode".
class SwitchUponMode : public hm::Behaviour {
    HM_TYPE(SwitchUponMode)
    static void reflect(hm::TypeBuilder<SwitchUponMode>& t);

    int mode = 0;
    bool effectChild = false;
    void start() override;

  private:
    hm::Routine applyNextFrame();
};

// Loads jumpScene behind the object's animations and lets it in once the longest of them has played.
class PlayAnimationAndJumpScene : public hm::Behaviour {
    HM_TYPE(PlayAnimationAndJumpScene)
    static void reflect(hm::TypeBuilder<PlayAnimationAndJumpScene>& t);

    std::string animationName;
    std::string jumpScene;
    void start() override;

  private:
    hm::Routine playThenJump();
};

}  // namespace game

template <>
struct hm::FieldCodec<game::EpObject> {
    static bool read(const Json& j, game::EpObject& out, const RefResolver& refs, std::string& error);
    static void remap(game::EpObject& value, const RefRemap& remap) { remap.apply(value.go); }
};
