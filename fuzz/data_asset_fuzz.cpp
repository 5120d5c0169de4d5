// The game's JSON data assets: a language's interface texts, its item table and the project settings,
// each loaded from the input as the game loads them, and the lookups the game makes on what loaded.
#include <cstddef>
#include <cstdint>

#include "engine/assets/assets.h"
#include "fuzz/support/fuzz_content.h"
#include "game/level/item_system.h"
#include "game/menus/text_database.h"
#include "game/persistence/settings/GlobalSetting.h"

extern "C" int LLVMFuzzerInitialize(int*, char***) {
    hm::fuzz::setUpFuzzRun();
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    std::string path = hm::fuzz::writeContent("data.json", hm::fuzz::asText(data, size));
    hm::Assets& assets = hm::Assets::main();
    if (auto texts = assets.load<game::TextDatabase>(path)) {
        for (int chapter : {-1, 0, 1, 2, 1000}) texts->chapterName(chapter);
    }
    assets.load<game::ItemDatabase>(path);
    assets.load<game::GlobalSetting>(path);
    return 0;
}
