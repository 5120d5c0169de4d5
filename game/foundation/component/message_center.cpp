/*
 * Keeps subscribers in two separate tables keyed by integer topic, one for plain calls and one for
 * calls that carry a value. Subscribing appends to a topic's list, unsubscribing searches it from
 * the back, and triggering runs a copy of it from the front. A trigger reaches only the table that
 * matches its form.
 */
#include "game/foundation/component/message_center.h"

#include <algorithm>

namespace game {
namespace {

template <class M>
void removeLast(std::unordered_map<int32_t, std::vector<M>>& topics, int32_t target, const M& method) {
    // Uses find rather than the indexer, so an unknown topic gets no empty entry.
    auto topic = topics.find(target);
    if (topic == topics.end()) return;
    auto& list = topic->second;
    auto it = std::find(list.rbegin(), list.rend(), method);
    // base() of a reverse iterator points one past its element, hence the step: in [a, b, a],
    // removing a erases index 2.
    if (it != list.rend()) list.erase(std::next(it).base());
}

}  // namespace

void MessageCenter::subscribe(int32_t target, Method method) {
    methodDictionary[target].push_back(std::move(method));
}

void MessageCenter::subscribeObjectMethod(int32_t target, ObjectMethod method) {
    methodObjectDictionary[target].push_back(std::move(method));
}

void MessageCenter::unsubscribe(int32_t target, const Method& method) {
    removeLast(methodDictionary, target, method);
}

void MessageCenter::unsubscribe(int32_t target, const ObjectMethod& method) {
    removeLast(methodObjectDictionary, target, method);
}

void MessageCenter::trigger(int32_t target) const {
    auto topic = methodDictionary.find(target);
    if (topic == methodDictionary.end()) return;
    // A copy, so subscribers may subscribe and unsubscribe while they run.
    const std::vector<Method> methods = topic->second;
    for (const Method& m : methods) m();
}

void MessageCenter::trigger(int32_t target, const std::any& obj) const {
    auto topic = methodObjectDictionary.find(target);
    if (topic == methodObjectDictionary.end()) return;
    // Because of the copy, a subscriber removed during the run is still called this time, and one
    // added waits for the next trigger.
    const std::vector<ObjectMethod> methods = topic->second;
    for (const ObjectMethod& m : methods) m(obj);
}

}  // namespace game
