#include "game/foundation/util/basic.h"

#include "engine/core/messages.h"

namespace game::basic {

void weakSendMessage(hm::GameObject* sceneObject, std::string_view methodName, std::vector<std::any> objz) {
    if (!sceneObject || !sceneObject->alive()) return;
    // Receivers take plain parameters, so one argument travels as itself and several as the list.
    std::any argument;
    if (objz.size() == 1) argument = std::move(objz.front());
    if (objz.size() > 1) argument = std::move(objz);
    hm::sendMessage(*sceneObject, methodName, argument, false);
}

}  // namespace game::basic
