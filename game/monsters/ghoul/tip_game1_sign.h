#pragma once
#include <functional>
#include <string>
#include <vector>

#include "engine/core/handle.h"
#include "engine/core/type_registry.h"
#include "engine/ui/graphics.h"

namespace game {

// The tally screen shown after the ghoul's catch: one mark per catch. Marks before the newest show at
// once, the newest fades in by redSpeed a second of real time (5 s at the default), and then the
// player's Survey key (or the on-screen confirm button) dismisses it and runs onEnd. The player is held
// still while it shows.
class TipGame1Sign : public hm::Behaviour {
    HM_TYPE(TipGame1Sign)
    static void reflect(hm::TypeBuilder<TipGame1Sign>& t);

    bool setReplayCountByTable = true;
    int replayCount = 0;
    std::vector<hm::Handle<hm::ui::UIImage>> imagez;
    int stateStep = 0;  // 0 while the newest mark fades in, 1 while waiting for the confirm
    // Run once when the screen is dismissed.
    std::function<void()> onEnd;
    float redSpeed = 0.2f;
    hm::Handle<hm::GameObject> spaceButton;

    void onSpaceButtonDown();

    void onEnable() override;
    void update() override;
    void lateUpdate() override;

  private:
    hm::ui::UIImage* newestMark() const;
    void waitForConfirm();
};

// The opacity of mark `index` (1-based) when `count` catches are shown: earlier marks are whole, later
// ones hidden, the newest starts hidden and fades in.
float tallyMarkStartAlpha(int index, int count);

}  // namespace game
