#include "game/story/avg_system.h"

#include <cmath>
#include <stdexcept>

#include "engine/core/log.h"
#include "engine/core/world.h"
#include "engine/platform/command_line.h"
#include "engine/render/text/font.h"
#include "engine/ui/graphics.h"
#include "game/foundation/base/GameTimer.h"
#include "game/level/game_system.h"
#include "game/level/level_character.h"
#include "game/persistence/data_center.h"
#include "game/persistence/settings/GlobalSetting.h"
#include "game/story/dialogue_input.h"
#include "game/story/effect/effect_text_shower.h"
#include "game/story/script/keywords.h"
#include "game/story/script/story_text.h"
#include "game/story/story_commands.h"

namespace game {

HM_REGISTER(AVGSystem, "AVGSystem")

void AVGSystem::reflect(hm::TypeBuilder<AVGSystem>& t) {
    t.field("isBigAvg", &AVGSystem::isBigAvg)
        .field("AVGShower", &AVGSystem::AVGShower)
        .field("leftFace", &AVGSystem::leftFace)
        .field("rightFace", &AVGSystem::rightFace)
        .field("talkBox", &AVGSystem::talkBox)
        .field("talkBoxPool", &AVGSystem::talkBoxPool)
        .field("chooseParent", &AVGSystem::chooseParent)
        .field("aQIVEffectTextScript1", &AVGSystem::aQIVEffectTextScript1)
        .field("confirmDelay", &AVGSystem::confirmDelay)
        .field("allowShowAllWord", &AVGSystem::allowShowAllWord)
        .field("allowESC", &AVGSystem::allowESC)
        .field("mode", &AVGSystem::mode)
        .field("emptyFace", &AVGSystem::emptyFace)
        .field("faceScale", &AVGSystem::faceScale)
        .field("NormalTalkSize", &AVGSystem::NormalTalkSize)
        .field("NoFaceTalkSize", &AVGSystem::NoFaceTalkSize)
        .field("showChoosez", &AVGSystem::showChoosez)
        .field("choosed", &AVGSystem::choosed)
        .field("notChoosed", &AVGSystem::notChoosed)
        .field("chooseUI", &AVGSystem::chooseUI)
        .field("chooseButtonPanelAnimator", &AVGSystem::chooseButtonPanelAnimator);
    // waitGameSeconds hands the first of these names to invoke as a string, so the name registered
    // here and the text there must stay identical.
    t.method("OkToNextAndOpenAllChildAndAddIndexAndHandleOKOrEnd",
             &AVGSystem::OkToNextAndOpenAllChildAndAddIndexAndHandleOKOrEnd)
        .method("CallEnd", &AVGSystem::CallEnd)
        .method("simulateOK", &AVGSystem::simulateOK);
}

namespace {
// A handle that was not set, or whose object is gone, is skipped, so callers need not check their
// parts.
void setActive(const hm::Handle<hm::GameObject>& object, bool active) {
    if (hm::GameObject* o = object.get()) o->setActive(active);
}
}  // namespace

void AVGSystem::awake() {
    // Never switched back off: one runner's switch is every runner's.
    if (!avgLogEnabled) {
        // On Android the debug flag of the setting decides; elsewhere, or when there is no
        // setting, the command line does.
        auto setting = GlobalSetting::main();
        bool android = setting && setting->type == GlobalSetting::android;
        avgLogEnabled = android ? setting->isDebug : hm::platform::CommandLine::current().log();
    }
    // Copied once: changing confirmDelay later does not by itself change the delay in use.
    spaceTimer.need = confirmDelay;
    // The callback is stored in the text shower, which can outlive this runner, so it holds a
    // handle and does nothing once the runner is gone.
    hm::Handle<AVGSystem> self(this);
    textShower().onBreakToNext = [self] {
        if (AVGSystem* runner = self.get()) {
            runner->log("跳到下一行");
            runner->AddIndexAndHandleOKOrEnd();
        }
    };
    // Hidden directly: the show-and-hide helper acts only while a script runs.
    for (auto* part : {&AVGShower, &leftFace, &rightFace, &talkBox, &talkBoxPool, &chooseParent})
        setActive(*part, false);
}

void AVGSystem::onEnable() {
    // The shower keeps a plain pointer to a member of this runner, which is why onDestroy has to
    // take it back.
    textShower().timer = &timer;
}

void AVGSystem::onDestroy() {
    // Only what exists: a dying object gets no new components.
    QIVEffectTextScript1* script = aQIVEffectTextScript1.get();
    EffectTextShower* shower = script ? script->aEffectTextShower.get() : nullptr;
    // Only this runner's own timer is withdrawn; another runner using the same shower may have put
    // its timer there since.
    if (shower && shower->timer == &timer) shower->timer = nullptr;
}

// Looks in three places in order: the stored handle, a component already on this object, a newly
// added one. The result is stored, so the search happens again only if that component disappears.
QIVEffectTextScript1& AVGSystem::textScript() {
    if (QIVEffectTextScript1* script = aQIVEffectTextScript1.get()) return *script;
    hm::GameObject& self = gameObject();
    auto* script = self.getComponent<QIVEffectTextScript1>();
    if (!script) script = self.addComponent<QIVEffectTextScript1>();
    aQIVEffectTextScript1 = hm::Handle<QIVEffectTextScript1>(script);
    return *script;
}

// Resolved like textScript, but the handle is kept in the text script, so every user of that
// script gets the same shower.
EffectTextShower& AVGSystem::textShower() {
    QIVEffectTextScript1& script = textScript();
    if (EffectTextShower* shower = script.aEffectTextShower.get()) return *shower;
    hm::GameObject& self = gameObject();
    auto* shower = self.getComponent<EffectTextShower>();
    if (!shower) shower = self.addComponent<EffectTextShower>();
    script.aEffectTextShower = hm::Handle<EffectTextShower>(shower);
    return *shower;
}

bool AVGSystem::textOver() {
    return textShower().Over();
}
bool AVGSystem::textLoading() {
    return textScript().loading;
}

// --- starting ---

void AVGSystem::StartStoryWithPlayers(std::shared_ptr<const StoryTextResource> story) {
    StartStoryWithPlayers(std::move(story), callObject.get());
}

void AVGSystem::StartStoryWithPlayers(std::shared_ptr<const StoryTextResource> story, hm::GameObject* caller,
                                      std::function<void()> onRunEnd) {
    // The caller is held before the old script ends, since its end clears the field.
    hm::Handle<hm::GameObject> newCaller(caller);
    // Ending first drops the previous script's pending waits, so none of them advances the new one.
    if (inProgress_) endForRestart();
    callObject = newCaller;
    // An end callback of the old script may have started a run of its own; its callbacks must not
    // fire at the end of this one.
    runEnd_.clear();
    if (onRunEnd) runEnd_.push_back(std::move(onRunEnd));
    if (GameTimer* clock = GameTimer::active()) clock->setPlaying(true);
    languageDictionary.clear();
    if (GameSystem* system = GameSystem::active()) {
        system->setMoveButtonVisible(false);
        system->setAShine(false);
        if (GameSystem::hooks().setCanEscPause) GameSystem::hooks().setCanEscPause(false);
    }
    if (hooks().simplePlayerTalks) hooks().simplePlayerTalks(true);
    startLines(std::move(story), true);
    // Has to follow startLines, because this helper does nothing until running is set.
    SetAllChildWithoutChooseActive(true);
    setActive(AVGShower, true);
    // An all-players start has no single starter, so the end must not find one left over from an
    // earlier run and hand control back to it.
    playerTarget_.reset();
    startVoiceModes();
    // Comes last: outside a running loop this executes the first lines before it returns, possibly
    // up to the end of the script. Inside one it only leaves the request for that loop.
    OK();
}

void AVGSystem::StartStoryWithPlayer(AvgPlayer& player, std::shared_ptr<const StoryTextResource> story) {
    StartStoryWithPlayer(player, std::move(story), callObject.get());
}

// Unlike the all-players start, this locks the starting player, and all the others too when
// isBigAvg is set and the player is not separated. It keeps tabs in the text and starts no voice
// modes. finishEnd gives control back by the same conditions.
void AVGSystem::StartStoryWithPlayer(AvgPlayer& player, std::shared_ptr<const StoryTextResource> story,
                                     hm::GameObject* caller, std::function<void()> onRunEnd) {
    hm::Handle<hm::GameObject> newCaller(caller);
    // Held as a handle because the callbacks run by ending the old script may destroy the player.
    // A player that is not a Behaviour gives null here and starts nothing.
    hm::Handle<hm::Behaviour> starter(dynamic_cast<hm::Behaviour*>(&player));
    if (inProgress_) endForRestart();
    // The old script's end gave its player back; the one starting now may be gone if that was it.
    if (!starter) return;
    callObject = newCaller;
    runEnd_.clear();
    if (onRunEnd) runEnd_.push_back(std::move(onRunEnd));
    languageDictionary.clear();
    setMoveButtonVisible(false);
    player.setUsingAvgSystem(this);
    if (isBigAvg && !player.avgIsSeparate()) setAllPlayersControllable(false);
    playerTarget_ = hm::Handle<hm::Behaviour>(dynamic_cast<hm::Behaviour*>(&player));
    player.setAvgControllable(false);
    startLines(std::move(story), false);
    setActive(AVGShower, true);
    OK();
}

void AVGSystem::prepareGlyphs() {
    // The script's characters go into the glyph atlas now rather than in the frames that first show
    // them: at the size the boxes are measured in and at the size they are drawn in.
    const int size = EffectBox{}.Size;
    hm::render::prepareGlyphs(hm::render::defaultFont(), Story->text, {size, false, false});
    hm::ui::prepareGlyphs(textShower().gameObject(), Story->text, size);
}

void AVGSystem::startLines(std::shared_ptr<const StoryTextResource> story, bool removeTabs) {
    // An end callback of the script ended by this start may itself have started one; nothing of it may
    // run on into the new script.
    stopAllRoutines();
    cancelAllInvokes();
    setActive(chooseParent, false);
    Story = story ? std::move(story) : std::make_shared<StoryTextResource>();
    textScript().OnNoWordShow = [self = hm::Handle<AVGSystem>(this)] {
        if (AVGSystem* runner = self.get()) runner->AddIndexAndHandleOKOrEnd();
    };
    AllowSkip = Skip = false;
    triggerOnceOK = false;
    canNotOkToNext = false;
    chooseState = false;
    onWhenEnd = nullptr;
    log("開始故事::" + Story->name);

    linez = story::splitStoryLines(Story->text, removeTabs);
    prepareGlyphs();
    // Each line is classified once here, not on every execution.
    lineInfo_ = story::classifyLines(linez);
    // try_emplace keeps the first index of a repeated line: for the lines A, B, A the entry for A
    // stays 0, and findLine returns 0 for it.
    firstLabel_.clear();
    for (size_t i = 0; i < linez.size(); ++i) firstLabel_.try_emplace(linez[i], static_cast<int>(i));
    Index = 0;
    running = true;
    inProgress_ = true;
    // A new number per run makes every resumer wrapped in an earlier run inert, even though
    // inProgress_ is true again.
    ++runToken_;
    keyCheckLine_ = -1;
    leftFaceSprite.clear();
    rightFaceSprite.clear();
    setFace(true, "");
    // Confirms count only from the next frame, so a key pressed in the frame of the start cannot
    // also confirm the first talk line.
    startRoutine(allowPressNextFrame());
}

hm::Routine AVGSystem::allowPressNextFrame() {
    co_await hm::nextFrame();
    if (running) allowPress = true;
}

// --- the line loop ---

void AVGSystem::OK() {
    // If a loop is already running, runLines returns at once and the flag stays set; that loop
    // then takes the request on its next pass.
    runPending_ = true;
    runLines();
}

void AVGSystem::AddIndexAndHandleOKOrEnd() {
    // The clip being recorded belongs to the line that is being left, so it is closed before Index
    // moves.
    if (mode == 1) endRecordOneAudioClip();
    if (!running) return;
    // With three lines, advancing from Index 2 gives 3, which is past the last line, so the script
    // ends.
    Index += 1;
    if (Index < static_cast<int>(linez.size())) {
        OK();
    } else {
        End();
    }
}

// Handlers that advance only ask for the next line; the outermost call runs them one after another.
// A callback that advances in the middle of a run (or starts another script) joins the same loop.
void AVGSystem::runLines() {
    if (inLoop_) return;
    inLoop_ = true;
    // Cleared however the loop is left, or an escaping end callback would freeze the runner for good.
    struct LoopExit {
        bool& flag;
        ~LoopExit() { flag = false; }
    } loopExit{inLoop_};
    while (runPending_) {
        // Cleared before the line runs: a command that finishes at once sets it again through OK,
        // while one that waits leaves it false and so ends the loop.
        runPending_ = false;
        if (!running || Index < 0 || Index >= static_cast<int>(linez.size())) break;
        uint64_t frame = world().time().frameCount();
        if (frame != countedFrame_) {
            countedFrame_ = frame;
            linesThisFrame_ = 0;
        }
        if (++linesThisFrame_ > kMaxImmediateLinesPerFrame) {
            logError("一個畫格內執行超過" + std::to_string(kMaxImmediateLinesPerFrame) +
                     "行，可能是無限迴圈，結束故事");
            End();
            break;
        }
        executeLine();
    }
}

void AVGSystem::executeLine() {
    const std::string& line = linez[static_cast<size_t>(Index)];
    const story::LineInfo& info = lineInfo_[static_cast<size_t>(Index)];
    if (lineObserver) lineObserver(Index);
    if (avgLogEnabled) log("<color=blue>AVG</color>:第" + std::to_string(Index + 1) + "行" + line);
    if (hm::GameObject* shower = AVGShower.get(); shower && shower->activeSelf()) shower->setActive(false);
    // While this is false neither a confirm nor fast-forward can advance, so a command is not cut
    // short by a key press.
    ouputTextCommand = false;

    try {
        switch (info.kind) {
            case story::LineKind::Empty:
                SetAllChildWithoutChooseActive(false);
                AddIndexAndHandleOKOrEnd();
                return;
            case story::LineKind::Talk:
                outputText(line, "");
                return;
            case story::LineKind::Command:
                break;
        }
        story::CommandHandler handler = story::commandHandler(info.keyword);
        if (!handler) {
            logError("「" + std::string(story::keywordTable()[info.keyword].text) + "」尚未支援，跳過此行");
            AddIndexAndHandleOKOrEnd();
            return;
        }
        // The handler gets views into linez, which startLines replaces. They hold until another
        // script starts on this runner, so a handler must not read them after causing a start.
        handler(*this, {line, std::string_view(line).substr(info.argOffset), info});
    } catch (const std::exception& e) {
        // A failed command never leaves the players locked: log it and go on with the next line.
        logError(e.what());
        AddIndexAndHandleOKOrEnd();
    } catch (...) {
        logError("未知的錯誤");
        AddIndexAndHandleOKOrEnd();
    }
}

void AVGSystem::OkToNextAndOpenAllChildAndAddIndexAndHandleOKOrEnd() {
    canNotOkToNext = false;
    SetAllChildWithoutChooseActive(true);
    AddIndexAndHandleOKOrEnd();
}

// Enters the working state: the boxes are hidden and confirms do not advance.
// OkToNextAndOpenAllChildAndAddIndexAndHandleOKOrEnd is the way out of it, undoing both before it
// advances.
void AVGSystem::hideInputzAndDisableOk() {
    canNotOkToNext = true;
    SetAllChildWithoutChooseActive(false);
}

// --- ending ---

bool AVGSystem::onThisRunEnd(std::function<void()> callback) {
    if (!inProgress_ || !callback) return false;
    runEnd_.push_back(std::move(callback));
    return true;
}

void AVGSystem::End() {
    finishEnd(false);
}

void AVGSystem::endForRestart() {
    finishEnd(true);
}

void AVGSystem::finishEnd(bool restart) {
    // inProgress_ is cleared below before any hook or callback is called, so an End from inside
    // one of them returns here and nothing is undone twice.
    if (!inProgress_) return;
    stopAllRoutines();
    cancelAllInvokes();
    running = allowPress = ouputTextCommand = false;
    // A script ended in the middle of a wait or a choice must not leave the next one unable to confirm
    // (the choice closes below).
    canNotOkToNext = false;
    onWhenEnd = nullptr;
    inProgress_ = false;
    if (hooks().simplePlayerTalks) hooks().simplePlayerTalks(false);
    if (GameSystem::active()) {
        setMoveButtonVisible(true);
        // The all-players start turned the pause off; here it becomes whatever allowESC says, so a
        // runner with allowESC false leaves it off.
        if (GameSystem::hooks().setCanEscPause) GameSystem::hooks().setCanEscPause(allowESC);
    }
    callObject.reset();
    // playerTarget_ is not reset here, so the end callbacks can still ask who started the run.
    AvgPlayer* player = NowPlayerControlTarget();
    if (player) {
        player->setUsingAvgSystem(nullptr);
        player->setAvgControllable(true);
    }
    // A starter that no longer exists counts as not separated, so the other characters are
    // released in that case too.
    if (isBigAvg && (!player || !player->avgIsSeparate())) setAllPlayersControllable(true);
    endTalk();
    endRecordOneAudioClip();
    textShower().Clear();
    closeChoice();
    setActive(AVGShower, false);
    log("故事腳本結束。");
    emit(StoryEvent{StoryEvent::Kind::End, 0, {}, {}, {}});

    // Cleaned up first, so a callback may start the next script on this runner. This run's own
    // callbacks are taken out first: one that starts a script gives that run a clean list.
    auto ownCallbacks = std::move(runEnd_);
    runEnd_.clear();
    for (auto& callback : ownCallbacks) callback();
    if (restart) return;
    if (OnEnd) {
        // Called through a copy, so a callback that assigns a new OnEnd does not destroy the
        // function it is running in.
        auto onEnd = OnEnd;
        onEnd();
    }
    if (OnEndOnce) {
        // Taken out and emptied before the call, so it runs once, and a new OnEndOnce set from
        // inside it is kept for the next end.
        auto once = std::move(OnEndOnce);
        OnEndOnce = nullptr;
        once();
    }
}

AVGSystem::Hooks& AVGSystem::hooks() {
    // One set shared by all runners. Each entry may be empty, so it is tested before it is called.
    static Hooks hooks;
    return hooks;
}

void AVGSystem::setAllPlayersControllable(bool controllable) {
    // Walks a copy, so a change to the list during the loop does no harm; entries whose character
    // is gone are skipped.
    const auto snapshot = PlayerLists::playersWithSeperate;
    for (const auto& entry : snapshot) {
        if (LevelCharacter* character = entry.get()) character->Controllable = controllable;
    }
}

void AVGSystem::setAActive(bool active) {
    GameSystem* system = GameSystem::active();
    if (!qteMode && system) system->controlA(active);
}

void AVGSystem::setMoveButtonVisible(bool visible) {
    GameSystem* system = GameSystem::active();
    if (!qteMode && system) system->setMoveButtonVisible(visible);
}

// --- frame step ---

void AVGSystem::update() {
    if (!running) return;
    // The delay starts counting only when the whole text is shown and starts over whenever it is
    // not. With the default confirmDelay, about 0.3 of timer.Delta must add up before FullOK
    // allows an advance.
    if (textOver()) {
        spaceTimer.update(timer.Delta);
        FullOK = spaceTimer.completed();
    } else {
        FullOK = false;
        spaceTimer.refresh();
    }
    if (hm::GameObject* press = pressShower.get()) press->setActive(textOver() && FullOK);
    // The simple player's own mapping, and every player's keys of the binding table.
    Hooks::Keys own = hooks().simplePlayerKeys ? hooks().simplePlayerKeys() : Hooks::Keys{};
    if (chooseState) {
        if (own.left || DialogueKeys::leftMoveDown()) choose2(1);
        if (own.right || DialogueKeys::rightMoveDown()) choose2(2);
    }
    // simulateOK sets triggerOnceOK to stand for one key press; handleConfirm clears it on every
    // path, so it lasts for a single confirm.
    if (triggerOnceOK || own.confirm || DialogueKeys::confirmDown()) handleConfirm();
    // Fast-forward goes through shown text only; a working command still finishes by itself.
    if (running && Skip && ouputTextCommand && !canNotOkToNext) completeTextAndAdvance();
}

void AVGSystem::handleConfirm() {
    if (chooseState) {
        // A value of 0 or less means nothing is picked yet, and the panel stays open. With a pick,
        // the panel closes and the same confirm goes on to the normal checks below.
        if (DataCenter::getOrAdd0FromFloatTable("系統-選擇") <= 0) {
            triggerOnceOK = false;
            if (Skip) completeTextAndAdvance();
            return;
        }
        closeChoice();
    }
    // Text still appearing is completed by the first confirm; a later one, after the confirm
    // delay, advances. A confirm during the delay advances nothing.
    if (allowPress && !canNotOkToNext && ouputTextCommand && !textLoading()) {
        if (textOver() && FullOK) {
            // Cleared before advancing, not after, so a simulateOK made by the lines that now run
            // is still there for the next frame.
            triggerOnceOK = false;
            AddIndexAndHandleOKOrEnd();
            return;
        }
        if (allowShowAllWord) textShower().ShowAllText();
    }
    triggerOnceOK = false;
}

void AVGSystem::completeTextAndAdvance() {
    textShower().ShowAllText();
    AddIndexAndHandleOKOrEnd();
}

bool AVGSystem::wouldAdvanceOnConfirm() {
    // The same conditions as the advancing branch of handleConfirm; the two must be changed
    // together.
    return running && allowPress && !canNotOkToNext && ouputTextCommand && !textLoading() && textOver() &&
           FullOK;
}

void AVGSystem::SetAllChildWithoutChooseActive(bool active) {
    if (!running) return;
    for (auto* part : {&AVGShower, &leftFace, &rightFace, &talkBox, &talkBoxPool}) setActive(*part, active);
}

// --- waits and jumps ---

void AVGSystem::waitFrame(int frames, std::function<void()> onOver) {
    // With nothing to wait for, the callback runs before this returns, so the script goes on in
    // the same frame.
    if (frames <= 0) {
        onOver();
        return;
    }
    // The lambda captures nothing on purpose: coroutine parameters are copied into the coroutine's
    // frame, while captures would live in this temporary lambda and be gone when the routine
    // resumes.
    startRoutine([](int n, std::function<void()> done) -> hm::Routine {
        co_await hm::frames(n);
        done();
    }(frames, std::move(onOver)));
}

void AVGSystem::waitUntil(std::function<bool()> done, std::function<void()> onOver) {
    // A condition that already holds costs no frame. Otherwise both functions move into the
    // routine as parameters, for the reason given in waitFrame.
    if (done()) {
        onOver();
        return;
    }
    startRoutine([](std::function<bool()> test, std::function<void()> then) -> hm::Routine {
        co_await hm::until(std::move(test));
        then();
    }(std::move(done), std::move(onOver)));
}

void AVGSystem::waitGameSeconds(float seconds) {
    // This wait is an invoke, not a routine, so dropping the pending waits takes cancelAllInvokes
    // as well as stopAllRoutines.
    invoke("OkToNextAndOpenAllChildAndAddIndexAndHandleOKOrEnd", seconds);
}

void AVGSystem::jumpToLine(int labelIndex) {
    // Index is set to the label itself and the advance below adds one: a label at index 4
    // continues with index 5, or ends the script if 4 was the last line.
    Index = labelIndex;
    stopAllRoutines();
    cancelAllInvokes();
    canNotOkToNext = false;
    // Stopping the routines may have dropped allowPressNextFrame before it ran, so presses are
    // allowed here directly.
    allowPress = true;
    onWhenEnd = nullptr;
    OkToNextAndOpenAllChildAndAddIndexAndHandleOKOrEnd();
}

int AVGSystem::findLine(std::string_view line) const {
    auto it = firstLabel_.find(std::string(line));
    return it == firstLabel_.end() ? -1 : it->second;
}

std::function<void()> AVGSystem::resumer(std::function<void()> resume) {
    // The token is the run at the time of wrapping: wrapped in run 3, the call is ignored once run
    // 4 has started. inProgress_ covers the time between, when run 3 has ended but the token is
    // still 3.
    return [self = hm::Handle<AVGSystem>(this), token = runToken_, resume = std::move(resume)] {
        AVGSystem* runner = self.get();
        if (runner && runner->inProgress_ && runner->runToken_ == token) resume();
    };
}

// --- helpers ---

AvgPlayer* AVGSystem::NowPlayerControlTarget() const {
    // Gives null both when there was no single starter and when the starter has since been
    // destroyed.
    return dynamic_cast<AvgPlayer*>(playerTarget_.get());
}

void AVGSystem::log(std::string_view message) {
    if (!avgLogEnabled) return;
    hm::log::info(message);
    emit(StoryEvent{StoryEvent::Kind::Log, 0, {}, std::string(message), {}});
}

void AVGSystem::logError(std::string_view text) {
    hm::log::error("<color=red>AVG</color>:第" + std::to_string(Index + 1) + "行:" + std::string(text));
}

void AVGSystem::emit(StoryEvent event) {
    if (observer) observer(event);
}

int AVGSystem::sceneChapter() {
    GameSystem* system = GameSystem::active();
    return system ? system->ep : 0;
}

bool AVGSystem::IsCheckInner(std::string_view data, std::string_view text, size_t index) {
    return story::IsCheckInner(data, text, index);
}

float AVGSystem::GetValueOrDataValue(std::string_view keyOrValue) {
    // The number is tried first, so a table key that reads as a number is never looked up. The
    // exception thrown for anything else, when it comes from a command handler, is caught in
    // executeLine, which logs it and goes on with the next line.
    if (auto number = story::parseStoryNumber(keyOrValue)) return *number;
    if (const float* value = DataCenter::GlobalDataFloatTable.find(keyOrValue)) return *value;
    throw std::invalid_argument("「" + std::string(keyOrValue) + "」不是數字，也不是數值表中的名稱");
}

}  // namespace game
