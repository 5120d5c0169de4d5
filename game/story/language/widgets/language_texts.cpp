/*
 * Widgets that show words, a version or a child object to suit the language, the platform or the
 * build. Those that follow the language keep the `LanguageSystem::revision` they last showed and
 * do their work again when it differs, so an unchanged frame costs one comparison. Their words
 * come from the text database or, through `MultinationalHandle`, from the interface table. The
 * platform and version texts are filled once in `start`, and the switcher moves only when it is
 * called.
 */
#include "game/story/language/widgets/language_texts.h"

#include <algorithm>

#include "engine/core/game_object.h"
#include "engine/core/log.h"
#include "engine/scene/scene_manager.h"
#include "game/persistence/settings/GlobalSetting.h"
#include "game/persistence/settings/global_data_box.h"
#include "game/story/language/language_system.h"
#include "game/story/language/multinational_handle.h"
#include "game/story/language/text_database.h"

namespace game {

HM_REGISTER(MultiLanguageText, "MultiLanguageText")
HM_REGISTER(MultinationalText, "MultinationalText")
HM_REGISTER(ChapterNameText, "ChapterNameText")
HM_REGISTER(ShortLanguageActiver, "ShortLanguageActiver")
HM_REGISTER(LanguageSwitcher, "LanguageSwitcher")
HM_REGISTER(PlatformText, "PlatformText")
HM_REGISTER(SetTextVersion, "SetTextVersion")

namespace {

// A widget whose object has no `UIText` is passed over silently.
void setText(hm::Component& widget, const std::string& text) {
    if (auto* shown = widget.getComponent<hm::ui::UIText>()) shown->text = text;
}

// Only A to Z change, whatever the locale; other bytes stay as they are, so UTF-8 text survives.
std::string lowered(std::string text) {
    std::transform(text.begin(), text.end(), text.begin(),
                   [](unsigned char c) { return static_cast<char>(c >= 'A' && c <= 'Z' ? c - 'A' + 'a' : c); });
    return text;
}

}  // namespace

std::string withLineBreaks(std::string text) {
    // Two characters, a backslash and an n, shrink to one newline, so `at + 1` is the first
    // character after the break and the search goes on from there.
    for (size_t at = text.find("\\n"); at != std::string::npos; at = text.find("\\n", at + 1)) text.replace(at, 2, "\n");
    return text;
}

void MultiLanguageText::reflect(hm::TypeBuilder<MultiLanguageText>& t) {
    t.field("word", &MultiLanguageText::word);
}

void MultiLanguageText::update() {
    // Only the revision is compared, so a `word` changed after the first fill shows at the next
    // language change.
    if (shown_ == LanguageSystem::revision()) return;
    shown_ = LanguageSystem::revision();
    auto texts = LanguageSystem::GetNowLanguageTextDatabase();
    switch (word) {
        case Word::EChooseTip:
            setText(*this, texts->chooseSelectData);
            break;
        case Word::ESCBack:
            setText(*this, texts->back);
            break;
        case Word::CoverSave:
            setText(*this, texts->MorePressLCoverSaveText);
            break;
    }
}

void ChapterNameText::reflect(hm::TypeBuilder<ChapterNameText>& t) {
    t.field("chapter", &ChapterNameText::chapter);
}

void ChapterNameText::update() {
    // As with the words above, a new `chapter` waits for the revision to move before it is drawn.
    if (shown_ == LanguageSystem::revision()) return;
    shown_ = LanguageSystem::revision();
    setText(*this, LanguageSystem::GetNowLanguageTextDatabase()->chapterName(chapter));
}

void MultinationalText::reflect(hm::TypeBuilder<MultinationalText>& t) {
    t.field("EnglishName", &MultinationalText::EnglishName);
    t.method("refresh", &MultinationalText::refresh);
}

void MultinationalText::update() {
    if (shown_ != LanguageSystem::revision()) refresh();
}

// Noting the revision here as well means a refresh called from outside isn't repeated by the next
// `update`.
void MultinationalText::refresh() {
    shown_ = LanguageSystem::revision();
    MultinationalHandle* handle = MultinationalHandle::The();
    // Without a handle the English key itself is shown, which is already right for "EN"; the
    // warning is for the other languages.
    if (!handle && LanguageSystem::shortLanguageString() != "EN") {
        hm::log::warning("<color=red>場景中沒有MultinationalHandle，[" + EnglishName + "]顯示英文</color>");
    }
    // Breaks are put in after the lookup, because the key has to match the table's text, where a
    // break is still written as backslash and n.
    setText(*this, withLineBreaks(handle ? handle->GetLanguage(EnglishName) : EnglishName));
}

void ShortLanguageActiver::reflect(hm::TypeBuilder<ShortLanguageActiver>&) {}

// Applies even when the revision hasn't moved, so children switched while this was disabled are
// put right at once.
void ShortLanguageActiver::onEnable() {
    apply();
}

void ShortLanguageActiver::update() {
    if (shown_ != LanguageSystem::revision()) apply();
}

void ShortLanguageActiver::apply() {
    shown_ = LanguageSystem::revision();
    const std::string shortName = lowered(LanguageSystem::shortLanguageString());
    // Both sides are lowered, so a child named "zh" matches "ZH". Children that don't match are
    // switched off, and a language without a short name leaves no named child active.
    for (hm::GameObject* child : gameObject().children()) child->setActive(lowered(child->name()) == shortName);
}

void LanguageSwitcher::reflect(hm::TypeBuilder<LanguageSwitcher>& t) {
    t.field("languagez", &LanguageSwitcher::languagez);
    t.method("next", &LanguageSwitcher::next);
    t.method("alpha", &LanguageSwitcher::alpha);
}

// With three texts the index runs 0, 1, 2 and back to 0, so the first call from the default index
// shows the second text. The empty check also keeps the modulo from dividing by zero.
void LanguageSwitcher::next() {
    if (languagez.empty()) return;
    index = (index + 1) % static_cast<int>(languagez.size());
    // All are hidden first, so whichever was visible goes away. If the chosen slot holds no text,
    // nothing is shown for that step.
    for (auto& text : languagez) {
        if (text) text->gameObject().setActive(false);
    }
    if (hm::ui::UIText* shown = languagez[static_cast<size_t>(index)].get()) shown->gameObject().setActive(true);
}

// Hidden texts get the opacity too, so the one `next` shows afterwards already matches.
void LanguageSwitcher::alpha(float a) {
    for (auto& text : languagez) {
        if (text) text->color.a = a;
    }
}

void PlatformText::reflect(hm::TypeBuilder<PlatformText>& t) {
    t.field("pcOrWeb", &PlatformText::pcOrWeb);
    t.field("phone", &PlatformText::phone);
}

void PlatformText::start() {
    setText(*this, GlobalSetting::main()->isPhone() ? phone : pcOrWeb);
}

void SetTextVersion::reflect(hm::TypeBuilder<SetTextVersion>&) {}

void SetTextVersion::start() {
    hm::SceneManager* scenes = hm::SceneManager::main();
    hm::Assets& assets = scenes ? scenes->assets() : hm::Assets::main();
    auto box = assets.load<GlobalDataBox>(GlobalDataBox::kPath);
    // The asset can be missing, or present without a version; both are logged and leave the bare
    // "Ver." label.
    if (!box || !box->version) {
        hm::log::error("<color=red>沒有版本資料(" + std::string(GlobalDataBox::kPath) + ")</color>");
        setText(*this, "Ver.");
        return;
    }
    setText(*this, "Ver." + box->version->text());
}

}  // namespace game
