#pragma once
#include <functional>
#include <string>

#include "engine/core/handle.h"
#include "engine/core/type_registry.h"
#include "game/story/effect/effect_box.h"
#include "game/story/effect/effect_text_shower.h"

namespace game {

// Reads a talk text's markup into boxes for its shower. The style and the hidden-passage switch carry
// over from one text to the next until markup changes or resets them.
class QIVEffectTextScript1 : public hm::Behaviour {
    HM_TYPE(QIVEffectTextScript1)
    static void reflect(hm::TypeBuilder<QIVEffectTextScript1>& t);

    hm::Handle<EffectTextShower> aEffectTextShower;
    EffectBox aEffectWord;
    EffectBox OriginEffectWord;
    std::u32string IgnoreChar = U"\r";
    std::string Script;
    bool Hide = false;
    bool loading = false;
    std::function<void()> OnNoWordShow;

    void start() override;
    void startText();
};

}  // namespace game
