#include "game/story/effect/qiv_effect_text_script.h"

#include "game/persistence/data_center.h"
#include "game/story/effect/markup.h"

namespace game {

HM_REGISTER(QIVEffectTextScript1, "QIVEffectTextScript1")

void QIVEffectTextScript1::reflect(hm::TypeBuilder<QIVEffectTextScript1>& t) {
    t.field("aEffectTextShower", &QIVEffectTextScript1::aEffectTextShower)
        .field("Script", &QIVEffectTextScript1::Script);
}

void QIVEffectTextScript1::start() {
    if (!Script.empty()) startText();
}

void QIVEffectTextScript1::startText() {
    EffectTextShower* shower = aEffectTextShower.get();
    if (!shower) return;
    OriginEffectWord = aEffectWord;
    shower->Clear();
    MarkupState state{aEffectWord, OriginEffectWord, Hide};
    parseEffectText(
        Script, IgnoreChar, state,
        [](const std::string& key) {
            // Read without adding: a hidden passage must not create switches.
            const bool* on = DataCenter::GlobalDataBoolTable.find(key);
            return on && *on;
        },
        shower->EffectWordz);
    aEffectWord = state.style;
    Hide = state.hide;
    shower->initialize();
    // Last: the callback may start the next line's text on this same display.
    if (!loading && shower->EffectWordz.empty() && OnNoWordShow) {
        auto noWord = OnNoWordShow;
        noWord();
    }
}

}  // namespace game
