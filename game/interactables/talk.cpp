/*
 * Starts a story on the big runner when the object is examined, then marks and removes the object
 * if it tells its story only once. A PlayerControl gets the story at once, while a Player may
 * first walk to talkPosition and turn. The used mark is kept under GlobalSetName, which start
 * settles and which must stay the same between loads for the mark to be found.
 */
#include "game/interactables/talk.h"

#include <cmath>

#include "engine/assets/assets.h"
#include "engine/core/game_object.h"
#include "engine/core/log.h"
#include "engine/core/world.h"
#include "game/interactables/survey_object.h"
#include "game/level/game_system.h"
#include "game/persistence/data_center.h"
#include "game/player/player_control.h"
#include "game/player/simple_player.h"
#include "game/story/many_avg_manager.h"
#include "game/story/story_text_resource.h"

namespace game {

HM_REGISTER(SurveyObject_Talk, "SurveyObject_Talk")

void SurveyObject_Talk::reflect(hm::TypeBuilder<SurveyObject_Talk>& t) {
    t.field("nameObject", &SurveyObject_Talk::nameObject)
        .field("GlobalSetName", &SurveyObject_Talk::GlobalSetName)
        .field("Once", &SurveyObject_Talk::Once)
        .field("Talk", &SurveyObject_Talk::Talk)
        .field("goToTalkPosition", &SurveyObject_Talk::goToTalkPosition)
        .field("talkPosition", &SurveyObject_Talk::talkPosition)
        .field("faceToTalkObject", &SurveyObject_Talk::faceToTalkObject);
    t.method("OnSurvey", &SurveyObject_Talk::OnSurvey);
}

std::shared_ptr<const StoryTextResource> SurveyObject_Talk::getTalk() const {
    return hm::Assets::main().load<StoryTextResource>(Talk);
}

void SurveyObject_Talk::start() {
    if (SurveyObject* so = surveyObjectOf(*this)) so->type_ = SurveyObject::Type::bubble;
    if (hm::GameObject* named = nameObject.get()) {
        GlobalSetName = named->name();
    } else {
        // Without nameObject the field's own text is the key, so once-only objects with the same
        // GlobalSetName share one mark: using up one removes the others at their next start.
        hm::log::warning("警告[" + gameObject().name() + "]沒有設定nameObject，使用" + GlobalSetName);
    }
    if (const bool* used = DataCenter::GlobalDataBoolTable.find(GlobalSetName); used && *used) {
        world().destroy(&gameObject());
        return;
    }
    // An unset talkPosition means the object's own place, so the walk ends at the object's x.
    if (!talkPosition) talkPosition = hm::Handle<hm::GameObject>(&gameObject());
}

// Returns null after logging when there is no runner. Both callers then leave before useUp, so a
// story that could not start does not spend the object.
AVGSystem* SurveyObject_Talk::bigRunner() {
    ManyAvgManager* manager = ManyAvgManager::active();
    AVGSystem* big = manager ? manager->GetBigAvg() : nullptr;
    if (!big) hm::log::error("<color=red>沒有ManyAvgManager.big，無法開始" + Talk + "</color>");
    aAVGSystem = hm::Handle<AVGSystem>(big);
    return big;
}

void SurveyObject_Talk::useUp() {
    if (!Once) return;
    DataCenter::setOrAddValueForBoolTable(GlobalSetName, true);
    world().destroy(&gameObject());
}

void SurveyObject_Talk::OnSurvey(hm::Behaviour* character) {
    if (auto* pc = dynamic_cast<PlayerControl*>(character)) {
        AVGSystem* big = bigRunner();
        if (!big) return;
        // The runner holds its caller by handle: this object may go at once, the story runs on.
        big->StartStoryWithPlayer(*pc, getTalk(), &gameObject());
        useUp();
        return;
    }
    auto* player = dynamic_cast<Player*>(character);
    if (!player) return;
    p = hm::Handle<Player>(player);
    hm::GameObject* position = talkPosition.get();
    if (!goToTalkPosition || !position) {
        faceAndStart();
        return;
    }
    player->controllable = false;
    if (auto& setEsc = GameSystem::hooks().setCanEscPause) setEsc(false);
    hm::Handle<SurveyObject_Talk> self(this);
    // The callback runs later, when this object may be gone, so it goes through a handle.
    player->walkTo(position->transform().position().x, [self] {
        if (SurveyObject_Talk* talk = self.get()) talk->faceAndStart();
    });
}

void SurveyObject_Talk::faceAndStart() {
    Player* player = p.get();
    if (player && faceToTalkObject) {
        glm::vec3 scale = player->transform().localScale();
        // The abs drops the present facing, so only the two positions and leftFaceSign decide.
        // Object at x 2, player at 5, scale.x 1.5: side is -1, giving -1.5 for a leftFaceSign of 1
        // and 1.5 for -1.
        float side = transform().position().x < player->transform().position().x ? -1.0f : 1.0f;
        scale.x = std::abs(scale.x) * side * player->leftFaceSign;
        player->transform().setLocalScale(scale);
    }
    AVGSystem* big = bigRunner();
    if (!big) return;
    big->StartStoryWithPlayers(getTalk(), &gameObject());
    useUp();
}

void SurveyObject_Talk::onDestroy() {
    PlayerControl* main = PlayerControl::The();
    SurveyObject* so = surveyObjectOf(*this);
    if (main && so) main->ExitSurvey(*so);
}

}  // namespace game
