#pragma once
#include <filesystem>
#include <string>

#include "engine/platform/pref_store.h"

namespace game {

// What the player is told when the store could not be opened as it should: empty when it opened well.
std::string storeHealthNotice(const hm::platform::PrefStore& store);

// Run once for each store the game starts using: shows storeHealthNotice on screen, and removes the
// screenshots a killed run left half written ("screen-<slot>.png.tmp") beside a store it may write.
void storeOpened(const hm::platform::PrefStore& store);

}  // namespace game
