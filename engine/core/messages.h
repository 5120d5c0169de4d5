#pragma once
#include <any>
#include <string_view>

namespace hm {

class GameObject;

// Named messages call the registered method of that name on every behaviour of the object (disabled
// behaviours included), on active objects only. A missing receiver is a log line when one is required,
// and silence otherwise; never an error. Each answers whether any behaviour received it.
bool sendMessage(GameObject& object, std::string_view method, const std::any& argument = {},
                 bool requireReceiver = false);
// The object and each of its ancestors.
bool sendMessageUpwards(GameObject& object, std::string_view method, const std::any& argument = {},
                        bool requireReceiver = false);
// The object and all of its active descendants.
bool broadcastMessage(GameObject& object, std::string_view method, const std::any& argument = {},
                      bool requireReceiver = false);

}  // namespace hm
