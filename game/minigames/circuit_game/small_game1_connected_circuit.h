#pragma once
#include <memory>
#include <string>
#include <vector>

#include <glm/vec2.hpp>

#include "engine/anim/animator.h"
#include "engine/core/handle.h"
#include "engine/core/type_registry.h"
#include "engine/render/sprite.h"
#include "game/minigames/circuit_game/circuit_rules.h"
#include "game/minigames/circuit_game/circuit_view.h"
#include "game/minigames/circuit_game/hurt_watch.h"
#include "game/minigames/mini_game.h"
#include "game/minigames/mini_game_play.h"
#include "game/scenes/story/story_starters.h"

namespace game {

class PlayerControl;

// The circuit box: a grid of tiles (width x height) in columns that one player turns up and down with
// an arrow over the columns, until the middle row spells CorrectAnswer. The win lights the wires, then
// closes; a hurt or the survey key interrupts. The outcome goes to the global float
// "SmallGame1_ConnectedCircuit.result" (1 won, 2 lost, 3 hurt, 4 left by the player), the optional story
// of avgStartData runs afterwards, and isEnd turns true, so a script can also wait on it.
//
// Tiles are interface pieces made from ImageTemplate; each is named after the text behind the "_" of
// its sprite's name ("circuit-tile_1" is a "1"). The game runs on game time, beside the level: the
// world goes on (a hurt may interrupt it), and only the player playing it is held still.
class SmallGame1_ConnectedCircuit : public hm::Behaviour, public MiniGame {
    HM_TYPE(SmallGame1_ConnectedCircuit)
    static void reflect(hm::TypeBuilder<SmallGame1_ConnectedCircuit>& t);

    enum class State {
        Stable = 0,
        Moving = 1,
        Win = 2,
        SafeLoss = 3,
        InterruptBuHurt = 4,
        InterruptByPlayer = 5
    };

    static constexpr const char* resultFloatName = "SmallGame1_ConnectedCircuit.result";

    AvgStartData avgStartData;
    std::vector<hm::Handle<hm::GameObject>> Connectorz;
    std::string WinShowConnectIndexz = "1,3,5,6,8,10";
    std::string CorrectAnswer = "135";
    hm::Handle<hm::GameObject> ImageElement, ImageTemplate;
    std::vector<std::shared_ptr<const hm::render::Sprite>> SpriteSet;
    std::vector<hm::Handle<hm::GameObject>> SetPositionObject;
    int width = 3;
    int height = 5;
    int MiddleY = 2;
    hm::Handle<hm::GameObject> PlayerArrow;
    int PlayerArrowIndex = 1;
    float PlayerArrowSpeed = 900;  // canvas units per second
    int RandomStrength = 10;
    float Speed = 240;  // canvas units per second
    State state = State::Stable;
    std::shared_ptr<const hm::render::Sprite> Topic;
    hm::Handle<hm::GameObject> TopicObject;
    bool Win = false;
    hm::Handle<hm::anim::Animator> WinAnimator;
    bool isIni = false;
    // Sounds (clip paths; empty: none).
    std::string turnSound, stepSound, winSound, stopSound;

    // Starts the game for the player. A game already being played for someone is let go first (no
    // result is written for it). Content that cannot be played is logged and ends at once.
    void Play(PlayerControl& p);
    // Closes and reports; does nothing once closed.
    void Stop();
    void AnimatoeShowConnectWin();
    void AnimatorOver() { Stop(); }
    // Builds the grid once; false (logged) when the content does not fit together.
    bool ini();

    bool isEnd() const override { return isEnd_; }
    void startFor(int playerIndex, LevelCharacter* character) override;
    bool playing() const { return playing_; }
    PlayerControl* player() const;

    // The tile shown at [column, row], and where a tile is going.
    hm::GameObject* Imagez(int column, int row) const;
    glm::vec2 positionz(int column, int row) const;
    glm::vec2 targetOf(const hm::GameObject& tile) const;
    const circuit::Grid& grid() const { return grid_; }

    void update() override;

  private:
    std::string problem() const;
    void shuffle();
    void showOnScreenOf(PlayerControl& p);
    void turn(bool up);
    void applyMoves(const std::vector<circuit::TileMove>& moves, int column);
    void slideAll(float dt);
    void onHurt();
    void play(const std::string& clip) const;

    circuit::Grid grid_;
    std::vector<circuit::TileView> tiles_;
    std::vector<glm::vec2> positions_;  // [column * height + row]
    std::vector<std::string> answer_;
    glm::vec2 arrowAt_{0.0f}, arrowTarget_{0.0f};
    hm::Handle<PlayerControl> player_;
    HurtWatch hurt_;
    minigame::PlayerKeys keys_;
    bool playing_ = false;
    bool isEnd_ = false;
};

}  // namespace game
