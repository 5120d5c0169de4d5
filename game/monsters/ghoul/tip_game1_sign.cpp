/*
 * Runs the tally screen as a two-step sequence that begins each time its object is switched on.
 * `onEnable` takes the count, holds the player and sets the starting opacity of the marks;
 * `lateUpdate` then fades in the newest one and moves `stateStep` to 1. Only in that step does a
 * confirm, from the key or the reflected method, close the screen, free the player and run
 * `onEnd`. The player and the GameSystem are looked up afresh each time, and the sequence still
 * completes without a GameSystem.
 */
#include "game/monsters/ghoul/tip_game1_sign.h"

#include <algorithm>

#include "engine/core/log.h"
#include "engine/core/world.h"
#include "game/level/game_system.h"
#include "game/monsters/ghoul/ghoul_rules.h"
#include "game/monsters/ghoul/hunted.h"
#include "game/persistence/data_center.h"

namespace game {

HM_REGISTER(TipGame1Sign, "TipGame1Sign")

void TipGame1Sign::reflect(hm::TypeBuilder<TipGame1Sign>& t) {
    t.field("setReplayCountByTable", &TipGame1Sign::setReplayCountByTable)
        .field("replayCount", &TipGame1Sign::replayCount)
        .field("imagez", &TipGame1Sign::imagez)
        .field("redSpeed", &TipGame1Sign::redSpeed)
        .field("spaceButton", &TipGame1Sign::spaceButton);
    t.method("onSpaceButtonDown", &TipGame1Sign::onSpaceButtonDown);
}

// For a count of 3, marks 1 and 2 start at 1, while mark 3 and those after it start at 0.
float tallyMarkStartAlpha(int index, int count) {
    return index < count ? 1.0f : 0.0f;
}

namespace {

void setAlpha(hm::ui::UIImage& image, float alpha) {
    image.color.a = alpha;
}

}  // namespace

hm::ui::UIImage* TipGame1Sign::newestMark() const {
    // The count is 1-based and may exceed the number of marks, since stored kills go far higher
    // than a screen would list. With 5 marks, a count of 5 gives index 4, and 0 or 6 gives none.
    if (replayCount < 1 || replayCount > static_cast<int>(imagez.size())) return nullptr;
    return imagez[static_cast<size_t>(replayCount - 1)].get();
}

void TipGame1Sign::onEnable() {
    // With the switch off, `replayCount` stays as it was set and is not cleaned or capped here.
    if (setReplayCountByTable) replayCount = ghoulKillsFrom(DataCenter::getOrAdd0FromFloatTable("ghoul-kill"));
    GameSystem* system = GameSystem::active();
    if (system) {
        if (hm::anim::Animator* shine = system->aButtonAnimator.get()) shine->setEnabled(true);
        system->setMoveButtonVisible(false);
    }
    if (hm::GameObject* button = spaceButton.get()) button->setActive(false);
    hm::log::info("set a on");
    stateStep = 0;
    Hunted player = Hunted::find(nullptr, nullptr);
    player.setControllable(false);
    player.setInStory(true);
    for (size_t i = 0; i < imagez.size(); ++i) {
        // `i` is 0-based, whereas the opacity rule counts marks from 1.
        if (hm::ui::UIImage* mark = imagez[i].get()) setAlpha(*mark, tallyMarkStartAlpha(static_cast<int>(i) + 1, replayCount));
    }
    if (system) {
        system->controlA(false);
        system->setAShine(false);
    }
}

void TipGame1Sign::update() {
    if (stateStep == 1 && Hunted::find(nullptr, nullptr).surveyDown()) onSpaceButtonDown();
}

void TipGame1Sign::lateUpdate() {
    if (stateStep != 0) return;
    hm::ui::UIImage* mark = newestMark();
    if (!mark) {
        // No mark for this count (none yet, or more catches than marks): everything is shown already.
        waitForConfirm();
        return;
    }
    // Unscaled time keeps the fade going even if game time is slowed or stopped.
    const float alpha = mark->color.a + redSpeed * world().time().unscaledDeltaTime();
    if (alpha < 1.0f) {
        setAlpha(*mark, alpha);
        return;
    }
    setAlpha(*mark, 1.0f);
    waitForConfirm();
}

void TipGame1Sign::waitForConfirm() {
    stateStep = 1;
    if (GameSystem* system = GameSystem::active()) {
        system->controlA(true);
        system->setAShine(true);
    }
}

void TipGame1Sign::onSpaceButtonDown() {
    // Drops a confirm that arrives during the fade, so the newest mark is always whole before the
    // screen closes.
    if (stateStep != 1) return;
    hm::log::info("TipGame1Sign on end");
    gameObject().setActive(false);
    Hunted player = Hunted::find(nullptr, nullptr);
    player.setControllable(true);
    player.setInStory(false);
    if (GameSystem* system = GameSystem::active()) {
        system->setAShine(false);
        system->setMoveButtonVisible(true);
    }
    // One dismissal, one run: whoever set it sets it again for the next showing.
    std::function<void()> end = std::move(onEnd);
    // Cleared before the call, so a callback that sets a new `onEnd` for the next showing does not
    // have it wiped afterwards.
    onEnd = nullptr;
    if (end) end();
}

}  // namespace game
