#pragma once
#include "engine/core/engine_system.h"

namespace game {

// Delivers the cloud service's answers on the main thread at the start of every frame.
class CloudSyncSystem : public hm::EngineSystem {
  public:
    void beginFrame(hm::World&) override;
};

}  // namespace game
