#pragma once

namespace game {

class GamePreload;

// Adds to the preload's sound list every sound that a story script of the loaded scenes plays through
// "［執行流程語言［play-sound,<path>,..." and that neither the list nor a sound player of the scenes
// already holds (inactive objects included). Logs "發現N個AVG", each path + "已加入", and path + "找不到"
// for a path without a clip. Answers how many were added.
int crawlAllAVGPlaySound(GamePreload& preload);

}  // namespace game
