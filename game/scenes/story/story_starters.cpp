/*
 * Starts stories from scene objects. AvgStartData picks a runner from the active manager, loads
 * the script and hands it over with the calling object; AVGPlay calls it at the moments its flags
 * choose, while OneTalk only activates its runner's object. A missing runner stops the start with
 * a report, but a missing script is reported and still handed over.
 */
#include "game/scenes/story/story_starters.h"

#include <stdexcept>

#include "engine/assets/assets.h"
#include "engine/core/log.h"
#include "game/foundation/notice/screen_notice.h"
#include "game/foundation/util/member_codec.h"
#include "game/story/avg_system.h"
#include "game/story/many_avg_manager.h"

namespace game {

HM_REGISTER(AVGPlay, "AVGPlay")
HM_REGISTER(OneTalk, "OneTalk")

std::shared_ptr<const StoryTextResource> AvgStartData::script() const {
    // Can come back null; scriptOrReport turns that into a log line and a notice.
    return hm::Assets::main().load<StoryTextResource>(story);
}

namespace {

// A missing script still runs, as an empty one: it ends at once through the runner's usual end, which
// gives the players their control back and runs the end callbacks whoever waits on them.
std::shared_ptr<const StoryTextResource> scriptOrReport(const AvgStartData& data) {
    auto script = data.script();
    if (!script) {
        hm::log::error("<color=red>找不到劇本[" + data.story + "]，故事直接結束</color>");
        ScreenNotice::post("找不到劇本「" + data.story + "」，這段故事無法播放。");
    }
    return script;
}

// The cause in "what" goes to the log only; the player just reads that the story cannot be played.
void reportNoRunner(const AvgStartData& data, const char* what) {
    hm::log::error("<color=red>" + std::string(what) + "，無法開始" + data.story + "</color>");
    ScreenNotice::post("對話框沒有載入，故事「" + data.story + "」無法播放。");
}

}  // namespace

// Uses the big runner whatever the style says.
void AvgStartData::start(hm::GameObject* callerObject) const {
    ManyAvgManager* manager = ManyAvgManager::active();
    AVGSystem* big = manager ? manager->GetBigAvg() : nullptr;
    if (!big) {
        reportNoRunner(*this, "沒有ManyAvgManager.big");
        return;
    }
    // The script is loaded only once a runner is found, so a missing runner does not also produce
    // a missing-script report.
    big->StartStoryWithPlayers(scriptOrReport(*this), callerObject);
}

void AvgStartData::start(AvgPlayer& playerControl, hm::GameObject* callerObject) const {
    ManyAvgManager* manager = ManyAvgManager::active();
    AVGSystem* runner = nullptr;
    if (style == ShowAvgStyle::small) {
        runner = manager ? manager->GetAVG(playerControl.avgPlayerIndex()) : nullptr;
    } else if (style == ShowAvgStyle::big) {
        runner = manager ? manager->GetBigAvg() : nullptr;
    } else {
        // A number outside the enum, such as 2, ends here instead of falling back to one of the
        // boxes.
        throw std::invalid_argument("錯誤的ShowAvgStyle!");
    }
    if (!runner) {
        reportNoRunner(*this, "沒有可用的AVG");
        return;
    }
    runner->StartStoryWithPlayer(playerControl, scriptOrReport(*this), callerObject);
}

void AVGPlay::reflect(hm::TypeBuilder<AVGPlay>& t) {
    t.field("avgStartData", &AVGPlay::avgStartData);
    t.field("aForeverSceneObject", &AVGPlay::aForeverSceneObject);
    t.field("Once", &AVGPlay::Once);
    t.field("StartByBlackOver", &AVGPlay::StartByBlackOver);
    t.field("StartByEnable", &AVGPlay::StartByEnable);
    t.field("StartByFirstFrame", &AVGPlay::StartByFirstFrame);
    t.field("StartByCreate", &AVGPlay::StartByCreate);
    t.method("Play", &AVGPlay::Play);
}

void AVGPlay::Play() {
    // An inactive object starts nothing and leaves the forever object untouched.
    if (!gameObject().activeInHierarchy()) return;
    avgStartData.start(&gameObject());
    // Once does not itself block a second Play: it only passes OnQIVDisable to the forever object,
    // and has no effect when none is set.
    if (Once) {
        if (ForeverSceneObject* forever = aForeverSceneObject.get()) forever->OnQIVDisable();
    }
}

void AVGPlay::awake() {
    if (StartByCreate) Play();
}

void AVGPlay::onEnable() {
    // On by default, so clear it when another moment is chosen. The flags are independent, and
    // each one that is set calls Play.
    if (StartByEnable) Play();
}

void AVGPlay::start() {
    if (StartByFirstFrame) Play();
    if (StartByBlackOver) startRoutine(afterBlack());
}

hm::Routine AVGPlay::afterBlack() {
    // The wait counts from start, and Play checks again afterwards that the object is still
    // active.
    co_await hm::seconds(2);
    Play();
}

void OneTalk::reflect(hm::TypeBuilder<OneTalk>& t) {
    t.field("aAVGSystem", &OneTalk::aAVGSystem);
    t.field("aForeverSceneObject", &OneTalk::aForeverSceneObject);
}

void OneTalk::start() {
    // Either handle may be empty; the other half still runs.
    if (hm::Behaviour* runner = aAVGSystem.get()) runner->gameObject().setActive(true);
    if (ForeverSceneObject* forever = aForeverSceneObject.get()) forever->OnQIVDisable();
}

}  // namespace game

bool hm::FieldCodec<game::AvgStartData>::read(const Json& j, game::AvgStartData& out, const RefResolver& refs,
                                              std::string& error) {
    using D = game::AvgStartData;
    return game::readMembers(j, out, refs, error, game::member("story", &D::story),
                             game::member("style", &D::style));
}
