/*
 * Runs the pin lock in the scene: the pins and picks hold the heights, and the rules in game::lock
 * work on copies of them. An opening fits the pins with their types, checks the content and resets
 * the heights; after that update() turns at most one key a frame into a step or a push. content()
 * and state() gather the numbers, a rule changes the copy, and apply() writes it back and draws. A
 * routine lowers the pins over several frames, and keys are ignored while it runs.
 */
#include "game/minigames/lock_game/lock_game.h"

#include "engine/core/log.h"
#include "game/audio/sound.h"
#include "game/foundation/behaviours/spawning.h"
#include "game/minigames/ui_piece.h"

namespace game {

HM_REGISTER(LockGame, "LockGame")

void LockGame::reflect(hm::TypeBuilder<LockGame>& t) {
    // The progress of play (nowWantToolIndex, moving, upMoving, win) is not registered; a
    // successful open() sets it afresh.
    t.field("wantToolIndex", &LockGame::wantToolIndex)
        .field("wantTeamType", &LockGame::wantTeamType)
        .field("toolLib", &LockGame::toolLib)
        .field("lockTypeList", &LockGame::lockTypeList)
        .field("teams", &LockGame::teams)
        .field("unit", &LockGame::unit)
        .field("spaceX", &LockGame::spaceX)
        .field("upHeight", &LockGame::upHeight)
        .field("heightMax", &LockGame::heightMax)
        .field("originDownPosition", &LockGame::originDownPosition)
        .field("originUpPosition", &LockGame::originUpPosition)
        .field("lockedYPosition", &LockGame::lockedYPosition)
        .field("NYPosition", &LockGame::NYPosition)
        .field("downCDTimer", &LockGame::downCDTimer)
        .field("moveOneUnitSecond", &LockGame::moveOneUnitSecond)
        .field("inputPlayer", &LockGame::inputPlayer)
        .field("pixelScale", &LockGame::pixelScale)
        .field("pushSound", &LockGame::pushSound)
        .field("setSound", &LockGame::setSound)
        .field("stepSound", &LockGame::stepSound)
        .field("openSound", &LockGame::openSound);
}

void LockGame::startFor(int playerIndex, LevelCharacter* character) {
    inputPlayer = playerIndex;
    keys_.startedBy(character);
    // An object that is already active opens here directly; an inactive one opens through
    // onEnable(). inputPlayer is stored first because open() hands it to keys_.
    if (gameObject().activeInHierarchy()) {
        open();
    } else {
        gameObject().setActive(true);
    }
}

void LockGame::setOrigin(const hm::Transform& up, const hm::Transform& down) {
    originUpPosition = minigame::localPlace(up.gameObject());
    originDownPosition = minigame::localPlace(down.gameObject());
}

void LockGame::setLockedYPosition(const hm::Transform& marker) {
    lockedYPosition = minigame::localPlace(marker.gameObject()).y;
}

void LockGame::setNYPosition(const hm::Transform& pickRest) {
    NYPosition = minigame::localPlace(pickRest.gameObject()).y;
}

// Points into lockTypeList, so the answer must not be kept across a change of that list. Null when
// the pin's index is outside it.
const LockGame::LockType* LockGame::lockTypeOf(const Team& team) const {
    if (team.LockType < 0 || team.LockType >= static_cast<int>(lockTypeList.size())) return nullptr;
    return &lockTypeList[static_cast<size_t>(team.LockType)];
}

void LockGame::setLockType(Team& team, int type) {
    if (type < 0 || type >= static_cast<int>(lockTypeList.size())) {
        hm::log::warning("LockGame:鎖針" + std::to_string(team.index) + "的種類" + std::to_string(type) +
                         "不在lockTypeList裡，保持原樣");
        return;
    }
    team.LockType = type;
    // The marker's place depends on team.index, which open() assigns just before it calls this.
    if (hm::GameObject* marker = team.locked.get())
        minigame::place(*marker, lock::markerAt(layout(), team.index));
    lock::dressPin(team, lockTypeList[static_cast<size_t>(type)], pixelScale);
}

// Goes through the same rule as the game's own moves: a set pin stays set only when the new height
// is below its lock height. Without a valid type the lock height counts as 0 and nothing is drawn.
void LockGame::setHeight(Team& team, int height) {
    const LockType* type = lockTypeOf(team);
    lock::Pin pin{team.height, team.isLocked};
    lock::setPinHeight(pin, height, type ? type->lockHeight : 0);
    team.height = pin.height;
    team.isLocked = pin.isLocked;
    if (type) lock::drawPin(layout(), team, *type);
}

lock::Layout LockGame::layout() const {
    return {originDownPosition, originUpPosition, lockedYPosition, NYPosition, unit, spaceX};
}

lock::Content LockGame::content() const {
    lock::Content c;
    c.upHeight = upHeight;
    c.heightMax = heightMax;
    c.offered = wantToolIndex;
    for (const Team& team : teams) {
        const LockType* type = lockTypeOf(team);
        // A pin without a valid type still gets an entry, so positions in lockHeights keep
        // matching those in teams.
        c.lockHeights.push_back(type ? type->lockHeight : 0);
    }
    for (const Tool& tool : toolLib) c.toolEffects.push_back(tool.effectIndex);
    return c;
}

lock::State LockGame::state() const {
    lock::State s;
    for (const Team& team : teams) s.pins.push_back({team.height, team.isLocked});
    for (const Tool& tool : toolLib) s.toolHeights.push_back(tool.height);
    s.nowWantToolIndex = nowWantToolIndex;
    s.upMoving = upMoving;
    s.win = win;
    return s;
}

std::optional<std::vector<lock::LockKey>> LockGame::solution() const {
    // The rules index the offered picks and the pins without checking them, so only content that
    // passed lock::problem() goes to the solver.
    if (!playable_) return std::nullopt;
    return lock::solve(content(), state());
}

// The state must come from state() on the same lists, since its entries are matched to teams and
// toolLib by position.
void LockGame::apply(const lock::State& s) {
    for (size_t i = 0; i < teams.size(); ++i) {
        teams[i].height = s.pins[i].height;
        teams[i].isLocked = s.pins[i].isLocked;
    }
    for (size_t i = 0; i < toolLib.size(); ++i) toolLib[i].height = s.toolHeights[i];
    nowWantToolIndex = s.nowWantToolIndex;
    upMoving = s.upMoving;
    win = s.win;
    draw();
}

void LockGame::draw() {
    for (const Team& team : teams) {
        if (const LockType* type = lockTypeOf(team)) lock::drawPin(layout(), team, *type);
    }
    int current = playable_ ? wantToolIndex[static_cast<size_t>(nowWantToolIndex)] : -1;
    for (int offered : wantToolIndex) {
        if (offered < 0 || offered >= static_cast<int>(toolLib.size())) continue;
        const Tool& tool = toolLib[static_cast<size_t>(offered)];
        lock::drawPick(layout(), tool);
        // Compares library indices, so a pick offered twice is shown for either entry. Library
        // picks that are not offered are never switched here.
        if (hm::GameObject* pick = tool.tool.get(); pick && pick->activeSelf() != (offered == current))
            pick->setActive(offered == current);
    }
}

void LockGame::onEnable() {
    open();
}

// The heights stay where the sink left them; the next open() resets them.
void LockGame::onDisable() {
    hold_.release();
    if (sinking_) stopRoutine(sinking_);
    sinking_ = 0;
    moving = false;
}

void LockGame::open() {
    isEnd_ = false;
    playable_ = false;
    // Let go before the checks, so content that fails them cannot leave the world held.
    hold_.release();
    if (wantTeamType.size() != teams.size()) {
        hm::log::error("LockGame:teams數量不相等");
        isEnd_ = true;
        return;
    }
    if (lockTypeList.empty()) {
        hm::log::error("LockGame:沒有任何鎖針種類(lockTypeList是空的)");
        isEnd_ = true;
        return;
    }
    for (size_t i = 0; i < teams.size(); ++i) {
        teams[i].index = static_cast<int>(i);
        setLockType(teams[i], wantTeamType[i]);
    }
    // Gathered only after the types are assigned, because the lock heights come from them.
    lock::Content c = content();
    if (std::string why = lock::problem(c); !why.empty()) {
        hm::log::error(why);
        isEnd_ = true;
        return;
    }
    playable_ = true;
    // A lock switched off in the middle of a sink would otherwise stay "moving" and never take a key.
    if (sinking_) stopRoutine(sinking_);
    sinking_ = 0;
    moving = false;
    lock::State s = state();
    // lock::open() leaves upMoving alone, so a push still waiting from the last opening is cleared
    // here.
    s.upMoving = false;
    lock::open(c, s);
    apply(s);
    keys_.opened(inputPlayer);
    hold_.hold();
}

void LockGame::update() {
    // After a win the sinking routine still runs, but keys and the rest timer are no longer looked
    // at.
    if (!playable_ || moving || win) return;
    const bool right = keys_.down(InputAction::RightMove);
    const bool left = !right && keys_.down(InputAction::LeftMove);
    const bool pushed = !right && !left && keys_.down(InputAction::Survey);
    const lock::Content c = content();
    lock::State s = state();
    if (right || left) {
        lock::stepSelection(c, s, right ? 1 : -1);
        apply(s);
        play(stepSound);
        startSinking();
        // Stepping has already put the offered picks at their new heights, so the old push's wait
        // is dropped; left on, it would start another sink later.
        upMoving = false;
        winTest();
        return;
    }
    if (pushed) {
        for (int pin : lock::push(c, s)) {
            hm::log::info(std::to_string(pin) + ":locked");
        }
        bool newlySet = false;
        // Compared before apply(), while teams still holds the old flags. Pushing a pin that was
        // already set and is set again therefore plays pushSound.
        for (size_t i = 0; i < s.pins.size(); ++i) newlySet |= s.pins[i].isLocked && !teams[i].isLocked;
        apply(s);
        play(newlySet ? setSound : pushSound);
        // Another push before the wait is over starts it again, so the pick can climb in several
        // pushes.
        downCDTimer.refresh();
    }
    if (upMoving) {
        downCDTimer.update(minigame::delta());
        if (downCDTimer.completed()) {
            // Only the pick drops at once; the pins above it follow one unit a pass in the
            // routine.
            toolLib[static_cast<size_t>(wantToolIndex[static_cast<size_t>(nowWantToolIndex)])].height =
                lock::kRestHeight;
            upMoving = false;
            draw();
            startSinking();
        }
    }
    if (!pushed) return;
    winTest();
}

// Rests the pins on the current pick before testing. Pins kept set from an earlier opening count
// too, so a reopened lock can be won by its first step. A lock without pins also wins on the first
// key.
void LockGame::winTest() {
    const lock::Content c = content();
    lock::State s = state();
    lock::restPinsOnPick(c, s);
    apply(s);
    if (!lock::allSet(s)) return;
    hm::log::info("WIN");
    win = true;
    isEnd_ = true;
    // update() stops at a win and would never finish the push's wait, so the pick is lowered here
    // and the sink started below.
    toolLib[static_cast<size_t>(lock::currentTool(c, s))].height = lock::kRestHeight;
    upMoving = false;
    draw();
    play(openSound);
    hold_.release();
    startSinking();
}

// Stops a sink still under way, so two routines never lower the same pins.
void LockGame::startSinking() {
    if (sinking_) stopRoutine(sinking_);
    sinking_ = startRoutine(sinking());
}

hm::Routine LockGame::sinking() {
    moving = true;
    const lock::Content c = content();
    // Read once for the whole sink: update() takes no keys while moving is true, so the selection
    // cannot be stepped meanwhile.
    const int tool = lock::currentTool(c, state());
    while (true) {
        // Read again for each pass. A copy kept across frames would write back old flags, such as
        // an upMoving or win changed since.
        lock::State s = state();
        bool moved = lock::sinkPass(c, s, tool);
        apply(s);
        for (float waited = 0; waited < moveOneUnitSecond;) {
            co_await hm::nextFrame();
            waited += minigame::delta();
        }
        // The pass that finds nothing to move is waited out too. A pin at 4 over the pick goes to
        // 3, then 2, then has one idle pass: three waits, about 1.5 seconds at 0.5 each, before
        // keys count again.
        if (!moved) break;
    }
    moving = false;
    sinking_ = 0;
}

void LockGame::play(const std::string& clip) const {
    if (!clip.empty()) sound::Play(clip, "sound_lock");
}

}  // namespace game
