// A sprite sheet file through loading, lookups by name and reference, and a drawn frame of each sprite.
#include <cstddef>
#include <cstdint>

#include "engine/assets/assets.h"
#include "engine/render/camera.h"
#include "engine/render/sprite.h"
#include "engine/render/sprite_renderer.h"
#include "fuzz/support/fuzz_content.h"
#include "fuzz/support/fuzz_world.h"

namespace {
// At most this many sprites of one sheet are drawn, so a sheet of thousands stays one quick input.
constexpr size_t kDrawnSprites = 16;
}  // namespace

extern "C" int LLVMFuzzerInitialize(int*, char***) {
    hm::fuzz::setUpFuzzRun();
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    std::string path = hm::fuzz::writeContent("input.sheet.json", hm::fuzz::asText(data, size));
    hm::World& world = hm::fuzz::worldForNextInput();
    hm::Assets& assets = hm::Assets::main();
    auto sheet = assets.load<hm::render::SpriteSheet>(path);
    if (!sheet) return 0;
    sheet->find("");
    hm::render::loadSprite(assets, path);
    hm::GameObject& camera = world.createObject("camera");
    camera.transform().setLocalPosition({0, 0, -10});
    camera.addComponent<hm::render::Camera>();
    for (size_t i = 0; i < sheet->sprites.size() && i < kDrawnSprites; ++i) {
        const auto& sprite = sheet->sprites[i];
        sprite->sizeInUnits();
        sprite->uvRect();
        auto* renderer = world.createObject("sprite").addComponent<hm::render::SpriteRenderer>();
        renderer->sprite = hm::render::loadSprite(assets, path + "#" + sprite->name);
        renderer->flipX = i % 2 == 1;
    }
    hm::fuzz::step();
    return 0;
}
