#pragma once
#include <filesystem>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

#include "engine/anim/animator.h"
#include "engine/audio/audio_source.h"
#include "engine/audio/microphone.h"
#include "engine/core/game_object.h"
#include "engine/core/handle.h"
#include "engine/core/type_registry.h"
#include "engine/render/sprite.h"
#include "game/foundation/base/CustumTimer.h"
#include "game/foundation/base/TimeSystem.h"
#include "game/story/avg_player.h"
#include "game/story/effect/qiv_effect_text_script.h"
#include "game/story/script/classify.h"
#include "game/story/story_event.h"
#include "game/story/story_text_resource.h"

namespace game {

// The story script runner: executes one script line by line. Commands that finish at once run in the
// same frame step, in a loop (not by recursion, so long runs and jump loops keep a flat stack); talk
// lines wait for a confirm; commands that take time enter the working state and resume the script
// from a routine or a callback.
class AVGSystem : public hm::Behaviour {
    HM_TYPE(AVGSystem)
    static void reflect(hm::TypeBuilder<AVGSystem>& t);

    // What the runner asks of the pieces built on top of it; empty until those pieces fill them (the
    // simple player's story module, the two-player mode).
    struct Hooks {
        // The simple player of a story scene is locked for a story (true: not controllable, in a talk)
        // or given back (false: controllable again, its survey cool-down restarted).
        std::function<void(bool talking)> simplePlayerTalks;
        // What the simple player's own mapping pressed this frame: its survey key, left and right.
        struct Keys {
            bool confirm = false, left = false, right = false;
        };
        std::function<Keys()> simplePlayerKeys;
        // The first player is in the separated mode (the "分身" condition).
        std::function<bool()> firstPlayerSeparated;
    };
    static Hooks& hooks();

    // More immediate lines than this in one frame step is a runaway loop: the script is ended.
    static constexpr int kMaxImmediateLinesPerFrame = 10000;
    static inline bool avgLogEnabled = false;

    // Editor fields.
    bool isBigAvg = false;
    hm::Handle<hm::GameObject> AVGShower, leftFace, rightFace, talkBox, talkBoxPool, chooseParent;
    TimeSystem timer;
    hm::Handle<QIVEffectTextScript1> aQIVEffectTextScript1;
    float confirmDelay = 0.3f;  // spaceTimer's required time

    // Script state.
    std::vector<std::string> linez;
    int Index = 0;
    std::shared_ptr<const StoryTextResource> Story;
    bool running = false;
    bool allowPress = false;
    bool canNotOkToNext = false;
    bool ouputTextCommand = false;
    bool FullOK = false;
    CustumTimer spaceTimer;
    bool triggerOnceOK = false;
    bool allowShowAllWord = true;
    bool allowESC = true;
    bool AllowSkip = false;
    bool Skip = false;
    bool qteMode = false;
    int mode = 0;
    hm::Handle<hm::GameObject> callObject;
    std::function<void()> OnEnd;
    std::function<void()> OnEndOnce;
    std::function<void()> onWhenEnd;
    std::unordered_map<std::string, std::string> languageDictionary;

    // Animation states recorded by "［紀錄狀態機Clip［": kept across scripts until cleared.
    struct NameWithState {
        std::string name;   // the object
        std::string state;  // the clip that was playing
    };
    std::vector<NameWithState> nameWithState;

    // Dialogue presentation (editor). Rectangles are x, y, width, height of the text box.
    std::shared_ptr<const hm::render::Sprite> emptyFace;
    float faceScale = 2.0f;  // faces are drawn at this many canvas units per sprite pixel
    glm::vec4 NormalTalkSize{230.0f, 24.0f, 1000.0f, 150.0f};
    glm::vec4 NoFaceTalkSize{60.0f, 24.0f, 1160.0f, 150.0f};
    std::vector<hm::Handle<hm::GameObject>> showChoosez;  // left = choice 1, right = choice 2
    std::shared_ptr<const hm::render::Sprite> choosed, notChoosed;
    // The choice panel's two animation controllers: the hint ("LR-shine" while nothing is picked,
    // "SPACE" once something is) and the boxes' shine ("chooseButtonShine", stopped by a pick).
    hm::Handle<hm::anim::Animator> chooseUI, chooseButtonPanelAnimator;
    hm::Handle<hm::GameObject> pressShower;

