#pragma once

namespace game {

class RoomMember;

// Who hears the level: the simple player in a story scene, else the first player character.
RoomMember* hearingMember();
// Fills AudioHooks from the rooms and the players (done when this library loads; tests that reset the
// hooks call it again).
void installRoomAudioHooks();

}  // namespace game
