#pragma once
#include <functional>

namespace game {

// The cloud copy of the progress. Both calls do nothing until a cloud-save service installs itself.
struct SaveHub {
    SaveHub() = delete;

    static void save();
    static void load();

    struct Service {
        std::function<void()> save;
        std::function<void()> load;
    };
    // The active service; empty members when there is none.
    static Service& service();
};

}  // namespace game
