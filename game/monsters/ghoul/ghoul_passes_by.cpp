/*
 * Times how long the hunted player controller stays hidden and, once that is long enough, switches
 * the ghoul off and hands over to a story. Until `passed` is set, each update asks the ghoul for
 * its prey and counts. After that it holds the story back until the prey can be controlled and the
 * big runner is idle. `prey_` carries the character from the first phase into the second, since
 * the ghoul is no longer asked once it has gone.
 */
#include "game/monsters/ghoul/ghoul_passes_by.h"

#include "engine/assets/assets.h"
#include "engine/core/game_object.h"
#include "engine/core/log.h"
#include "game/foundation/base/GameTimer.h"
#include "game/monsters/ghoul/ghoul.h"
#include "game/persistence/data_center.h"
#include "game/story/many_avg_manager.h"
#include "game/story/story_text_resource.h"

namespace game {

HM_REGISTER(GhoulPassesBy, "GhoulPassesBy")

void GhoulPassesBy::reflect(hm::TypeBuilder<GhoulPassesBy>& t) {
    t.field("ghoul", &GhoulPassesBy::ghoul)
        .field("hiddenSeconds", &GhoulPassesBy::hiddenSeconds)
        .field("passedKey", &GhoulPassesBy::passedKey)
        .field("passedStory", &GhoulPassesBy::passedStory)
        .field("hiddenFor", &GhoulPassesBy::hiddenFor)
        .field("passed", &GhoulPassesBy::passed);
}

void GhoulPassesBy::start() {
    if (passedKey.empty() || !DataCenter::getOrAddFalseFromBoolTable(passedKey)) return;
    passed = true;
    storyDone_ = true;
    if (Ghoul* g = ghoul.get()) g->gameObject().setActive(false);
}

void GhoulPassesBy::update() {
    if (!passed) {
        Ghoul* g = ghoul.get();
        // While the ghoul is missing or off, the count stands still; it is not cleared.
        if (!g || !g->gameObject().activeInHierarchy()) return;
        Hunted prey = g->hunted();
        PlayerControl* pc = prey.control();
        // A catch in progress is not sitting it out: the tally and the reset come first.
        const bool hidden = pc && pc->aState == PlayerControl::State::Hide && g->mode != Ghoul::Mode::judgePlaer;
        // One unbroken stay is needed: with the default 12, being hidden for 11 s and then out for
        // a single frame starts again from 0.
        hiddenFor = hidden ? hiddenFor + GameTimer::DeltaTime() : 0;
        if (hiddenFor >= hiddenSeconds) {
            prey_ = prey;
            pass();
        }
        return;
    }
    if (storyDone_) return;
    PlayerControl* pc = prey_.control();
    if (pc && !pc->Controllable) return;
    ManyAvgManager* manager = ManyAvgManager::active();
    AVGSystem* big = manager ? manager->GetBigAvg() : nullptr;
    if (big && big->inProgress()) return;
    // Set before the runner is checked, so there is one attempt only and a missing runner logs its
    // error once, not every frame.
    storyDone_ = true;
    if (passedStory.empty()) return;
    if (!big) {
        hm::log::error("[" + gameObject().name() + "]沒有故事系統，無法播放" + passedStory);
        return;
    }
    big->StartStoryWithPlayers(hm::Assets::main().load<StoryTextResource>(passedStory), &gameObject(), {});
}

void GhoulPassesBy::pass() {
    passed = true;
    hm::log::info("蝕者走遠了");
    if (!passedKey.empty()) DataCenter::setOrAddValueForBoolTable(passedKey, true);
    if (Ghoul* g = ghoul.get()) g->gameObject().setActive(false);
}

}  // namespace game