    // Dialogue state. A face is its resource path; empty is the empty face.
    std::string leftFaceSprite, rightFaceSprite;
    bool chooseState = false;
    bool enforceChooseOne = false;
    std::vector<std::string> originChoose, enforceChoose;
    std::vector<std::string> choiceBoxTexts;  // what each choice box shows
    bool keyCorrect = false, inputed = false;

    // Developer voice modes ("-record NAME", "-playRecord NAME"): one clip per talk line.
    hm::Handle<hm::audio::AudioSource> talkSouce;
    std::string audioMaker;  // default: the operating-system user name
    std::string previousTalkKey;

    // Receives talk lines, choices, story-log lines and ends; optional.
    std::function<void(const StoryEvent&)> observer;
    // Told the index of each line as it runs; optional (the story explorer's coverage).
    std::function<void(int index)> lineObserver;
    // Answers whether a "［如果［" condition holds in place of evaluating it; gets the condition's parts
    // and the evaluation itself. Optional (the story explorer takes both ways here).
    std::function<bool(const std::vector<std::string>& parts, const std::function<bool()>& evaluate)>
        conditionHook;

    void awake() override;
    void onEnable() override;
    void onDestroy() override;
    void update() override;

    // The text display of this box; made on the runner's own object when the editor set none.
    QIVEffectTextScript1& textScript();
    EffectTextShower& textShower();
    bool textOver();
    bool textLoading();

    // A start on a runner that is still running ends that script first; then the new run takes the
    // caller (`callObject` as it stands, for the plain forms) and its own end callback, which runs once
    // when this run ends and is never seen by a later one.
    void StartStoryWithPlayers(std::shared_ptr<const StoryTextResource> story);
    void StartStoryWithPlayers(std::shared_ptr<const StoryTextResource> story, hm::GameObject* caller,
                               std::function<void()> onThisRunEnd = {});
    void StartStoryWithPlayer(AvgPlayer& player, std::shared_ptr<const StoryTextResource> story);
    void StartStoryWithPlayer(AvgPlayer& player, std::shared_ptr<const StoryTextResource> story,
                              hm::GameObject* caller, std::function<void()> onThisRunEnd = {});
    // Adds a callback for the end of the script now running (none running: ignored, false).
    bool onThisRunEnd(std::function<void()> callback);
    void OK();
    void AddIndexAndHandleOKOrEnd();
    void OkToNextAndOpenAllChildAndAddIndexAndHandleOKOrEnd();
    void hideInputzAndDisableOk();
    void End();
    void CallEnd() { End(); }
    void simulateOK() { triggerOnceOK = true; }

    void log(std::string_view message);
    void logError(std::string_view text);

    // The chapter of the scene being played (its game system's), for language-file and voice paths;
    // not the chapter reached, so a replayed early chapter finds its own files. 0 without a game system.
    static int sceneChapter();
    static bool IsCheckInner(std::string_view data, std::string_view text, size_t index);
    // A number, or else the value of that key in the global float table; anything else throws.
    static float GetValueOrDataValue(std::string_view keyOrValue);

    void SetAllChildWithoutChooseActive(bool active);

