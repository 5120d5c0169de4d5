#pragma once
#include <string>

#include "engine/core/type_registry.h"
#include "game/foundation/component/qiv_base.h"

namespace game {

// Fixed actions for interface buttons and animation events.
class NormalCommand : public QIVBase {
    HM_TYPE(NormalCommand)
    static void reflect(hm::TypeBuilder<NormalCommand>& t);

    void ExitGame();
    void FlowScript(std::string s);
    void GoScene(std::string n);
    void SetActiveSelf(bool e);
};

}  // namespace game
