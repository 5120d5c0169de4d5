#include "game/scenes/story/story_starters.h"

#include <stdexcept>

#include "engine/assets/assets.h"
#include "engine/core/log.h"
#include "game/foundation/util/member_codec.h"
#include "game/story/avg_system.h"
#include "game/story/many_avg_manager.h"

namespace game {

HM_REGISTER(AVGPlay, "AVGPlay")
HM_REGISTER(OneTalk, "OneTalk")

std::shared_ptr<const StoryTextResource> AvgStartData::script() const {
    return hm::Assets::main().load<StoryTextResource>(story);
}

void AvgStartData::start(hm::GameObject* callerObject) const {
    ManyAvgManager* manager = ManyAvgManager::active();
    AVGSystem* big = manager ? manager->GetBigAvg() : nullptr;
    if (!big) {
        hm::log::error("<color=red>沒有ManyAvgManager.big，無法開始" + story + "</color>");
        return;
    }
    big->StartStoryWithPlayers(script(), callerObject);
}

void AvgStartData::start(AvgPlayer& playerControl, hm::GameObject* callerObject) const {
    ManyAvgManager* manager = ManyAvgManager::active();
    AVGSystem* runner = nullptr;
    if (style == ShowAvgStyle::small) {
        runner = manager ? manager->GetAVG(playerControl.avgPlayerIndex()) : nullptr;
    } else if (style == ShowAvgStyle::big) {
        runner = manager ? manager->GetBigAvg() : nullptr;
    } else {
        throw std::invalid_argument("錯誤的ShowAvgStyle!");
    }
    if (!runner) {
        hm::log::error("<color=red>沒有可用的AVG，無法開始" + story + "</color>");
        return;
    }
    runner->StartStoryWithPlayer(playerControl, script(), callerObject);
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
    if (!gameObject().activeInHierarchy()) return;
    avgStartData.start(&gameObject());
    if (Once) {
        if (ForeverSceneObject* forever = aForeverSceneObject.get()) forever->OnQIVDisable();
    }
}

void AVGPlay::awake() {
    if (StartByCreate) Play();
}

void AVGPlay::onEnable() {
    if (StartByEnable) Play();
}

void AVGPlay::start() {
    if (StartByFirstFrame) Play();
    if (StartByBlackOver) startRoutine(afterBlack());
}

hm::Routine AVGPlay::afterBlack() {
    co_await hm::seconds(2);
    Play();
}

void OneTalk::reflect(hm::TypeBuilder<OneTalk>& t) {
    t.field("aAVGSystem", &OneTalk::aAVGSystem);
    t.field("aForeverSceneObject", &OneTalk::aForeverSceneObject);
}

void OneTalk::start() {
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
