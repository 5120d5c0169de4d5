/*
 * Exposes a few one-call actions by reflected method name; it holds no state of its own and passes
 * each request straight on.
 */
#include "game/story/flow/normal_command.h"

#include "engine/core/log.h"
#include "engine/platform/application.h"
#include "game/scenes/cross_scene_system.h"
#include "game/story/flow/flow.h"

namespace game {

HM_REGISTER(NormalCommand, "NormalCommand")

void NormalCommand::reflect(hm::TypeBuilder<NormalCommand>& t) {
    t.method("ExitGame", &NormalCommand::ExitGame)
        .method("FlowScript", &NormalCommand::FlowScript)
        .method("GoScene", &NormalCommand::GoScene)
        .method("SetActiveSelf", &NormalCommand::SetActiveSelf);
}

void NormalCommand::ExitGame() {
    hm::platform::Application::quit();
}

void NormalCommand::FlowScript(std::string s) {
    // No message target is passed, so "call-" commands in the script address the new flow's own
    // object, not this one.
    flow::StartFlow(s);
}

void NormalCommand::GoScene(std::string n) {
    if (CrossSceneSystem* system = CrossSceneSystem::The()) {
        system->GoScene(n);
    } else {
        hm::log::error("沒有CrossSceneSystem，無法換場景:" + n);
    }
}

void NormalCommand::SetActiveSelf(bool e) {
    gameObject().setActive(e);
}

}  // namespace game
