// A scene file through parsing, building and its first frames, with every behaviour type of the game.
#include <cstddef>
#include <cstdint>

#include "engine/scene/scene_manager.h"
#include "fuzz/support/fuzz_content.h"
#include "fuzz/support/fuzz_world.h"

extern "C" int LLVMFuzzerInitialize(int*, char***) {
    hm::fuzz::setUpFuzzRun();
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    std::string path = hm::fuzz::writeContent("scene.json", hm::fuzz::asText(data, size));
    hm::World& world = hm::fuzz::worldForNextInput();
    world.system<hm::SceneManager>()->loadFile(path);
    hm::fuzz::step(2);
    return 0;
}
