#pragma once

namespace game {

// A player character's state (stored as an integer; the level manager and doors read and write it).
enum class PlayerState {
    Normal = 0,
    Against = 1,
    Lying = 2,
    Stop = 3,
    Hide = 4,
    Crawl = 5,
    CarryObject = 6,
    WakingUp = 7,
    Climb = 8,
    died = 9,
};

}  // namespace game
