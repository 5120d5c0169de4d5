#pragma once
#include <filesystem>
#include <functional>

#include "engine/core/type_registry.h"

namespace game {

// The button that wipes every saved thing. A first press only asks; a second press within
// `confirmSeconds` (real time) deletes every key of the store and the slot screenshots, flushes, and
// restarts the current scene.
class RemoveSaveData : public hm::Behaviour {
    HM_TYPE(RemoveSaveData)
    static void reflect(hm::TypeBuilder<RemoveSaveData>& t);

    float confirmSeconds = 3;

    void removeSaveData();
    bool waitingForConfirmation() const;

    // Deletes everything at once, without asking; answers whether the store could write it.
    static bool removeEverything(const std::filesystem::path& dataFolder);
    // Restarts the current scene. Empty: the current scene manager reloads the active scene.
    static std::function<void()>& restartScene();

  private:
    double askedAt_ = -1;
};

}  // namespace game
