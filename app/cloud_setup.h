#pragma once

namespace app {

// Opens the cloud sync for the stored account and lets the logo wait for its first read (or its
// failure). Nothing when no account is set.
void startCloudSync();
// Ends it before the game's stores close.
void stopCloudSync();

}  // namespace app
