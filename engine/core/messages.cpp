/*
 * Delivers a named message to one object, up its parent chain or down its subtree. The three
 * public functions share one delivery step, gather whether anything received the message, and log
 * a missing receiver once for the whole walk. Receivers can change the scene while it runs, so the
 * walks hold handles and look each target up again before using it.
 */
#include "engine/core/messages.h"

#include <string>
#include <vector>

#include "engine/core/game_object.h"
#include "engine/core/log.h"
#include "engine/core/type_registry.h"

namespace hm {
namespace {

// Calls the method on every behaviour of one object; answers whether any had it.
bool deliver(GameObject& object, std::string_view method, const std::any& argument) {
    if (!object.alive() || !object.activeInHierarchy()) return false;
    bool received = false;
    // Collected first: a receiver may add or destroy components.
    std::vector<Handle<Behaviour>> receivers;
    for (const auto& c : object.components()) {
        auto* b = dynamic_cast<Behaviour*>(c.get());
        if (b && b->alive() && b->type().method(method)) receivers.emplace_back(b);
    }
    for (const Handle<Behaviour>& h : receivers) {
        // An earlier receiver may have destroyed this behaviour; its handle then reads as none and
        // it is skipped.
        if (Behaviour* b = h.get()) {
            received = true;
            b->call(method, argument);
        }
    }
    return received;
}

void reportMissing(const GameObject& object, std::string_view method, bool requireReceiver, bool received) {
    if (requireReceiver && !received) {
        log::error("Message '" + std::string(method) + "' has no receiver on '" + object.path() + "'");
    }
}

void broadcast(GameObject& object, std::string_view method, const std::any& argument, bool& received) {
    if (!object.alive() || !object.activeInHierarchy()) return;
    received |= deliver(object, method, argument);
    // Read after the delivery above, so children added by this object's own receivers are reached
    // too. The copy keeps the loop valid when a child's receiver changes the list.
    std::vector<Handle<GameObject>> children(object.children().begin(), object.children().end());
    for (const Handle<GameObject>& child : children) {
        if (GameObject* c = child.get()) broadcast(*c, method, argument, received);
    }
}

}  // namespace

bool sendMessage(GameObject& object, std::string_view method, const std::any& argument, bool requireReceiver) {
    bool received = deliver(object, method, argument);
    reportMissing(object, method, requireReceiver, received);
    return received;
}

bool sendMessageUpwards(GameObject& object, std::string_view method, const std::any& argument,
                        bool requireReceiver) {
    bool received = false;
    Handle<GameObject> current(&object);
    while (GameObject* o = current.get()) {
        received |= deliver(*o, method, argument);
        // The parent is read after delivery, so a receiver that moves the object changes the rest
        // of the path. An inactive object receives nothing but does not end the climb; a missing
        // or dead parent does.
        current = Handle<GameObject>(o->parent());
    }
    reportMissing(object, method, requireReceiver, received);
    return received;
}

bool broadcastMessage(GameObject& object, std::string_view method, const std::any& argument,
                      bool requireReceiver) {
    bool received = false;
    broadcast(object, method, argument, received);
    reportMissing(object, method, requireReceiver, received);
    return received;
}

}  // namespace hm
