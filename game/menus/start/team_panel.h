#pragma once
#include <glm/vec4.hpp>
#include <vector>

#include "engine/core/handle.h"
#include "engine/core/type_registry.h"
#include "engine/ui/graphics.h"
#include "engine/ui/scroll_view.h"

namespace game {

// The credits: one tab per chapter; left and right (or a click on a tab) change it, up and down (or the
// wheel) scroll its text.
class TeamPanel : public hm::Behaviour {
    HM_TYPE(TeamPanel)
    static void reflect(hm::TypeBuilder<TeamPanel>& t);

    static constexpr float kScrollStep = 48;

    hm::Handle<hm::ui::ScrollView> scrollRect;
    std::vector<hm::Handle<hm::ui::UIText>> CHList;
    std::vector<hm::Handle<hm::ui::ScrollView>> CHScrollView;
    glm::vec4 noneTextColor{0.5f, 0.58f, 0.71f, 1.0f};
    glm::vec4 seletedTextColor{0.96f, 0.78f, 0.42f, 1.0f};
    int shown = 1;

    void onEnable() override;
    void update() override;
    // Chapter tab `ch`, counted from 1.
    void setCH(int ch);
};

}  // namespace game
