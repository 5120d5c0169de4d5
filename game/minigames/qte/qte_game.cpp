/*
 * Runs one round of a timing bar, from GameStart to a single report of win or loss. update moves
 * the marker by advancing the phase X and judges the attack button; QTEBar then compares
 * rectangles in lateUpdate and keeps the game's On flag current. A press or a timeout clears
 * Playing and starts a zone animation, whose end event comes back through QTEAnimatorGreen or
 * QTEAnimatorRed into finish. GameStart takes over the level state and the world hold, and both
 * finish and onDisable give them back, with reported_ making sure that this happens once a round.
 */
#include "game/minigames/qte/qte_game.h"

#include <numbers>
#include <random>

#include "engine/core/log.h"
#include "game/audio/sound.h"
#include "game/foundation/util/stochastic.h"
#include "game/level/game_manager.h"
#include "game/minigames/qte/qte_rules.h"
#include "game/minigames/qte/qte_view.h"
#include "game/minigames/ui_piece.h"
#include "game/persistence/data_center.h"

namespace game {

HM_REGISTER(QTEGame, "QTEGame")
HM_REGISTER(QTEBar, "QTEBar")
HM_REGISTER(QTEAnimatorGreen, "QTEAnimatorGreen")
HM_REGISTER(QTEAnimatorRed, "QTEAnimatorRed")

namespace {
constexpr float kHalfPi = std::numbers::pi_v<float> / 2;

void playZone(hm::anim::Animator* zone, const char* state) {
    if (zone && minigame::hasState(*zone, state)) zone->play(state, 0, 0.0f);
}
// The bar plays in the level's QTE state. A level that entered another playing state meanwhile (its
// entry sequence ending under a bar started at once) does not freeze it; menus, game over and scene
// changes do.
bool levelLetsItRun() {
    // Without a level manager there is no state to respect, so the bar runs.
    GameManager* manager = GameManager::The();
    if (!manager) return true;
    switch (manager->aState) {
        case GameManager::State::QTE:
        case GameManager::State::GameWorld:
        case GameManager::State::IntoScene:
            return true;
        default:
            return false;
    }
}

}  // namespace

void QTEGame::reflect(hm::TypeBuilder<QTEGame>& t) {
    t.field("Bar", &QTEGame::Bar)
        .field("Left", &QTEGame::Left)
        .field("Right", &QTEGame::Right)
        .field("GreenArea", &QTEGame::GreenArea)
        .field("RedArea", &QTEGame::RedArea)
        .field("J", &QTEGame::J)
        .field("LoseTimeTrigger", &QTEGame::LoseTimeTrigger)
        .field("NoTimeLimit", &QTEGame::NoTimeLimit)
        .field("Speed", &QTEGame::Speed)
        .field("resultKey", &QTEGame::resultKey)
        .field("inputPlayer", &QTEGame::inputPlayer)
        .field("pressSound", &QTEGame::pressSound)
        .field("winSound", &QTEGame::winSound)
        .field("loseSound", &QTEGame::loseSound);
    t.method("GameStart", &QTEGame::GameStart)
        .method("BarOnArea", &QTEGame::BarOnArea)
        .method("BarExitArea", &QTEGame::BarExitArea)
        .method("AnimatorOnWin", &QTEGame::AnimatorOnWin)
        .method("AnimatorOnLose", &QTEGame::AnimatorOnLose);
}

void QTEGame::start() {
    if (hm::GameObject* hint = J.get()) hint->setActive(false);
    playZone(GreenArea.get(), "none");
    playZone(RedArea.get(), "none");
    // This is the phase of the left end: sin(-pi/2) is -1, so swingFraction gives 0.5 - 0.5 = 0.
    X = -kHalfPi;
}

void QTEGame::startFor(int playerIndex, LevelCharacter* character) {
    inputPlayer = playerIndex;
    keys_.startedBy(character);
    GameStart();
}

void QTEGame::GameStart() {
    if (!gameObject().activeInHierarchy()) gameObject().setActive(true);
    if (GameManager* manager = GameManager::The()) {
        // A restart in the middle of a round finds the level already in QTE. Saving that again
        // would make finish restore QTE and leave the level stuck there, so the first saved state
        // is kept.
        if (!holdsLevel_) levelStateBefore_ = static_cast<int>(manager->aState);
        holdsLevel_ = true;
        manager->aState = GameManager::State::QTE;
    }
    Playing = true;
    // From here on finish and onDisable have something to report or give back; before the first
    // round reported_ is true and both return at once.
    reported_ = false;
    isEnd_ = false;
    playZone(GreenArea.get(), "none");
    playZone(RedArea.get(), "none");
    // The zone animations run on unscaled time, because their end events must arrive even if game
    // time is slowed or stopped.
    for (hm::anim::Animator* zone : {GreenArea.get(), RedArea.get()}) {
        if (zone) zone->updateMode = hm::anim::UpdateMode::UnscaledTime;
    }
    // Between these two phases the sine rises from -1 to 1, so the marker may start anywhere on
    // the bar and, with a positive Speed, moves right first. A phase of 0 is the middle.
    X = std::uniform_real_distribution<float>(-kHalfPi, kHalfPi)(stochastic::generator());
    LoseTimer = 0;
    On = false;
    if (hm::GameObject* hint = J.get()) hint->setActive(false);
    // The marker is placed at once, so it does not show its old position until the first update.
    if (hm::GameObject* marker = Bar.get(); marker && Left && Right)
        qte::placeMarkerX(*marker, qte::markerX(qte::pieceX(*Left), qte::pieceX(*Right), X));
    keys_.opened(inputPlayer);
    hold_.hold();
}

void QTEGame::update() {
    if (!levelLetsItRun()) return;
    const float dt = minigame::delta();
    if (Playing) {
        LoseTimer += dt;
        // Time is tested before the button, so a press in the frame that reaches the limit still
        // loses. With the default of 5, a timer of exactly 5 is already too late.
        if (LoseTimer >= LoseTimeTrigger && !NoTimeLimit) {
            Playing = false;
            lose();
            return;
        }
    }
    // Clearing Playing freezes the marker where it was judged and makes further presses count for
    // nothing. On holds what QTEBar last wrote, so the press is judged by the marker as last
    // placed, before any move in this update.
    if (Playing && keys_.down(InputAction::Attack)) {
        Playing = false;
        play(pressSound);
        if (hm::GameObject* hint = J.get()) hint->setActive(false);
        if (On) {
            hm::anim::Animator* green = GreenArea.get();
            // With the animation, the win is reported by its end event through AnimatorOnWin. A
            // zone without a "green" state would send no such event, so the round is finished
            // directly.
            if (green && minigame::hasState(*green, "green")) {
                green->play("green", 0, 0.0f);
            } else {
                finish(true);
            }
        } else {
            lose();
        }
        return;
    }
    if (!Playing) return;
    // Speed is in radians per second of the mini-game clock. A full swing there and back takes 2
    // pi / Speed, about 0.63 s at the default 10.
    X += Speed * dt;
    if (hm::GameObject* marker = Bar.get(); marker && Left && Right)
        qte::placeMarkerX(*marker, qte::markerX(qte::pieceX(*Left), qte::pieceX(*Right), X));
}

// Like a win, a loss waits for the end event of its animation, or is reported at once where there
// is no "red" state.
void QTEGame::lose() {
    hm::anim::Animator* red = RedArea.get();
    if (red && minigame::hasState(*red, "red")) {
        red->play("red", 0, 0.0f);
    } else {
        finish(false);
    }
}

void QTEGame::BarOnArea() {
    On = true;
    // After a press the marker stands still and the hint stays hidden, hence the test of Playing.
    if (hm::GameObject* hint = J.get(); hint && Playing) hint->setActive(true);
}

void QTEGame::BarExitArea() {
    On = false;
    if (hm::GameObject* hint = J.get()) hint->setActive(false);
}

void QTEGame::AnimatorOnWin() {
    finish(true);
}

void QTEGame::AnimatorOnLose() {
    finish(false);
}

void QTEGame::finish(bool won) {
    // A repeated animation event, or one that arrives after onDisable, ends here without a second
    // callback.
    if (reported_) return;
    reported_ = true;
    Playing = false;
    play(won ? winSound : loseSound);
    if (!resultKey.empty()) DataCenter::setOrAddValueForBoolTable(resultKey, won);
    isEnd_ = true;
    // The old state goes back just while the level is still in QTE. If something else changed it
    // meanwhile, such as a game over, that newer state stands.
    if (GameManager* manager = GameManager::The();
        manager && holdsLevel_ && manager->aState == GameManager::State::QTE)
        manager->aState = static_cast<GameManager::State>(levelStateBefore_);
    holdsLevel_ = false;
    hold_.release();
    // The callback runs last, on a copy, when all flags are settled. It may therefore start a new
    // round or replace OnWin and OnLose without disturbing this call.
    std::function<void()> then = won ? OnWin : OnLose;
    if (then) then();
}

void QTEGame::onDisable() {
    // If the callback of finish switches the object off, reported_ is already true and nothing is
    // given back twice.
    if (reported_) return;
    // Switched off in the middle of a game: nothing is reported, but the level and a waiting story go on.
    reported_ = true;
    Playing = false;
    isEnd_ = true;
    if (GameManager* manager = GameManager::The();
        manager && holdsLevel_ && manager->aState == GameManager::State::QTE)
        manager->aState = static_cast<GameManager::State>(levelStateBefore_);
    holdsLevel_ = false;
    hold_.release();
}

void QTEGame::play(const std::string& clip) const {
    // An empty clip name means that no sound is set for this moment.
    if (!clip.empty()) sound::Play(clip, "sound_qte_bar");
}

void QTEBar::reflect(hm::TypeBuilder<QTEBar>& t) {
    t.field("aQTEGame", &QTEBar::aQTEGame);
}

// Calls go out on a change alone, not in all frames the marker spends over a zone. Running in
// lateUpdate, it sees the position that update has just set.
void QTEBar::lateUpdate() {
    QTEGame* game = aQTEGame.get();
    if (!game) return;
    // Against the game's own flag: a new game counts the marker as outside, so it enters again.
    bool inside = qte::markerOnArea(gameObject(), game->gameObject());
    if (inside == game->On) return;
    if (inside) {
        game->BarOnArea();
    } else {
        game->BarExitArea();
    }
}

void QTEAnimatorGreen::reflect(hm::TypeBuilder<QTEAnimatorGreen>& t) {
    t.field("aQTEGame", &QTEAnimatorGreen::aQTEGame);
    t.method("AnimatorGreen", &QTEAnimatorGreen::AnimatorGreen);
}

void QTEAnimatorGreen::AnimatorGreen() {
    if (QTEGame* game = aQTEGame.get()) game->AnimatorOnWin();
}

void QTEAnimatorRed::reflect(hm::TypeBuilder<QTEAnimatorRed>& t) {
    t.field("aQTEGame", &QTEAnimatorRed::aQTEGame);
    t.method("AnimatorRed", &QTEAnimatorRed::AnimatorRed);
}

void QTEAnimatorRed::AnimatorRed() {
    if (QTEGame* game = aQTEGame.get()) game->AnimatorOnLose();
}

}  // namespace game
