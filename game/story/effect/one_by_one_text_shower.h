#pragma once
#include <string>

#include "engine/core/handle.h"
#include "engine/core/type_registry.h"
#include "engine/ui/graphics.h"

namespace game {

// A plain typewriter for one text widget, on the interface clock.
class OneByOneTextShower : public hm::Behaviour {
    HM_TYPE(OneByOneTextShower)
    static void reflect(hm::TypeBuilder<OneByOneTextShower>& t);

    hm::Handle<hm::ui::UIText> ShowerTextUI;
    std::string TextToShow;
    float ShowWordPerTime = 10;  // characters per second
    float Index = 0;
    bool Over = false;

    void update() override;
    // The first `count` characters (code points) of the text.
    static std::string firstCharacters(const std::string& text, size_t count);
};

}  // namespace game
