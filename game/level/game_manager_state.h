#pragma once
#include <functional>
#include <glm/glm.hpp>
#include <string>
#include <vector>

#include "engine/core/component.h"
#include "engine/core/game_object.h"
#include "engine/core/handle.h"
#include "game/level/player_state.h"

namespace game {

// The level manager's facts that travel across scene changes. They live here so that the new-game and
// story code can set them before any level manager exists; `GameManager` derives from this.
struct GameManagerState {
    enum class FaceTo { Left = 0, Right = 1 };
    enum class Mode { onePlayer = 0, twoPlayer = 1 };
    using SceneState = PlayerState;

    static inline int NowSaveBlockIndex = -1;
    static inline bool IsChangingMan = false;
    static inline bool LoadMode = false;
    static inline bool SceneResetMode = false;
    static inline bool CrossSceneFullHp = false;
    static inline bool FastTurnScene = false;
    static inline SceneState NewSceneState = SceneState::Normal;
    static inline std::string ChangeToSceneName;
    static inline std::string PlayerGoToPosition;
    static inline std::string PreviousPlayerGoToPosition;
    static inline std::string PreviousChangeScene;
    static inline FaceTo aPlayerFaceTo = FaceTo::Right;
    static inline glm::vec3 PlayerLastPosition{0.0f};
    // Living monsters of this level (they add and remove themselves); emptied when a level manager is made.
    static inline std::vector<hm::Handle<hm::Behaviour>> AliveMonsterz;
    // Monsters that chase the players from scene to scene, and everything carried across scene loads.
    static inline std::vector<hm::Handle<hm::GameObject>> ChasingMonsterz;
    static inline std::vector<hm::Handle<hm::GameObject>> CrossSceneObjectz;
    // Run once when the player confirms the game-over screen.
    static inline std::function<void()> OnPlayerDieRebackToGame;
    // The level manager's save with a screenshot, set while one runs; empty outside levels.
    static inline std::function<void()> toSave;
};

}  // namespace game
