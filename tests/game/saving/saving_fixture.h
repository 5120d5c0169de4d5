#pragma once
#include <gtest/gtest.h>
#include <stdlib.h>

#include <bit>
#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include "engine/platform/data_folder.h"
#include "engine/platform/pref_store.h"
#include "game/persistence/data_center.h"
#include "game/persistence/saving/SaveSystem.h"
#include "game/persistence/saving/f.h"

namespace game::test {

// A fresh data folder with its own store for each test; f, the tables and the hooks start clean.
class SavingTest : public ::testing::Test {
  protected:
    void SetUp() override {
        std::string pattern = (std::filesystem::temp_directory_path() / "hm-saving-XXXXXX").string();
        folder = ::mkdtemp(pattern.data());
        hm::platform::setDataFolderOverride(folder);
        resetStatics();
        reopen();
    }
    void TearDown() override {
        f::useStore(nullptr);
        store.reset();
        resetStatics();
        std::error_code ec;
        std::filesystem::remove_all(folder, ec);
    }

    std::filesystem::path storeFile() const { return folder / "preferences.sqlite"; }

    // Closes the store (flushing what is pending) and opens it again from the file.
    void reopen() {
        f::useStore(nullptr);
        store.reset();
        store = std::make_unique<hm::platform::PrefStore>(storeFile());
        f::useStore(store.get());
    }

    // What a crash right now would leave: the committed state, read through a second connection.
    std::unique_ptr<hm::platform::PrefStore> onDisk() const {
        return std::make_unique<hm::platform::PrefStore>(storeFile());
    }

    static void resetStatics() {
        f::InTimeSave = true;
        f::DebugMode = false;
        f::LoadCount = 0;
        f::SaveCount = 0;
        DataCenter::GlobalDataBoolTable.clear();
        DataCenter::GlobalDataFloatTable.clear();
        SaveSystem::hooks() = {};
    }

    std::filesystem::path folder;
    std::unique_ptr<hm::platform::PrefStore> store;
};

inline uint32_t bits(float value) {
    return std::bit_cast<uint32_t>(value);
}

template <class V>
std::vector<std::pair<std::string, V>> entries(const OrderedTable<V>& table) {
    return {table.begin(), table.end()};
}

}  // namespace game::test
