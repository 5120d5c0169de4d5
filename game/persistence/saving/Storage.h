#pragma once
#include <cstdint>

#include "engine/core/type_registry.h"

namespace game {

// Shows the wrapper's switches and counters in the editor and lets them be changed while playing.
class Storage : public hm::Behaviour {
    HM_TYPE(Storage)
    static void reflect(hm::TypeBuilder<Storage>& t);

    bool InTimeSave = false;
    bool DebugMode = false;
    int32_t SaveCount = 0;
    int32_t LoadCount = 0;
    bool writeInTimeSave = true;
    bool writeDebugMode = false;

    void start() override;
    void update() override;

  private:
    void mirror();
};

}  // namespace game
