#pragma once
#include <cstdint>

namespace game {

// The game's own small record under the key "main".
struct MainSave {
    MainSave() = delete;

    struct SaveData {
        static constexpr const char* xmlName = "SaveData";
        int32_t test1 = 0;
        int32_t test2 = 0;
        template <class V>
        void visitFields(V&& v) {
            v("test1", test1);
            v("test2", test2);
        }
        bool operator==(const SaveData&) const = default;
    };

    // Read from "main" on first use.
    static SaveData& mainSaveData();
    static void Save();
    // Reads "main" again; a record that does not parse is replaced by a fresh one and written back.
    static void Load();
};

}  // namespace game
