// Effect-text markup through the reader, then through the layout, word breaks and reveal of a real text
// display. Style and hidden passages carry over from one text to the next, so the reader reads the text
// once more with what the first reading left.
#include <cstddef>
#include <cstdint>

#include "engine/core/clock.h"
#include "engine/core/world.h"
#include "engine/render/render_system.h"
#include "engine/render/text/font.h"
#include "engine/ui/canvas.h"
#include "engine/ui/ui_system.h"
#include "fuzz/support/fuzz_content.h"
#include "game/story/effect/effect_text_shower.h"
#include "game/story/effect/markup.h"
#include "game/story/effect/qiv_effect_text_script.h"

extern "C" int LLVMFuzzerInitialize(int*, char***) {
    hm::fuzz::setUpFuzzRun();
    if (auto font = hm::render::loadSystemFont()) hm::render::setDefaultFont(std::move(font));
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    std::string_view text = hm::fuzz::asText(data, size);
    game::MarkupState markup;
    std::vector<game::EffectBox> boxes;
    auto everyOtherSwitch = [](const std::string& key) { return key.size() % 2 == 0; };
    for (int pass = 0; pass < 2; ++pass) {
        boxes.clear();
        game::parseEffectText(text, U"\r", markup, everyOtherSwitch, boxes);
        game::visibleText(boxes);
    }

    hm::ManualClock clock;
    hm::World world(&clock);
    world.createScene("fuzz");
    hm::render::installNull(world, {1280, 720});
    hm::ui::install(world);
    hm::GameObject& canvas = world.createObject("canvas");
    canvas.addComponent<hm::ui::Canvas>();
    hm::GameObject& pool = world.createObject("pool", &canvas);
    pool.addComponent<hm::ui::UIRect>()->sizeDelta = {788, 180};
    auto& shower = *canvas.addComponent<game::EffectTextShower>();
    auto& script = *canvas.addComponent<game::QIVEffectTextScript1>();
    shower.flowLayoutGroup = hm::Handle<hm::GameObject>(&pool);
    script.aEffectTextShower = hm::Handle<game::EffectTextShower>(&shower);
    script.Script = std::string(text);
    script.startText();
    clock.advance(1.0 / 60.0);
    world.tick();
    shower.ShowAllText();
    clock.advance(1.0 / 60.0);
    world.tick();
    return 0;
}
