// A template file through the ways a game uses one: instances in a scene (with header values and
// overrides), an instance made at run time, and a copy of the built object; then its first frames.
#include <cstddef>
#include <cstdint>

#include "engine/core/world.h"
#include "engine/scene/scene_manager.h"
#include "fuzz/support/fuzz_content.h"
#include "fuzz/support/fuzz_world.h"

namespace {
constexpr const char* kHolder = R"({"objects": [
  {"id": 1, "name": "Anchor"},
  {"template": "fuzz/template.json", "id": 2},
  {"template": "fuzz/template.json", "name": "Second", "active": false, "position": [3, 1, 0],
   "overrides": [{"component": "SpriteRenderer", "fields": {"flipX": true}},
                 {"component": "AVGSystem", "fields": {"AVGShower": {"ref": 1}}}]}
]})";
}  // namespace

extern "C" int LLVMFuzzerInitialize(int*, char***) {
    hm::fuzz::setUpFuzzRun();
    hm::fuzz::writeContent("holder.json", kHolder);
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    hm::fuzz::writeContent("template.json", hm::fuzz::asText(data, size));
    hm::World& world = hm::fuzz::worldForNextInput();
    auto& scenes = *world.system<hm::SceneManager>();
    scenes.loadFile("fuzz/holder.json");
    if (hm::GameObject* made = scenes.instantiateTemplate("fuzz/template.json")) world.instantiate(*made);
    hm::fuzz::step(2);
    return 0;
}
