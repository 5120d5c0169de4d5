#pragma once
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "engine/anim/animator.h"
#include "engine/core/handle.h"
#include "engine/core/type_registry.h"
#include "engine/scene/scene_manager.h"

namespace game {

class MenuList;

// One language of the start menu's language page: the choice focused while it is the language in use
// and the mark shown on it.
struct UiLanguageSection {
    int language = 41;
    hm::Handle<hm::GameObject> button1;
    hm::Handle<hm::GameObject> show;
};

// The start menu of the scene "menu": the title page, the quit question, the language page, chapter
// selection with the start panels of chapters 2 and 3, the volume window, the settings page and the
// extras (art cards and credits). Exactly one page shows at a time, and every page change passes
// through the black cover: it fades to black, the pages are switched while it is black, and it fades
// back. A request while a fade runs is dropped ("防呆"). New games and continuing go through the
// save-slot menus of the scene "MainMenu".
class StartMenu : public hm::Behaviour {
    HM_TYPE(StartMenu)
    static void reflect(hm::TypeBuilder<StartMenu>& t);

    static constexpr const char* kPlayCount = "playCount";
    static constexpr int kMaxPlayCount = 10000;

    static inline hm::Handle<StartMenu> active;

    hm::Handle<hm::GameObject> first, esc, no, languagePanel, epChoose, ep2, ep3, volumeWindow, extrasPage, team,
        card, settings;
    // The two exits of the language page: `ok` on the first launch, `back` afterwards.
    hm::Handle<hm::GameObject> ok, back;
    hm::Handle<hm::anim::Animator> blackAnimator;
    int blackStep = 0;
    std::function<void()> onBlackAlphaTo1Do, onBlackAlphaTo0Do;
    std::vector<UiLanguageSection> uiLanguageSectionz;
    int knownLanguageIndex = -1;
    hm::Handle<hm::GameObject> debug;
    // The first scene of the story, for a start from the chapter page.
    std::string firstChapterScene = "prologue-gate";
    std::string slotMenuScene = "MainMenu";

    void awake() override;
    void start() override;
    void onDestroy() override;
    void update() override;

    void openEpChoose();
    void openEp2();
    void openEp3();
    void openLanguage();
    void setNowLanguage(std::string systemLanguage);
    void openVolumeWindow();
    void openSettings();
    void openExtras();
    void openCard();
    void openTeam();
    void backToExtras();
    void backToMenu();
    void backToEpMenu();
    void openQuit();
    void quitGame();
    void newGame();
    void continueGame();
    void startFirstChapter();
    void startGame(std::string sceneName);
    void saveTableToForever();
    // False (with "防呆") while another fade runs.
    bool fadeBlackToDoAndFadeClear(std::function<void()> doWhat);
    void onBlackAlphaTo1();
    void onBlackAlphaTo0();
    // Marks the language in use on the language page and focuses its choice.
    void markLanguageButtons();
    hm::GameObject* shownPage() const;

  private:
    void closeAllPages();
    void showPage(const hm::Handle<hm::GameObject>& page);
    void openPage(const hm::Handle<hm::GameObject>& page);
    void goToSlots(int type);
    void lockLists();
    std::vector<hm::Handle<MenuList>> lists_;
};

}  // namespace game

template <>
struct hm::FieldCodec<game::UiLanguageSection> {
    static bool read(const Json& j, game::UiLanguageSection& out, const RefResolver& refs, std::string& error);
    static void remap(game::UiLanguageSection& value, const RefRemap& remap) {
        remap.apply(value.button1);
        remap.apply(value.show);
    }
};