    // Dialogue: show a text and wait for the confirm; faces; choices.
    void outputText(const std::string& text, const std::string& key);
    void setFace(bool left, const std::string& path);
    // The game system's on-screen confirm button and move buttons; neither changes in a timed fight.
    void setAActive(bool active);
    void setMoveButtonVisible(bool visible);
    void updateFaceBoxSize();
    // `parts` is the whole choice line split at "［", "-" items already translated.
    void iniChoosez(const std::vector<std::string>& parts);
    void choose2(int number);
    // Closes the choice panel, the game system's choice pad and the confirm-button shine.
    void closeChoice();
    void choose(int number);  // the choice buttons: only while the pointer is held
    void chooseByKeyboard(int number) { choose2(number); }
    void upBoxChoose(int number) { choose2(number); }
    int choiceBoxCount() const { return showChoosez.empty() ? 2 : static_cast<int>(showChoosez.size()); }

    // Key checks ("［等待［"): one key, or a check that branches into the marked sections.
    void waitKey(const std::string& entry);
    void startKeyCheck(const std::string& entry, std::optional<float> seconds);

    // Voice modes.
    std::filesystem::path getSaveAudioRelativePath() const;
    void endRecordOneAudioClip();
    void endTalk();
    void LoadClipAndPlay(const std::filesystem::path& file);

    // Wraps a resume of the running script: once that script has ended (or another has started),
    // calling it does nothing.
    std::function<void()> resumer(std::function<void()> resume);

    // Wait primitives; End and a jump stop them.
    void waitFrame(int frames, std::function<void()> onOver);
    void waitUntil(std::function<bool()> done, std::function<void()> onOver);
    void waitGameSeconds(float seconds);

    // A jump: the line after the label runs next, pending waits are dropped.
    void jumpToLine(int labelIndex);
    // First line that is exactly `line`, or -1.
    int findLine(std::string_view line) const;

    // The player who started the script, or none for an all-players start.
    AvgPlayer* NowPlayerControlTarget() const;
    hm::Behaviour* starterBehaviour() const { return playerTarget_.get(); }
    // Every character of the level (the separation clone included) controllable or not.
    static void setAllPlayersControllable(bool controllable);
    // A confirm now would advance past the shown text.
    bool wouldAdvanceOnConfirm();
    // A script is in progress (started and not yet ended), halted or not.
    bool inProgress() const { return inProgress_; }
    const story::LineInfo& lineInfo(int index) const { return lineInfo_[static_cast<size_t>(index)]; }

  private:
    // Ends the running script for a new start: its waits and its own end callbacks, but not OnEnd and
    // OnEndOnce, which their setters may have meant for the run being started.
    void endForRestart();
    void finishEnd(bool restart);
    // Rasterises the script's characters for the dialogue boxes.
    void prepareGlyphs();
    void startLines(std::shared_ptr<const StoryTextResource> story, bool removeTabs);
    void runLines();
    void executeLine();
    void handleConfirm();
    void completeTextAndAdvance();
    void emit(StoryEvent event);
    void startVoiceModes();
    void voiceForTalkLine(const std::string& key);
    hm::Routine waitKeyRoutine(std::string entry);
    hm::Routine waitKeyCorrectOrFalse(std::string entry);
    hm::Routine waitTimeAndSuccessOrFail(float seconds);
    // Sets Index to the marker after the key check line and advances into it; a missing marker ends.
    void jumpToSection(std::string_view marker);
    void goToKeyCheckEnd();
    hm::Routine allowPressNextFrame();

    std::vector<story::LineInfo> lineInfo_;
    std::unordered_map<std::string, int> firstLabel_;
    hm::Handle<hm::Behaviour> playerTarget_;
    bool inProgress_ = false;
    std::vector<std::function<void()>> runEnd_;  // the end callbacks of the running script only
    uint64_t runToken_ = 0;
    int keyCheckLine_ = -1;
    hm::RoutineId keyRoutine_{};
    std::shared_ptr<hm::audio::Microphone> microphone_;
    std::filesystem::path voicePath_;  // where the clip being recorded goes
    bool inLoop_ = false;
    bool runPending_ = false;
    uint64_t countedFrame_ = 0;
    int linesThisFrame_ = 0;
};

}  // namespace game
