/*
 * Reads the lock's pin types, pins and picks from JSON by pairing key names with struct members
 * and passing them to game::readMembers, whose result is returned unchanged.
 */
#include "game/minigames/lock_game/lock_parts.h"

#include "game/foundation/util/member_codec.h"

namespace hm {

bool FieldCodec<game::LockGameLockType>::read(const Json& j, game::LockGameLockType& out,
                                              const RefResolver& refs, std::string& error) {
    using T = game::LockGameLockType;
    // The quoted names are the keys in the scene data, so renaming one here breaks content that
    // uses it.
    return game::readMembers(j, out, refs, error, game::member("down", &T::down), game::member("up", &T::up),
                             game::member("lockHeight", &T::lockHeight),
                             game::member("offsetYPosition", &T::offsetYPosition));
}

bool FieldCodec<game::LockGameTeam>::read(const Json& j, game::LockGameTeam& out, const RefResolver& refs,
                                          std::string& error) {
    using T = game::LockGameTeam;
    // index is left out because LockGame::open() numbers the pins by position. A pin read as set
    // stays set through opening if its lock height is above 0.
    return game::readMembers(j, out, refs, error, game::member("down", &T::down), game::member("up", &T::up),
                             game::member("locked", &T::locked), game::member("height", &T::height),
                             game::member("isLocked", &T::isLocked), game::member("LockType", &T::LockType));
}

bool FieldCodec<game::LockGameTool>::read(const Json& j, game::LockGameTool& out, const RefResolver& refs,
                                          std::string& error) {
    using T = game::LockGameTool;
    // For an offered pick the height read here is replaced on opening.
    return game::readMembers(j, out, refs, error, game::member("tool", &T::tool),
                             game::member("effectIndex", &T::effectIndex),
                             game::member("height", &T::height));
}

}  // namespace hm
