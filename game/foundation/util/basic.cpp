#include "game/foundation/util/basic.h"

#include "engine/core/messages.h"

namespace game::basic {

void weakSendMessage(hm::GameObject* sceneObject, std::string_view methodName, std::vector<std::any> objz) {
    if (!sceneObject || !sceneObject->alive()) return;
    hm::sendMessage(*sceneObject, methodName, std::any(std::move(objz)), false);
}

}  // namespace game::basic
