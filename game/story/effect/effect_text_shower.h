#pragma once
#include <functional>
#include <string>
#include <vector>

#include "engine/core/game_object.h"
#include "engine/core/handle.h"
#include "engine/core/type_registry.h"
#include "game/foundation/base/CustumTimer.h"
#include "game/foundation/base/TimeSystem.h"
#include "game/story/effect/effect_box.h"
#include "game/story/effect/word_break.h"

namespace game {

enum class WordBreakHandleType { none = 0, inPlayWork = 1, preProcess = 2 };

// Reveals effect boxes one by one on the dialogue clock, each as a pooled text or image widget under
// `flowLayoutGroup`. Without a layout object it keeps only the reveal state (headless runs).
class EffectTextShower : public hm::Behaviour {
    HM_TYPE(EffectTextShower)
    static void reflect(hm::TypeBuilder<EffectTextShower>& t);

    // Base reveal interval in seconds before the language's speed scale and the player's text speed.
    static constexpr float kBaseInterval = 0.05f;

    // The dialogue clock; the story runner lends its own, which lives on the same object.
    TimeSystem* timer = nullptr;
    std::vector<EffectBox> EffectWordz;
    int Index = 0;
    bool Jumping = false;
    CustumTimer ShowWordTimer;
    float OriginShowWordTimerCycle = kBaseInterval;
    std::function<void()> onBreakToNext;
    hm::Handle<hm::GameObject> flowLayoutGroup;
    float lineSpacing = 1.2f;
    WordBreakHandleType wordBreakHandleType = WordBreakHandleType::preProcess;
    bool activeRunSomething = true;

    bool Over() const { return Index >= static_cast<int>(EffectWordz.size()); }
    void ShowAllText();
    void NewEffectBoxShow();
    void Clear();
    void initialize();
    void insertGoodNewLineForWordBreak();
    std::string debug_showText() const;

    void update() override;

    TimeSystem& clock() { return timer ? *timer : ownTimer_; }
    // Widths of the boxes in canvas units, measured with the default font.
    static void measureBoxes(const std::vector<EffectBox>& boxes, std::vector<float>& widths);

  private:
    hm::GameObject& widgetAt(size_t index);
    void hideWidgets();

    TimeSystem ownTimer_;
    std::vector<float> widths_;
    std::vector<BoxPlace> places_;
    std::vector<float> rowTops_;
    std::vector<hm::Handle<hm::GameObject>> pool_;
};

}  // namespace game
