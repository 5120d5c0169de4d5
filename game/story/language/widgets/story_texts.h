#pragma once
#include <string>
#include <vector>

#include "engine/core/game_object.h"
#include "engine/core/handle.h"
#include "engine/core/type_registry.h"

namespace game {

class QIVEffectTextScript1;

// Fills an effect-text display with the text of a story resource at its first frame step.
class WordImporter : public hm::Behaviour {
    HM_TYPE(WordImporter)
    static void reflect(hm::TypeBuilder<WordImporter>& t);

    std::string Story;  // resource path of the text
    hm::Handle<QIVEffectTextScript1> aQIVEffectTextScript1;
    void start() override;
};

// A tip: `Head` and one of `Tipz` drawn at random.
class RandomTip : public hm::Behaviour {
    HM_TYPE(RandomTip)
    static void reflect(hm::TypeBuilder<RandomTip>& t);

    std::string Head = "(TIP)";
    std::vector<std::string> Tipz;
    void start() override;
};

// Unsettling letters: endlessly flips the case of a few random characters of its text (never the last
// one), then waits `time_` seconds of game time.
class UpperLowerText : public hm::Behaviour {
    HM_TYPE(UpperLowerText)
    static void reflect(hm::TypeBuilder<UpperLowerText>& t);

    std::string text;
    int countMax = 3;
    float time_ = 0.6f;
    void start() override;
    // One round of flips on `text`.
    static void flipSome(std::string& text, int countMax);

  private:
    hm::Routine flicker();
};

// A long text read by scrolling: the menu's up and down actions move `Content` while held.
class LongText : public hm::Behaviour {
    HM_TYPE(LongText)
    static void reflect(hm::TypeBuilder<LongText>& t);

    hm::Handle<hm::GameObject> Content;
    float MoveContent = 100;  // canvas units a second
    void onEnable() override;
    void update() override;
};

}  // namespace game
