/*
 * Runs the circuit puzzle for one player, from taking their control to reporting the outcome. Play
 * prepares the board through ini, watches for hurts and shuffles; update then reads keys while the
 * state is Stable and waits while it is Moving. A win, a hurt or the player's own exit sets the
 * state first and then calls Stop, which turns that state into a result code, gives control back
 * and starts the follow-up story. grid_ holds the true arrangement and changes at once, while
 * tiles_ holds the pictures that slide after it.
 */
#include "game/minigames/circuit_game/small_game1_connected_circuit.h"

#include <algorithm>

#include "engine/core/log.h"
#include "engine/render/camera.h"
#include "engine/ui/canvas.h"
#include "game/audio/sound.h"
#include "game/foundation/base/GameTimer.h"
#include "game/foundation/util/stochastic.h"
#include "game/level/game_manager.h"
#include "game/minigames/ui_piece.h"
#include "game/persistence/data_center.h"
#include "game/player/player_control.h"

namespace game {

HM_REGISTER(SmallGame1_ConnectedCircuit, "SmallGame1_ConnectedCircuit")

void SmallGame1_ConnectedCircuit::reflect(hm::TypeBuilder<SmallGame1_ConnectedCircuit>& t) {
    using C = SmallGame1_ConnectedCircuit;
    t.field("avgStartData", &C::avgStartData)
        .field("Connectorz", &C::Connectorz)
        .field("WinShowConnectIndexz", &C::WinShowConnectIndexz)
        .field("CorrectAnswer", &C::CorrectAnswer)
        .field("ImageElement", &C::ImageElement)
        .field("ImageTemplate", &C::ImageTemplate)
        .field("SpriteSet", &C::SpriteSet)
        .field("SetPositionObject", &C::SetPositionObject)
        .field("width", &C::width)
        .field("height", &C::height)
        .field("MiddleY", &C::MiddleY)
        .field("PlayerArrow", &C::PlayerArrow)
        .field("PlayerArrowIndex", &C::PlayerArrowIndex)
        .field("PlayerArrowSpeed", &C::PlayerArrowSpeed)
        .field("RandomStrength", &C::RandomStrength)
        .field("Speed", &C::Speed)
        .field("Topic", &C::Topic)
        .field("TopicObject", &C::TopicObject)
        .field("WinAnimator", &C::WinAnimator)
        .field("turnSound", &C::turnSound)
        .field("stepSound", &C::stepSound)
        .field("winSound", &C::winSound)
        .field("stopSound", &C::stopSound);
    t.method("AnimatoeShowConnectWin", &C::AnimatoeShowConnectWin).method("AnimatorOver", &C::AnimatorOver);
}

// Returns the first fault found in the configured fields, or an empty string. The order matters:
// the list sizes are checked before the loop indexes them, and ini relies on all of it without
// checking again.
std::string SmallGame1_ConnectedCircuit::problem() const {
    const std::string who = "SmallGame1_ConnectedCircuit(" + gameObject().path() + "):";
    if (width < 1 || height < 1) return who + "width與height必須至少為1";
    if (MiddleY < 0 || MiddleY >= height)
        return who + "MiddleY " + std::to_string(MiddleY) + "不在0到height-1之間";
    const size_t cells = static_cast<size_t>(width * height);
    if (SpriteSet.size() != cells)
        return who + "SpriteSet需要" + std::to_string(cells) + "張圖，卻有" +
               std::to_string(SpriteSet.size());
    if (SetPositionObject.size() != cells)
        return who + "SetPositionObject需要" + std::to_string(cells) + "個位置，卻有" +
               std::to_string(SetPositionObject.size());
    // Counted in code points, not bytes, so a three-character Chinese answer fits width 3.
    if (circuit::letters(CorrectAnswer).size() != static_cast<size_t>(width))
        return who + "CorrectAnswer「" + CorrectAnswer + "」的字數與width " + std::to_string(width) + "不同";
    for (size_t k = 0; k < cells; ++k) {
        if (!SpriteSet[k]) return who + "SpriteSet[" + std::to_string(k) + "]沒有圖";
        if (!circuit::tileName(SpriteSet[k]->name))
            return who + "圖「" + SpriteSet[k]->name + "」的名稱沒有「_」，無法得知它的代號";
        if (!SetPositionObject[k]) return who + "SetPositionObject[" + std::to_string(k) + "]不存在";
    }
    if (!ImageElement || !ImageTemplate) return who + "缺少ImageElement或ImageTemplate";
    return {};
}

// Builds the board once; later calls return true at once. After a fault isIni stays false, so the
// next Play checks the fields again.
bool SmallGame1_ConnectedCircuit::ini() {
    if (isIni) return true;
    if (std::string why = problem(); !why.empty()) {
        hm::log::error(why);
        return false;
    }
    if (hm::GameObject* topic = TopicObject.get(); topic && Topic) minigame::showSprite(*topic, Topic);
    std::vector<std::string> names;
    positions_.assign(static_cast<size_t>(width * height), glm::vec2(0.0f));
    tiles_.clear();
    // Goes row by row so that tile k lands at tiles_[k] and names[k], the numbering gridOf uses.
    // In another order pictures and letters would no longer belong together.
    for (int r = 0; r < height; ++r) {
        for (int c = 0; c < width; ++c) {
            const size_t k = static_cast<size_t>(r * width + c);
            hm::GameObject& marker = *SetPositionObject[k];
            const glm::vec2 at(minigame::localPlace(marker));
            // Stored by column, the layout of Grid::cells and the one positionz reads.
            positions_[static_cast<size_t>(c * height + r)] = at;
            // problem() has refused sprite names without "_", so the optional holds a value here.
            std::string name = *circuit::tileName(SpriteSet[k]->name);
            hm::GameObject* tile = circuit::makeTile(*ImageTemplate, *ImageElement, name, SpriteSet[k], at);
            tiles_.push_back({hm::Handle<hm::GameObject>(tile), at, at});
            names.push_back(std::move(name));
            // The marker only supplies the position; the tile now stands in its place.
            marker.setActive(false);
        }
    }
    grid_ = circuit::gridOf(width, height, std::move(names));
    answer_ = circuit::letters(CorrectAnswer);
    std::vector<std::string> bad;
    // Called only to collect the bad entries for the warning; the good ones are parsed again when
    // the wires light up.
    circuit::wireIndices(WinShowConnectIndexz, static_cast<int>(Connectorz.size()), &bad);
    for (const std::string& entry : bad)
        hm::log::warning("SmallGame1_ConnectedCircuit:WinShowConnectIndexz的「" + entry +
                         "」不是Connectorz的編號，略過");
    arrowTarget_ = positionz(std::clamp(PlayerArrowIndex, 0, width - 1), MiddleY);
    arrowAt_ = arrowTarget_;
    if (hm::GameObject* arrow = PlayerArrow.get()) minigame::place(*arrow, {arrowAt_, 0});
    // Set last, once the grid, positions and tiles it vouches for exist.
    isIni = true;
    return true;
}

glm::vec2 SmallGame1_ConnectedCircuit::positionz(int column, int row) const {
    return positions_[static_cast<size_t>(column * height + row)];
}

hm::GameObject* SmallGame1_ConnectedCircuit::Imagez(int column, int row) const {
    if (!isIni) return nullptr;
    return tiles_[static_cast<size_t>(grid_.at(column, row))].image.get();
}

// Gives the place a tile is heading for, which differs from where it is drawn during a turn. An
// object that is none of this board's tiles gives (0, 0).
glm::vec2 SmallGame1_ConnectedCircuit::targetOf(const hm::GameObject& tile) const {
    for (const auto& view : tiles_) {
        if (view.image.get() == &tile) return view.target;
    }
    return glm::vec2(0.0f);
}

PlayerControl* SmallGame1_ConnectedCircuit::player() const {
    return player_.get();
}

// Only a PlayerControl can play. For another character, or null, the game is marked as ended
// without having begun.
void SmallGame1_ConnectedCircuit::startFor(int, LevelCharacter* character) {
    if (auto* p = dynamic_cast<PlayerControl*>(character)) {
        Play(*p);
        return;
    }
    hm::log::error("SmallGame1_ConnectedCircuit:只有關卡中的玩家角色可以玩接電路");
    isEnd_ = true;
}

void SmallGame1_ConnectedCircuit::Play(PlayerControl& p) {
    // A new start during a game lets the earlier player go first, or they would stay without
    // control. No result is written and no story starts for the broken-off round.
    if (playing_) {
        if (PlayerControl* before = player_.get()) before->Controllable = true;
        hurt_.reset();
        playing_ = false;
    }
    // Comes before control is taken, so a faulty setup ends the game and leaves the player free to
    // move.
    if (!ini()) {
        isEnd_ = true;
        return;
    }
    state = State::Stable;
    Win = false;
    isEnd_ = false;
    playing_ = true;
    player_ = hm::Handle<PlayerControl>(&p);
    p.Controllable = false;
    // The callback holds a handle, not this, so a hurt after the game object is gone does nothing.
    hm::Handle<SmallGame1_ConnectedCircuit> self(this);
    hurt_.watch(p, [self] {
        if (auto* game = self.get()) game->onHurt();
    });
    gameObject().setActive(true);
    if (hm::GameObject* display = p.UI.get())
        GameManager::SetLayerRecursively(&gameObject(), display->layer());
    showOnScreenOf(p);
    shuffle();
    keys_.startedBy(&p);
    keys_.opened(p.PlayerIndex);
}

// In split screen the box is drawn in the player's own view: its canvas follows the camera of the player's
// display when that display is a canvas bound to one, and covers the screen otherwise.
void SmallGame1_ConnectedCircuit::showOnScreenOf(PlayerControl& p) {
    auto* canvas = gameObject().getComponent<hm::ui::Canvas>();
    if (!canvas) return;
    hm::GameObject* display = p.UI.get();
    const auto* own = display ? display->getComponent<hm::ui::Canvas>() : nullptr;
    // Stays null when the player has no display, the display has no canvas, or that canvas has no
    // bound camera; all three lead to the overlay mode below.
    hm::render::Camera* camera = own ? own->boundCamera() : nullptr;
    canvas->renderMode =
        camera ? hm::ui::RenderMode::ScreenSpaceCamera : hm::ui::RenderMode::ScreenSpaceOverlay;
    canvas->worldCamera = hm::Handle<hm::render::Camera>(camera);
}

// Works on the grid as the last round left it, not on the starting order. The wires are hidden
// first because a won round leaves them lit.
void SmallGame1_ConnectedCircuit::shuffle() {
    circuit::hideAllWires(Connectorz);
    // A failure is only logged: the board then starts solved, and update counts it as won in its
    // first Stable frame.
    if (!circuit::shuffle(grid_, stochastic::generator(), RandomStrength, answer_, MiddleY))
        hm::log::error("SmallGame1_ConnectedCircuit:每一種排法都已經是答案，無法打亂");
    for (int c = 0; c < width; ++c) {
        for (int r = 0; r < height; ++r) {
            circuit::TileView& tile = tiles_[static_cast<size_t>(grid_.at(c, r))];
            // Both are set, so the shuffled tiles appear in place instead of sliding there.
            tile.at = tile.target = positionz(c, r);
            circuit::drawTile(tile);
        }
    }
}

// The column is used as an index, so the caller must clamp PlayerArrowIndex first. Moving blocks
// the keys until the tiles have arrived.
void SmallGame1_ConnectedCircuit::turn(bool up) {
    state = State::Moving;
    const int column = PlayerArrowIndex;
    applyMoves(up ? circuit::turnUp(grid_, column) : circuit::turnDown(grid_, column), column);
    play(turnSound);
}

void SmallGame1_ConnectedCircuit::applyMoves(const std::vector<circuit::TileMove>& moves, int column) {
    for (const circuit::TileMove& move : moves) {
        circuit::TileView& tile = tiles_[static_cast<size_t>(move.tile)];
        tile.target = positionz(column, move.row);
        // The wrapping tile is placed at once, or it would slide across the whole column. In a
        // down turn with height 5 it goes from row 0 straight to row 4 while the other four slide
        // one row.
        if (move.jump) {
            tile.at = tile.target;
            circuit::drawTile(tile);
        }
    }
}

void SmallGame1_ConnectedCircuit::update() {
    if (!playing_) return;
    const float dt = GameTimer::DeltaTime();
    if (state == State::Stable) {
        // One chain, so a frame handles at most one action, left before right, then up, down and
        // leaving.
        if (keys_.down(InputAction::LeftMove)) {
            // The sound plays only if the arrow can move, while the index changes regardless: left
            // at 0 gives -1 silently, and the clamp below restores 0.
            if (PlayerArrowIndex > 0) play(stepSound);
            --PlayerArrowIndex;
        } else if (keys_.down(InputAction::RightMove)) {
            if (PlayerArrowIndex < width - 1) play(stepSound);
            ++PlayerArrowIndex;
        } else if (keys_.down(InputAction::UpMove) || keys_.down(InputAction::Jump)) {
            // The index is also a settable field and the clamp at the end of this branch comes too
            // late for turn, so it is limited here.
            PlayerArrowIndex = std::clamp(PlayerArrowIndex, 0, width - 1);
            turn(true);
        } else if (keys_.down(InputAction::DownMove)) {
            PlayerArrowIndex = std::clamp(PlayerArrowIndex, 0, width - 1);
            turn(false);
        } else if (keys_.down(InputAction::Survey)) {
            state = State::InterruptByPlayer;
            Stop();
            return;
        }
        // Checked in the same frame as a turn, since grid_ already holds the new arrangement. A
        // winning turn thus goes from Moving straight to Win, and slideAll brings the tiles home
        // during the animation.
        Win = circuit::solved(grid_, answer_, MiddleY);
        if (Win) {
            state = State::Win;
            play(winSound);
            hm::anim::Animator* animator = WinAnimator.get();
            // In the Win state update reads no keys and onHurt is ignored, so without the
            // animation this code must light the wires and stop by itself.
            if (animator && minigame::hasState(*animator, "win")) {
                animator->play("win", 0, 0.0f);
            } else {
                hm::log::warning("SmallGame1_ConnectedCircuit:沒有「win」動畫，直接亮起電線並結束");
                AnimatoeShowConnectWin();
                Stop();
                return;
            }
        }
        // Undoes a step past either end before the index picks the arrow's target.
        PlayerArrowIndex = std::clamp(PlayerArrowIndex, 0, width - 1);
        arrowTarget_ = positionz(PlayerArrowIndex, MiddleY);
    } else if (state == State::Moving) {
        bool all = true;
        // Looks at the positions from the previous frame's slide, so keys work again one frame
        // after the last tile lands.
        for (const auto& tile : tiles_) all &= circuit::arrived(tile.at, tile.target);
        if (all) state = State::Stable;
    }
    // Runs in the Win state too, and lets the arrow finish its way while a column turns.
    slideAll(dt);
}

// Steps are speed times dt, so the pace does not depend on the frame rate. Tiles that have arrived
// are neither moved nor redrawn.
void SmallGame1_ConnectedCircuit::slideAll(float dt) {
    for (auto& tile : tiles_) {
        if (circuit::arrived(tile.at, tile.target)) continue;
        tile.at = circuit::slide(tile.at, tile.target, Speed * dt);
        circuit::drawTile(tile);
    }
    if (!circuit::arrived(arrowAt_, arrowTarget_)) {
        arrowAt_ = circuit::slide(arrowAt_, arrowTarget_, PlayerArrowSpeed * dt);
        if (hm::GameObject* arrow = PlayerArrow.get()) minigame::place(*arrow, {arrowAt_, 0});
    }
}

void SmallGame1_ConnectedCircuit::AnimatoeShowConnectWin() {
    // Entries that are no valid wire index are left out here without a message; ini has already
    // warned about them.
    circuit::showWires(Connectorz,
                       circuit::wireIndices(WinShowConnectIndexz, static_cast<int>(Connectorz.size())), true);
}

void SmallGame1_ConnectedCircuit::onHurt() {
    // Once the puzzle is won the outcome stands: a hurt during the win animation changes nothing.
    if (!playing_ || state == State::Win) return;
    state = State::InterruptBuHurt;
    Stop();
}

// Ends the round according to state, which the caller must set beforehand. A second call does
// nothing, since playing_ is already off.
void SmallGame1_ConnectedCircuit::Stop() {
    if (!playing_) return;
    playing_ = false;
    // Taken before player_ is cleared below, because the story at the end still needs the player.
    PlayerControl* p = player_.get();
    if (p) p->Controllable = true;
    hurt_.reset();
    gameObject().setActive(false);
    switch (state) {
        case State::Win:
            DataCenter::setOrAddValueForFloatTable(resultFloatName, 1);
            break;
        case State::SafeLoss:
            DataCenter::setOrAddValueForFloatTable(resultFloatName, 2);
            break;
        case State::InterruptBuHurt:
            DataCenter::setOrAddValueForFloatTable(resultFloatName, 3);
            break;
        case State::InterruptByPlayer:
            DataCenter::setOrAddValueForFloatTable(resultFloatName, 4);
            break;
        // Stopped in mid-game without an outcome, the round writes nothing and the table keeps its
        // earlier value.
        case State::Stable:
        case State::Moving:
            break;
    }
    if (state != State::Win) play(stopSound);
    isEnd_ = true;
    player_ = {};
    // Comes last, when control is back and the round is marked as ended, so a story that starts
    // this game again is not undone by the rest of Stop. If the player is gone, the story starts
    // without one.
    if (!avgStartData.story.empty()) {
        if (p) {
            avgStartData.start(*p, &gameObject());
        } else {
            avgStartData.start(&gameObject());
        }
    }
}

void SmallGame1_ConnectedCircuit::play(const std::string& clip) const {
    // An empty clip name means no sound is set for that event.
    if (!clip.empty()) sound::Play(clip, "sound_circuit");
}

}  // namespace game
