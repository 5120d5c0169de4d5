#pragma once
#include <memory>
#include <string>

#include "engine/core/handle.h"
#include "engine/core/type_registry.h"
#include "game/scenes/story/story_starters.h"

namespace game {

class AVGSystem;
class Player;

// Something that tells a story when examined (beside a SurveyObject, shown with a speech bubble): its
// script Talk runs on the big story runner with this object as the caller. A once-only one (Once) marks
// the bool entry named after nameObject and is gone, then and whenever the scene is loaded again. The
// simple player first walks to talkPosition and turns to the object.
class SurveyObject_Talk : public hm::Behaviour, public IAVG {
    HM_TYPE(SurveyObject_Talk)
    static void reflect(hm::TypeBuilder<SurveyObject_Talk>& t);

    hm::Handle<hm::GameObject> nameObject;
    std::string GlobalSetName = "TalkOnce-1";
    bool Once = true;
    std::string Talk;  // the script's resource path
    hm::Handle<AVGSystem> aAVGSystem;
    bool goToTalkPosition = true;
    hm::Handle<hm::GameObject> talkPosition;
    bool faceToTalkObject = true;
    hm::Handle<Player> p;

    std::shared_ptr<const StoryTextResource> getTalk() const override;

    void start() override;
    void onDestroy() override;
    void OnSurvey(hm::Behaviour* character);

  private:
    AVGSystem* bigRunner();
    void faceAndStart();
    void useUp();
};

}  // namespace game
