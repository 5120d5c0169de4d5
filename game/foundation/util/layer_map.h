#pragma once
#include <string_view>

namespace game {

// Physics layer numbers shared by the collision matrix, masks and scene files.
struct LayerMap {
    static constexpr int PenetrateGround = 10;
    static constexpr int Ground = 12;
    static constexpr int Monster = 13;
    static constexpr int Clip = 14;
    static constexpr int ShotIgnore = 15;
    static constexpr int MonsterDie = 16;
    static constexpr int Wall = 17;
    static constexpr int Laser = 18;
    static constexpr int PenetrateAirGround = 19;
    static constexpr int SenseArea = 22;
    static constexpr int MonsterHurt = 23;
    static constexpr int player1 = 24;
    static constexpr int player2 = 25;
    static constexpr int player1Only = 26;
    static constexpr int player2Only = 27;
    static constexpr int SceneItem = 28;

    // The layer of a name from the project's layer table ("player-1-only"), or -1.
    static constexpr int NameToLayer(std::string_view name) {
        if (name == "player-1-only") return player1Only;
        if (name == "player-2-only") return player2Only;
        if (name == "penetrate-ground") return PenetrateGround;
        if (name == "penetrate-air-ground") return PenetrateAirGround;
        if (name == "ground") return Ground;
        return -1;
    }
};

struct TagMap {
    static constexpr std::string_view untagged = "Untagged";
    static constexpr std::string_view noBlood = "no-blood";
};

}  // namespace game
