#pragma once
#include <algorithm>
#include <cstdint>
#include <vector>

#include "engine/core/handle.h"

namespace hm::render {

// The enabled components of one kind, kept as they are enabled and disabled so a frame never scans the
// whole world. Handles, not pointers: a world torn down without disable calls leaves only dead entries.
template <class T>
class Registry {
  public:
    static std::vector<Handle<T>>& all() {
        static std::vector<Handle<T>> entries;
        return entries;
    }
    // Bumped whenever entries come or go, so a cache by position in the list knows when to start over.
    static uint64_t version() { return versionSlot(); }
    static void add(T* item) {
        all().push_back(Handle<T>(item));
        ++versionSlot();
    }
    static void remove(T* item) {
        auto& list = all();
        Handle<T> h(item);
        list.erase(std::remove(list.begin(), list.end(), h), list.end());
        ++versionSlot();
    }
    // Drops entries whose target is gone, keeping order.
    static void prune() {
        auto& list = all();
        auto end = std::remove_if(list.begin(), list.end(), [](const Handle<T>& h) { return !h; });
        if (end == list.end()) return;
        list.erase(end, list.end());
        ++versionSlot();
    }

  private:
    static uint64_t& versionSlot() {
        static uint64_t version = 0;
        return version;
    }
};

}  // namespace hm::render
