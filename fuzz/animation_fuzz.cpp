// An animation file read both as a clip and as a controller, then played on an animator over a small
// rig for a few frames with parameter changes, a state change and a cross-fade.
#include <cstddef>
#include <cstdint>
#include <cstdlib>

#include "engine/anim/animator.h"
#include "engine/anim/clip.h"
#include "engine/anim/controller.h"
#include "engine/assets/assets.h"
#include "engine/render/sprite_renderer.h"
#include "fuzz/support/fuzz_content.h"
#include "fuzz/support/fuzz_world.h"

namespace {
// Plays the input as a clip when it is not a controller.
constexpr const char* kClipController = R"({"parameters": [{"name": "go", "type": "trigger"}],
  "layers": [{"name": "Base", "states": [{"name": "input", "clip": "fuzz/input.clip.json"},
                                         {"name": "other", "clip": "fuzz/input.clip.json", "speed": -2}],
              "transitions": [{"from": "input", "to": "other", "when": [["go"]], "duration": 0.1}]}]})";
}  // namespace

extern "C" int LLVMFuzzerInitialize(int*, char***) {
    hm::fuzz::setUpFuzzRun();
    hm::fuzz::writeContent("clip.controller.json", kClipController);
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    std::string_view text = hm::fuzz::asText(data, size);
    hm::fuzz::writeContent("input.clip.json", text);
    std::string asController = hm::fuzz::writeContent("input.controller.json", text);
    hm::World& world = hm::fuzz::worldForNextInput();
    hm::Assets& assets = hm::Assets::main();
    // The fixed controller holds the clip it loaded with it.
    assets.forget("fuzz/clip.controller.json");
    if (auto clip = assets.load<hm::anim::Clip>("fuzz/input.clip.json")) {
        for (const auto& track : clip->tracks) {
            for (float t : {-1.0f, 0.0f, clip->length * 0.5f, clip->length, clip->length * 2}) {
                hm::anim::sampleValue(track, t);
                hm::anim::keyAt(track, t);
            }
        }
    }
    auto controller = assets.load<hm::anim::Controller>(asController);
    if (!controller || controller->layers.empty())
        controller = assets.load<hm::anim::Controller>("fuzz/clip.controller.json");
    if (!controller) std::abort();  // the fixed controller always loads

    hm::GameObject& rig = world.createObject("rig");
    rig.addComponent<hm::render::SpriteRenderer>();
    hm::GameObject& arm = world.createObject("arm", &rig);
    for (hm::GameObject* part : {&arm, &world.createObject("eyes", &rig), &world.createObject("hand", &arm)})
        part->addComponent<hm::render::SpriteRenderer>();
    auto& animator = *rig.addComponent<hm::anim::Animator>();
    animator.setController(controller);
    hm::fuzz::step(2);
    for (const auto& parameter : controller->parameters) {
        animator.setTrigger(parameter.name);
        animator.setBool(parameter.name, true);
        animator.setFloat(parameter.name, 1.5f);
        animator.setInteger(parameter.name, 3);
    }
    animator.setTrigger("go");
    hm::fuzz::step(3);
    animator.crossFade("other", 0.2f);
    animator.play("input", 0, 0.5f);
    hm::fuzz::step(3);
    return 0;
}
