// A flow-language script on a flow with two objects and a behaviour to switch, stepped for a second and
// a half; and the same text as a one-off flow started for the text display's actions.
#include <cstddef>
#include <cstdint>

#include "engine/render/sprite_renderer.h"
#include "fuzz/support/fuzz_content.h"
#include "fuzz/support/fuzz_world.h"
#include "game/foundation/component/call_functions.h"
#include "game/story/flow/flow.h"

namespace {
// One line a frame: enough for a few dozen lines and short waits.
constexpr int kFrames = 90;
}  // namespace

extern "C" int LLVMFuzzerInitialize(int*, char***) {
    hm::fuzz::setUpFuzzRun();
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    std::string script(hm::fuzz::asText(data, size));
    hm::World& world = hm::fuzz::worldForNextInput();
    hm::GameObject& a = world.createObject("a");
    hm::GameObject& b = world.createObject("b");
    b.setActive(false);
    hm::GameObject& holder = world.createObject("flow-holder", &a);
    auto* behaviour = holder.addComponent<hm::render::SpriteRenderer>();
    auto* container = holder.addComponent<game::SceneObjectContainer>();
    container->SceneObjectz = {a.handle(), b.handle()};
    auto* flow = holder.addComponent<game::flow>();
    flow->aSceneObjectContainer = hm::Handle<game::SceneObjectContainer>(container);
    flow->Behaviourz = {hm::Handle<hm::Behaviour>(behaviour)};
    flow->WaitToDoScritpt = script;
    flow->UISetScript = true;
    flow->Loop = size % 2 == 1;
    game::flow::StartFlow(script, &b);
    hm::fuzz::step(kFrames);
    return 0;
}
