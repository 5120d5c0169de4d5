#pragma once
#include <string_view>

namespace hm {
class GameObject;
}

namespace game {

enum class MessageReach { Self, Upwards, Down };

// Sends a named message whose name comes from script text (a story line or a flow line). Only names
// that some behaviour type registered as a method can reach anything. Names of lifecycle calls (the
// engine's own and the level start handler's "QIVStart" family) are refused with an error line, and a
// name that no type registered is logged as unknown. Answers whether a behaviour received it.
bool sendScriptMessage(hm::GameObject& target, std::string_view method, MessageReach reach,
                       bool requireReceiver);

// Whether script text may name this method at all (registered by some type and not a lifecycle call).
bool scriptMessageAllowed(std::string_view method);

}  // namespace game
