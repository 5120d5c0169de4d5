#pragma once
#include <stdlib.h>

#include <filesystem>
#include <optional>
#include <string>

#include "engine/platform/pref_store.h"
#include "game/persistence/saving/f.h"

namespace hm::test {

// A fresh preference store in a temporary folder of its own, used by the game's store gateway while it
// lives. Header only: the tests that use it link the saving module themselves.
class TempPrefStore {
  public:
    TempPrefStore() {
        std::string pattern = (std::filesystem::temp_directory_path() / "hm-prefs-XXXXXX").string();
        folder_ = ::mkdtemp(pattern.data());
        store_.emplace(folder_ / "preferences.sqlite");
        game::f::useStore(&*store_);
    }
    ~TempPrefStore() {
        game::f::useStore(nullptr);
        store_.reset();
        std::error_code ignored;
        std::filesystem::remove_all(folder_, ignored);
    }
    TempPrefStore(const TempPrefStore&) = delete;
    TempPrefStore& operator=(const TempPrefStore&) = delete;

    platform::PrefStore* operator->() { return &*store_; }

  private:
    std::filesystem::path folder_;
    std::optional<platform::PrefStore> store_;
};

}  // namespace hm::test
