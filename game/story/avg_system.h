#pragma once
#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

#include "engine/core/game_object.h"
#include "engine/core/handle.h"
#include "engine/core/type_registry.h"
#include "game/foundation/base/CustumTimer.h"
#include "game/foundation/base/TimeSystem.h"
#include "game/story/avg_player.h"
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

    // More immediate lines than this in one frame step is a runaway loop: the script is ended.
    static constexpr int kMaxImmediateLinesPerFrame = 10000;
    static inline bool avgLogEnabled = false;

    // Editor fields.
    bool isBigAvg = false;
    hm::Handle<hm::GameObject> AVGShower, leftFace, rightFace, talkBox, talkBoxPool, chooseParent;
    TimeSystem timer;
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

    // Dialogue state. Text appears whole until the effect-text display takes over the reveal.
    bool chooseState = false;
    std::string shownText;
    bool textOver = false;
    bool textLoading = false;

    // Receives talk lines, choices, story-log lines and ends; optional.
    std::function<void(const StoryEvent&)> observer;

    void awake() override;
    void update() override;

    void StartStoryWithPlayers(std::shared_ptr<const StoryTextResource> story);
    void StartStoryWithPlayer(AvgPlayer& player, std::shared_ptr<const StoryTextResource> story);
    void OK();
    void AddIndexAndHandleOKOrEnd();
    void OkToNextAndOpenAllChildAndAddIndexAndHandleOKOrEnd();
    void hideInputzAndDisableOk();
    void End();
    void CallEnd() { End(); }
    void simulateOK() { triggerOnceOK = true; }

    void log(std::string_view message);
    void logError(std::string_view text);

    static bool IsCheckInner(std::string_view data, std::string_view text, size_t index);
    // A number, or else the value of that key in the global float table; anything else throws.
    static float GetValueOrDataValue(std::string_view keyOrValue);

    void SetAllChildWithoutChooseActive(bool active);

    // Dialogue: show a text and wait for the confirm; open a choice; select 1 or 2.
    void outputText(const std::string& text, const std::string& key);
    void openChoice(const std::string& question, std::vector<std::string> options);
    void choose2(int number);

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
    // A confirm now would advance past the shown text.
    bool wouldAdvanceOnConfirm() const;
    // A script is in progress (started and not yet ended), halted or not.
    bool inProgress() const { return inProgress_; }
    const story::LineInfo& lineInfo(int index) const { return lineInfo_[static_cast<size_t>(index)]; }

  private:
    void startLines(std::shared_ptr<const StoryTextResource> story, bool removeTabs);
    void runLines();
    void executeLine();
    void handleConfirm();
    void completeTextAndAdvance();
    void emit(StoryEvent event);
    hm::Routine allowPressNextFrame();

    std::vector<story::LineInfo> lineInfo_;
    std::unordered_map<std::string, int> firstLabel_;
    hm::Handle<hm::Behaviour> playerTarget_;
    bool inProgress_ = false;
    bool inLoop_ = false;
    bool runPending_ = false;
    uint64_t countedFrame_ = 0;
    int linesThisFrame_ = 0;
};

}  // namespace game
