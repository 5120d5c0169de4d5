/*
 * Runs a sequence of timed prompts as one coroutine, fight, and records whether the player won.
 * startGame resets the state and launches it; fight takes the player and holds the world, then
 * loops over the commands, letting qte::judgePrompt decide each frame. taken_ marks the span
 * between takePlayer and giveBack, so a fight that finishes and one cut off by onDisable restore
 * the player in the same way. isEnd_ is raised last, since a waiting story continues on it.
 */
#include "game/minigames/qte/mist_city_qte.h"

#include "engine/core/log.h"
#include "game/audio/sound.h"
#include "game/persistence/data_center.h"
#include "game/player/simple_player.h"

namespace game {

HM_REGISTER(MistCityQTE, "MistCityQTE")

void MistCityQTE::reflect(hm::TypeBuilder<MistCityQTE>& t) {
    t.field("data", &MistCityQTE::data)
        .field("tipSound", &MistCityQTE::tipSound)
        .field("successSound", &MistCityQTE::successSound)
        .field("failSound", &MistCityQTE::failSound);
    t.method("startGame", &MistCityQTE::startGame);
}

void MistCityQTE::awake() {
    player = hm::Handle<Player>(Player::active());
}

// Both arguments are ignored: fight opens its keys for player 0 whoever started it.
void MistCityQTE::startFor(int, LevelCharacter*) {
    startGame();
}

void MistCityQTE::startGame() {
    stepTime = 0;
    // A restart stops the old routine without giving the player back, so taken_ and the world hold
    // carry over into the new fight.
    if (routine_) stopRoutine(routine_);
    routine_ = 0;
    isEnd_ = false;
    if (!gameObject().activeInHierarchy()) {
        hm::log::error("MistCityQTE:物件" + gameObject().path() + "沒有開啟，無法開始");
        // Reported as ended so that a story waiting on the fight does not hang.
        isEnd_ = true;
        return;
    }
    routine_ = startRoutine(fight());
}

void MistCityQTE::onDisable() {
    // The routine stops with the object; whoever it held is given back and a waiting story goes on.
    routine_ = 0;
    prompt_ = -1;
    // Disabling while no fight holds the player leaves isEnd_ as it was. A fight cut off here
    // writes no result.
    if (taken_) {
        giveBack();
        isEnd_ = true;
    }
}

void MistCityQTE::takePlayer() {
    Player* p = player.get();
    if (!p) return;
    p->controllable = false;
    p->outsideControlNoneControlalbeUI = true;
    // On a restart taken_ is still true, so the settings saved before the first start are kept
    // rather than overwritten with the fight's own.
    if (hm::anim::Animator* ui = p->ui.get(); ui && !taken_) {
        uiWasEnabled_ = ui->enabled();
        uiMode_ = ui->updateMode;
        ui->setEnabled(true);
        // The world waits during the fight, so its display runs on real time.
        ui->updateMode = hm::anim::UpdateMode::UnscaledTime;
    }
    taken_ = true;
}

void MistCityQTE::giveBack() {
    // Released before the player is looked up, so the world resumes even if the player has been
    // destroyed.
    hold_.release();
    Player* p = player.get();
    if (p && taken_) {
        if (hm::anim::Animator* ui = p->ui.get()) {
            ui->updateMode = uiMode_;
            ui->setEnabled(uiWasEnabled_);
        }
        p->outsideControlNoneControlalbeUI = false;
        p->controllable = true;
    }
    taken_ = false;
}

float MistCityQTE::show(const std::string& state) {
    Player* p = player.get();
    hm::anim::Animator* ui = p ? p->ui.get() : nullptr;
    if (!ui || state.empty()) return 0;
    ui->play(state, 0, 0.0f);
    // Answers 0 when the animator did not enter the state, and callers then skip their wait.
    return ui->isState(state) ? ui->currentStateLength() : 0;
}

hm::Routine MistCityQTE::wait(float seconds) {
    for (float waited = 0; waited < seconds;) {
        co_await hm::nextFrame();
        waited += minigame::delta();
    }
}

hm::Routine MistCityQTE::fight() {
    if (!player) player = hm::Handle<Player>(Player::active());
    if (!player || !data) {
        hm::log::error(!player ? "MistCityQTE:場景中沒有玩家(Player)" : "MistCityQTE:沒有設定QTE資料(data)");
        isEnd_ = true;
        routine_ = 0;
        co_return;
    }
    // The local shared_ptr keeps this data alive and unchanged for the whole fight, even if `data`
    // is reassigned while the coroutine is suspended.
    const std::shared_ptr<const MistCityQTEData> fightData = data;
    takePlayer();
    hold_.hold();
    keys_.opened(0);
    step = Step::playing;
    // Waits of no length are skipped, not awaited: a fight with no alarm asks its first prompt at once.
    if (float alarm = show("exclamation"); alarm > 0) co_await wait(alarm);
    const auto& commands = fightData->inputCommandList;
    // Leaves when step stops being playing. An empty list skips the loop with step still playing,
    // which ends in the error branch below and stores no result.
    for (size_t i = 0; i < commands.size() && step == Step::playing; ++i) {
        hm::log::info("index:" + std::to_string(i));
        prompt_ = static_cast<int>(i);
        const qte::InputCommand command = commands[i];
        const qte::GameInputSetting setting = *fightData->setting(command.input);
        show(setting.tip);
        play(tipSound);
        while (step == Step::playing) {
            std::array<bool, qte::kGameInputCount> wentDown{};
            for (size_t k = 0; k < wentDown.size(); ++k)
                wentDown[k] = keys_.down(inputToKeyStringDictionary[k]);
            // Judged before time is added, so the first look at a prompt happens at its full time
            // limit.
            const qte::PromptFrame frame = qte::judgePrompt(*fightData, command, stepTime, wentDown);
            if (frame.outcome == qte::PromptFrame::Outcome::Success) {
                play(successSound);
                float length = show(setting.success);
                prompt_ = -1;
                if (length > 0) co_await wait(length);
                show("none");
                // Reset after the success display has played, so that its length is not charged to
                // the next prompt.
                stepTime = 0;
                hm::log::info("good");
                // With three commands, successes at 0 and 1 leave step playing and the outer loop
                // goes on; at 2, 2 + 1 equals 3 and the fight is won.
                if (i + 1 == commands.size()) step = Step::win;
                break;
            }
            if (frame.outcome != qte::PromptFrame::Outcome::Waiting) {
                step = Step::fail;
                play(failSound);
                // The display comes from the input the judge names in frame.shown, not directly
                // from the prompt's own setting.
                float length = show(fightData->setting(frame.shown)->fail);
                prompt_ = -1;
                if (length > 0) co_await wait(length);
                show("none");
                break;
            }
            // Adds 0 while a modal menu is open, so the prompt's time limit stands still too.
            stepTime += minigame::delta();
            co_await hm::nextFrame();
        }
    }
    prompt_ = -1;
    if (step == Step::win) {
        hm::log::info("win");
        DataCenter::setOrAddValueForBoolTable(result, true);
    } else if (step == Step::fail) {
        hm::log::info("fail");
        DataCenter::setOrAddValueForBoolTable(result, false);
    } else {
        hm::log::error("<color=red>錯誤:狀態異常</color>");
    }
    // The result is stored and the player freed before isEnd_ turns true, so whatever waits on the
    // end finds both done.
    giveBack();
    isEnd_ = true;
    routine_ = 0;
}

void MistCityQTE::play(const std::string& clip) const {
    if (!clip.empty()) sound::Play(clip, "sound_qte");
}

}  // namespace game
