// The XML object form kept in the preference store, and the Base64 form of its bytes. Whatever reads
// must write back and read again to the same values.
#include <cstddef>
#include <cstdint>
#include <cstdlib>

#include "fuzz/support/fuzz_content.h"
#include "game/persistence/saving/DataConvert.h"
#include "game/persistence/saving/MainSave.h"
#include "game/scenes/cross_scene_system.h"

namespace {

// Every field kind the form knows, under the stored records' own root name so their seeds reach it.
struct EveryKind {
    static constexpr const char* xmlName = "SaveData";
    int32_t test1 = 0;
    float test2 = 0;
    double big = 0;
    bool flag = false;
    std::string text;
    template <class V>
    void visitFields(V&& v) {
        v("test1", test1);
        v("test2", test2);
        v("big", big);
        v("flag", flag);
        v("text", text);
    }
};

template <class T>
void readWriteRead(std::string_view xml) {
    auto first = game::DataConvert::StringToData<T>(xml);
    if (!first) return;
    std::string written = game::DataConvert::DataToString(*first);
    auto second = game::DataConvert::StringToData<T>(written);
    if (!second || game::DataConvert::DataToString(*second) != written) std::abort();
}

}  // namespace

extern "C" int LLVMFuzzerInitialize(int*, char***) {
    hm::fuzz::setUpFuzzRun();
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    std::string_view text = hm::fuzz::asText(data, size);
    readWriteRead<game::MainSave::SaveData>(text);
    readWriteRead<game::Setting>(text);
    readWriteRead<EveryKind>(text);
    if (auto bytes = game::DataConvert::StringToBytes(text)) {
        auto again = game::DataConvert::StringToBytes(game::DataConvert::BytesToString(*bytes));
        if (!again || *again != *bytes) std::abort();
        readWriteRead<game::MainSave::SaveData>(hm::fuzz::asText(bytes->data(), bytes->size()));
    }
    return 0;
}
