#pragma once
#include "engine/core/type_registry.h"

namespace game {

// A can of oil (beside a SurveyObject): the character that takes it carries it (state CarryObject, which
// only opens doors) until it puts it down or fills a lamp with it (OilLamp).
class SurveyObject_Oil : public hm::Behaviour {
    HM_TYPE(SurveyObject_Oil)
    static void reflect(hm::TypeBuilder<SurveyObject_Oil>& t);

    void start() override;
    void OnSurvey(hm::Behaviour* character);
};

}  // namespace game
