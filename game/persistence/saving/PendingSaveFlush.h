#pragma once
#include <cstdint>

#include "engine/core/type_registry.h"

namespace hm {
class Scene;
class World;
}  // namespace hm

namespace game {

// After the first slot save the wrapper stops flushing every write. This keeps the writes players care
// about on disk anyway: it flushes at every scene change, on pause, on focus loss and on quit.
class PendingSaveFlush : public hm::Behaviour {
    HM_TYPE(PendingSaveFlush)
    static void reflect(hm::TypeBuilder<PendingSaveFlush>&) {}

    // Puts one on an object that survives scene changes (once per world).
    static PendingSaveFlush& install(hm::World& world);

    void start() override;
    void update() override;
    void onApplicationPause(bool paused) override;
    void onApplicationFocus(bool focused) override;
    void onApplicationQuit() override;

  private:
    uint64_t activeSceneId() const;
    uint64_t lastScene_ = 0;
};

}  // namespace game
