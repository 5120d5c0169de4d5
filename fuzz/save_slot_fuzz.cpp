// A save slot load from a preference store holding whatever the input says. The input is the form of
// the golden slot files: one "key<TAB>kind<TAB>value" line per entry, kind int, float or text.
#include <cstddef>
#include <cstdint>
#include <optional>
#include <set>

#include "engine/platform/data_folder.h"
#include "engine/platform/pref_store.h"
#include "fuzz/support/fuzz_content.h"
#include "game/persistence/data_center.h"
#include "game/persistence/saving/SaveSystem.h"
#include "game/persistence/saving/f.h"
#include "game/persistence/saving/value_text.h"

namespace {

hm::platform::PrefStore* store = nullptr;

// The slot number of a "save-block-N:..." key.
std::optional<int32_t> slotOf(std::string_view key) {
    constexpr std::string_view kPrefix = "save-block-";
    if (!key.starts_with(kPrefix)) return std::nullopt;
    key.remove_prefix(kPrefix.size());
    size_t colon = key.find(':');
    if (colon == std::string_view::npos) return std::nullopt;
    return game::parseInt(key.substr(0, colon));
}

}  // namespace

extern "C" int LLVMFuzzerInitialize(int*, char***) {
    hm::fuzz::setUpFuzzRun();
    // Never flushed: each input only fills the store's memory, so a run is not a disk write per input.
    static hm::platform::PrefStore fuzzStore(hm::platform::dataFolder() / "preferences.sqlite");
    fuzzStore.setAutoFlush(false);
    store = &fuzzStore;
    game::f::useStore(store);
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    std::string_view text = hm::fuzz::asText(data, size);
    store->deleteAll();
    std::set<int32_t> slots = {-1, 0};
    for (size_t start = 0; start < text.size();) {
        size_t end = std::min(text.find('\n', start), text.size());
        std::string_view line = text.substr(start, end - start);
        start = end + 1;
        size_t a = line.find('\t');
        size_t b = a == std::string_view::npos ? a : line.find('\t', a + 1);
        if (b == std::string_view::npos) continue;
        std::string_view key = line.substr(0, a), kind = line.substr(a + 1, b - a - 1),
                         value = line.substr(b + 1);
        if (auto slot = slotOf(key)) slots.insert(*slot);
        if (kind == "int") {
            if (auto n = game::parseInt(value)) store->setInt(key, *n);
        } else if (kind == "float") {
            if (auto x = game::parseFloat(value)) store->setFloat(key, *x);
        } else if (kind == "text") {
            store->setString(key, value);
        }
    }
    for (int32_t slot : slots) {
        game::DataCenter::GlobalDataBoolTable.clear();
        game::DataCenter::GlobalDataFloatTable.clear();
        game::SaveSystem save(slot);
        save.IsExit();
        save.LoadChapter();
        save.justLoad();
    }
    return 0;
}
