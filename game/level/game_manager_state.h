#pragma once
#include <functional>
#include <string>

namespace game {

// The level manager's facts that travel across scene changes. They live here so that the new-game and
// story code can set them before any level manager exists; `GameManager` derives from this.
struct GameManagerState {
    enum class FaceTo { Left = 0, Right = 1 };
    enum class Mode { onePlayer = 0, twoPlayer = 1 };
    enum class SceneState { Normal = 0 };

    static inline int NowSaveBlockIndex = -1;
    static inline bool IsChangingMan = false;
    static inline bool LoadMode = false;
    static inline bool SceneResetMode = false;
    static inline bool CrossSceneFullHp = true;
    static inline SceneState NewSceneState = SceneState::Normal;
    static inline std::string ChangeToSceneName;
    static inline std::string PlayerGoToPosition;
    static inline std::string PreviousChangeScene;
    static inline FaceTo aPlayerFaceTo = FaceTo::Right;
    // The level manager's save with a screenshot, set while one runs; empty outside levels.
    static inline std::function<void()> toSave;
};

}  // namespace game
