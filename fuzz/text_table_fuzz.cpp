// A word table as the menus read theirs (menus/words.tsv): loaded by a table behaviour with each of its
// separators, keyed, and looked up through a translation handle in Traditional Chinese and in English,
// with the table's own keys and with words it lacks.
#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

#include "engine/assets/assets.h"
#include "engine/core/clock.h"
#include "engine/core/game_object.h"
#include "engine/core/world.h"
#include "engine/scene/scene_manager.h"
#include "fuzz/support/fuzz_content.h"
#include "game/story/language/csv_parser.h"
#include "game/story/language/language_system.h"
#include "game/story/language/multinational_handle.h"

namespace {

hm::ManualClock& clock() {
    static hm::ManualClock* c = new hm::ManualClock;
    return *c;
}

// Never destroyed: at exit the engine's own tables may already be gone.
hm::World& world() {
    static hm::World* w = [] {
        auto* made = new hm::World(&clock());
        made->addSystem<hm::SceneManager>(*made, hm::Assets::main());
        made->setActiveScene(made->createScene("fuzz"));
        return made;
    }();
    return *w;
}

// Destroyed objects go at the end of a frame.
void tick() {
    clock().advance(1.0 / 60.0);
    world().tick();
}

void lookUp(game::MultinationalHandle& words, const game::CSVParser& table) {
    std::vector<std::string> keys = {"Start", "", "EN", "ZH", "Never Written"};
    for (size_t i = 0; i < table.Table.size() && i < 16; ++i) keys.push_back(table.Table[i].front());
    for (int language : {41, 10}) {
        game::LanguageSystem::use(language);
        for (const std::string& key : keys) {
            words.GetLanguage(key);
            for (int count : {-1, 0, 1, 2, 1 << 30}) table.GetDataFromDictionary(key, count);
        }
    }
    words.columnOf("ZH");
    words.columnOf("");
}

}  // namespace

extern "C" int LLVMFuzzerInitialize(int*, char***) {
    hm::fuzz::setUpFuzzRun();
    world();
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    std::string path = hm::fuzz::writeContent("words.tsv", hm::fuzz::asText(data, size));
    for (game::SplitChar split : {game::SplitChar::Tab, game::SplitChar::Comma, game::SplitChar::Speace}) {
        game::MultinationalHandle* words = nullptr;
        game::CSVParser* table = nullptr;
        {
            hm::World::Construction construction(world());
            auto& object = world().createObject("Words");
            table = object.addComponent<game::CSVParser>();
            table->aTextAsset = path;
            table->TheSplitChar = split;
            words = object.addComponent<game::MultinationalHandle>();
        }
        lookUp(*words, *table);
        world().destroy(&words->gameObject());
        tick();
    }
    game::LanguageSystem::use(41);
    return 0;
}
