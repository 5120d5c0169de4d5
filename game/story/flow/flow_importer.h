#pragma once
#include <string>

#include "engine/core/type_registry.h"
#include "game/foundation/component/qiv_base.h"

namespace game {

// Gives the flow on its own object the lines of `data` (split at line feeds, carriage returns kept;
// the flow's place is left alone), at its first frame and whenever `Refresh` is set.
class FlowImporter : public QIVBase {
    HM_TYPE(FlowImporter)
    static void reflect(hm::TypeBuilder<FlowImporter>& t);

    std::string data;
    bool Refresh = false;

    void SetDataToFlow();
    void start() override;
    void update() override;
};

}  // namespace game
