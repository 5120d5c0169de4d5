#pragma once
#include <cstdint>
#include <string>
#include <vector>

#include "engine/core/handle.h"
#include "engine/core/type_registry.h"
#include "engine/ui/graphics.h"

namespace game {

// Texts that follow the language: each fills its text at its first frame step and again whenever the
// language changes while it is shown.

// One word of the text database: the choose tip, the back word or the cover-save warning.
class MultiLanguageText : public hm::Behaviour {
    HM_TYPE(MultiLanguageText)
    static void reflect(hm::TypeBuilder<MultiLanguageText>& t);

    enum class Word { EChooseTip = 0, ESCBack = 1, CoverSave = 2 };
    Word word = Word::EChooseTip;
    void update() override;

  private:
    uint64_t shown_ = ~uint64_t(0);
};

// A chapter's title from the text database, as the slot tiles show it.
class ChapterNameText : public hm::Behaviour {
    HM_TYPE(ChapterNameText)
    static void reflect(hm::TypeBuilder<ChapterNameText>& t);

    int chapter = 1;
    void update() override;

  private:
    uint64_t shown_ = ~uint64_t(0);
};

// A word of the interface table by its English text (MultinationalHandle); "\n" in the table is a line
// break.
class MultinationalText : public hm::Behaviour {
    HM_TYPE(MultinationalText)
    static void reflect(hm::TypeBuilder<MultinationalText>& t);

    std::string EnglishName;
    void update() override;
    // Fills the text now.
    void refresh();

  private:
    uint64_t shown_ = ~uint64_t(0);
};

// Each child is active exactly while its name is the language's short name, ignoring case.
class ShortLanguageActiver : public hm::Behaviour {
    HM_TYPE(ShortLanguageActiver)
    static void reflect(hm::TypeBuilder<ShortLanguageActiver>& t);

    void onEnable() override;
    void update() override;

  private:
    void apply();
    uint64_t shown_ = ~uint64_t(0);
};

// Shows one of its texts at a time; next() moves to the following one, wrapping.
class LanguageSwitcher : public hm::Behaviour {
    HM_TYPE(LanguageSwitcher)
    static void reflect(hm::TypeBuilder<LanguageSwitcher>& t);

    std::vector<hm::Handle<hm::ui::UIText>> languagez;
    int index = 0;
    void next();
    void alpha(float a);
};

// The desktop or the phone wording, by the project settings' platform.
class PlatformText : public hm::Behaviour {
    HM_TYPE(PlatformText)
    static void reflect(hm::TypeBuilder<PlatformText>& t);

    std::string pcOrWeb, phone;
    void start() override;
};

// "Ver." and the build's version from the canvas defaults asset.
class SetTextVersion : public hm::Behaviour {
    HM_TYPE(SetTextVersion)
    static void reflect(hm::TypeBuilder<SetTextVersion>& t);

    void start() override;
};

// "\n" (backslash, n) in a table text as a line break.
std::string withLineBreaks(std::string text);

}  // namespace game
