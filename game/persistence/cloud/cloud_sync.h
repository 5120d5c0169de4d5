#pragma once
#include <string>

namespace game {

class CloudSaveService;

// The game's one cloud service, for the stored account. Opening connects it to the saves (SaveHub);
// with no account, or one whose password is missing, there is none (`why` says so) and the game plays
// on this machine's values alone.
CloudSaveService* openCloudSync(std::string& why);
// Ends requests in progress and forgets the service (sign out, quit).
void closeCloudSync();

}  // namespace game
