#pragma once
#include <filesystem>
#include <functional>

#include "engine/core/type_registry.h"

namespace game {

// The button that wipes every saved game. A first press only asks; a second press within
// `confirmSeconds` (real time) deletes the save slots, the chapter reached ("ep") and the slot
// screenshots, flushes, and restarts the current scene. The player's settings, language and play counts
// stay: they are not saves.
class RemoveSaveData : public hm::Behaviour {
    HM_TYPE(RemoveSaveData)
    static void reflect(hm::TypeBuilder<RemoveSaveData>& t);

    float confirmSeconds = 3;

    void removeSaveData();
    bool waitingForConfirmation() const;

    // Slots -1 (the prologue's) to kLastSlot hold every save the menus and stories make.
    static constexpr int kLastSlot = 99;
    // Deletes the saves at once, without asking; answers whether the store could write it.
    static bool removeSaves(const std::filesystem::path& dataFolder);
    // Restarts the current scene. Empty: the current scene manager reloads the active scene.
    static std::function<void()>& restartScene();

  private:
    double askedAt_ = -1;
};

}  // namespace game
