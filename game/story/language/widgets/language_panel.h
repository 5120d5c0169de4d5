#pragma once
#include "engine/core/handle.h"
#include "engine/core/type_registry.h"
#include "engine/ui/selectable.h"

namespace game {

// Keeps the interface focus inside a panel: when nothing is selected and the control selected last
// still exists, it is selected again; otherwise the current selection is remembered.
class LanguagePanel : public hm::Behaviour {
    HM_TYPE(LanguagePanel)
    static void reflect(hm::TypeBuilder<LanguagePanel>& t);

    void update() override;

  private:
    hm::Handle<hm::ui::Selectable> last_;
};

}  // namespace game
