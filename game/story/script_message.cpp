/*
 * Decides whether a method name taken from script text may be sent to an object, then passes it to
 * the engine's message functions without arguments. Both public functions use the same two tests,
 * the lifecycle list and the type registry. scriptMessageAllowed only answers, while
 * sendScriptMessage also logs which test failed.
 */
#include "game/story/script_message.h"

#include <algorithm>
#include <string>

#include "engine/core/log.h"
#include "engine/core/messages.h"
#include "engine/core/type_registry.h"

namespace game {

namespace {
// Changes A to Z only; the bytes of multi-byte characters pass through unchanged.
std::string lowerAscii(std::string_view text) {
    std::string out(text);
    std::transform(out.begin(), out.end(), out.begin(),
                   [](unsigned char c) { return static_cast<char>(c >= 'A' && c <= 'Z' ? c + 32 : c); });
    return out;
}

// Calls that belong to the frame loop or to the level's start handler; a script that could send them
// would run an object's set-up again or step it outside its frame.
bool isLifecycleName(std::string_view method) {
    static constexpr std::string_view names[] = {
        "awake",
        "start",
        "update",
        "fixedupdate",
        "lateupdate",
        "onenable",
        "ondisable",
        "ondestroy",
        "ontriggerenter",
        "ontriggerstay",
        "ontriggerexit",
        "oncollisionenter",
        "oncollisionstay",
        "oncollisionexit",
        "onapplicationpause",
        "onapplicationfocus",
        "onapplicationquit",
        "qivawake",
        "qivstart",
        "qivupdate",
        "qivfixedupdate",
        "qivlateupdate",
    };
    // The list is compared with the lowered name, so its entries must be lower case. "Update" is
    // caught in any casing, but the whole name must match: "updateScore" is not.
    std::string lower = lowerAscii(method);
    return std::find(std::begin(names), std::end(names), lower) != std::end(names);
}

bool registeredBySomeType(std::string_view method) {
    for (const hm::TypeInfo* type : hm::TypeRegistry::all()) {
        // The name is looked up as written. One type having it is enough, so a name can pass here
        // although the target has no receiver for it.
        if (type->method(method)) return true;
    }
    return false;
}
}  // namespace

bool scriptMessageAllowed(std::string_view method) {
    return !method.empty() && !isLifecycleName(method) && registeredBySomeType(method);
}

bool sendScriptMessage(hm::GameObject& target, std::string_view method, MessageReach reach,
                       bool requireReceiver) {
    // Tested before the registry so that a lifecycle name is reported as such, whether or not a
    // type registered it.
    if (isLifecycleName(method)) {
        hm::log::error("腳本不能呼叫生命週期方法:" + std::string(method));
        return false;
    }
    if (!registeredBySomeType(method)) {
        hm::log::error("腳本呼叫了不存在的方法:" + std::string(method));
        return false;
    }
    switch (reach) {
        case MessageReach::Self:
            return hm::sendMessage(target, method, {}, requireReceiver);
        case MessageReach::Upwards:
            return hm::sendMessageUpwards(target, method, {}, requireReceiver);
        case MessageReach::Down:
            return hm::broadcastMessage(target, method, {}, requireReceiver);
    }
    // Each enumerator returns above; only a value outside the enum gets here.
    return false;
}

}  // namespace game
