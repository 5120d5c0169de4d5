/*
 * Types out one text by advancing a fractional character position each frame and giving the widget
 * the part of the text before it.
 */
#include "game/story/effect/one_by_one_text_shower.h"

#include <cmath>

#include "game/foundation/base/t.h"
#include "game/story/script/story_text.h"

namespace game {

HM_REGISTER(OneByOneTextShower, "OneByOneTextShower")

void OneByOneTextShower::reflect(hm::TypeBuilder<OneByOneTextShower>& t) {
    t.field("ShowerTextUI", &OneByOneTextShower::ShowerTextUI)
        .field("TextToShow", &OneByOneTextShower::TextToShow)
        .field("ShowWordPerTime", &OneByOneTextShower::ShowWordPerTime);
}

// Counts UTF-8 lead bytes and skips continuation bytes (10xxxxxx), so no character is cut: for
// "aé" a count of 2 returns 3 bytes.
std::string OneByOneTextShower::firstCharacters(const std::string& text, size_t count) {
    size_t i = 0;
    for (size_t seen = 0; i < text.size() && seen < count; ++seen) {
        ++i;
        while (i < text.size() && (static_cast<unsigned char>(text[i]) & 0xC0) == 0x80) ++i;
    }
    return text.substr(0, i);
}

void OneByOneTextShower::update() {
    const auto length = static_cast<float>(story::codePointCount(TextToShow));
    // Keeps the fraction: 10 characters per second for 0.25 seconds gives 2.5, which shows 2. A
    // new TextToShow does not rewind Index.
    Index += t::delta() * ShowWordPerTime;
    Over = Index >= length;
    if (Over) Index = length;
    if (hm::ui::UIText* text = ShowerTextUI.get()) {
        text->text = firstCharacters(TextToShow, static_cast<size_t>(std::floor(Index)));
    }
}

}  // namespace game
