#pragma once
#include <any>
#include <cstdint>
#include <unordered_map>
#include <vector>

#include "game/foundation/component/action.h"

namespace game {

// Calls by integer topic. Subscribers run in the order of subscription; subscribing an action twice
// makes it run twice, and one unsubscribe removes its last occurrence.
class MessageCenter {
  public:
    using Method = Action<>;
    using ObjectMethod = Action<const std::any&>;

    void subscribe(int32_t target, Method method);
    void subscribeObjectMethod(int32_t target, ObjectMethod method);
    void unsubscribe(int32_t target, const Method& method);
    void unsubscribe(int32_t target, const ObjectMethod& method);
    void trigger(int32_t target) const;
    void trigger(int32_t target, const std::any& obj) const;
    void clearMethodDictionary() { methodDictionary.clear(); }

    std::unordered_map<int32_t, std::vector<Method>> methodDictionary;
    std::unordered_map<int32_t, std::vector<ObjectMethod>> methodObjectDictionary;
};

}  // namespace game
