// The animation commands: play a state, set parameters, wait for a state or the end of one, switch a
// controller on or off, change its speed, and record and restore the playing clips.
#include <cmath>
#include <stdexcept>

#include "engine/anim/animator.h"
#include "engine/core/world.h"
#include "game/story/avg_system.h"
#include "game/story/world/world_args.h"

namespace game::story::world {

namespace {

using hm::anim::Animator;

Animator* animatorOf(hm::GameObject& object) {
    return object.getComponent<Animator>();
}

// The seconds one pass of the current state takes at the speeds it plays with.
float currentStatePlayTime(const Animator& animator) {
    // Layer 0 alone decides the time, the same layer that the play command starts its state on.
    float length = animator.currentStateLength(0);
    const hm::anim::Controller* controller = animator.controller();
    // The state's own speed stays 1 when there is no controller, no layer or no state of the
    // current name.
    float stateSpeed = 1;
    if (controller && !controller->layers.empty()) {
        const auto& layer = controller->layers[0];
        int state = layer.stateIndex(animator.currentStateName(0));
        if (state >= 0) stateSpeed = layer.states[static_cast<size_t>(state)].speed;
    }
    float rate = animator.speed * stateSpeed;
    // A state of 3 seconds with animator speed 2 and state speed 0.75 has a rate of 1.5 and takes
    // 2 seconds. At a rate of zero or below the plain length is returned, which also keeps the
    // division from zero.
    return rate > 0 ? length / rate : length;
}

// A missing object, a disabled animator or an unknown state is logged and the script goes on,
// while too few parts, a missing animator or an unknown mode throws. The mode is looked at last,
// so by then the state is already playing.
void cmdPlay(AVGSystem& avg, const CommandContext& c) {
    auto parts = argParts(c);
    needParts(parts, 3, "［播放［物件［狀態［完成或即刻");
    const std::string& name = parts[0];
    const std::string& state = parts[1];
    const std::string& mode = parts[2];
    hm::GameObject* object = findObject(name);
    if (!object) {
        avg.log("遊戲物件不存在");
        avg.AddIndexAndHandleOKOrEnd();
        return;
    }
    Animator* animator = animatorOf(*object);
    if (!animator) throw std::invalid_argument("<color=red>遊戲物件存在，但Animator元件不存在</color>");
    if (!animator->enabled()) {
        avg.log("Animator沒有打開，沒有執行撥放");
        avg.AddIndexAndHandleOKOrEnd();
        return;
    }
    avg.log("[" + name + "]播放動畫");
    // Only this exact fourth part leaves out the start time; otherwise the state is started at
    // time 0.
    if (parts.size() >= 4 && parts[3] == "不歸零") {
        animator->play(state, 0);
    } else {
        animator->play(state, 0, 0.0f);
    }
    // A zero-second update makes the play request take effect at once. The state check below and
    // the play time computed after it both read the current state, which could otherwise still be
    // the previous one.
    animator->update(0);
    if (!animator->isState(state, 0)) {
        avg.log("<color=red>在[" + name + "]的Animator裡面不存在狀態[" + state + "]</color>,該播放跳過");
        avg.AddIndexAndHandleOKOrEnd();
        return;
    }
    if (mode == "完成") {
        // This branch does not step the script itself, unlike the immediate mode: it locks the
        // input and hands over to a timed wait. The time is fixed here, so a speed change during
        // the wait does not alter it.
        avg.hideInputzAndDisableOk();
        avg.waitGameSeconds(currentStatePlayTime(*animator));
    } else if (mode == "即刻") {
        avg.AddIndexAndHandleOKOrEnd();
    } else {
        throw std::invalid_argument("<color=red>播放模式設定錯誤</color>:" + mode);
    }
}

// Sets one parameter of the object's animator, chosen by the type word in the second part. The
// script moves on in the same call, without waiting for a transition the parameter may cause.
void cmdSetParameter(AVGSystem& avg, const CommandContext& c) {
    auto parts = argParts(c);
    needParts(parts, 3, "［設定動畫狀態機［物件［觸發/浮點數/整數/布林［參數［值");
    hm::GameObject* object = findObject(parts[0]);
    if (!object) {
        avg.log("遊戲物件不存在");
        avg.AddIndexAndHandleOKOrEnd();
        return;
    }
    Animator* animator = animatorOf(*object);
    if (!animator) throw std::invalid_argument(parts[0] + " 遊戲物件的動畫機元件不存在");
    const std::string& type = parts[1];
    const std::string& parameter = parts[2];
    // A trigger has no value, so three parts are enough for it. The other types ask for the fourth
    // part through this lambda, which throws before a missing parts[3] can be read.
    auto value = [&]() -> const std::string& {
        needParts(parts, 4, "［設定動畫狀態機［物件［型別［參數［值");
        return parts[3];
    };
    if (type == "觸發") {
        animator->setTrigger(parameter);
    } else if (type == "浮點數") {
        animator->setFloat(parameter, AVGSystem::GetValueOrDataValue(value()));
    } else if (type == "整數") {
        float number = AVGSystem::GetValueOrDataValue(value());
        // NaN would pass through the clamp unchanged, and converting it to int is undefined, so it
        // is refused first, as are the infinities.
        if (!std::isfinite(number)) throw std::invalid_argument("整數參數不是有限的數字");
        // The limits lie inside the range of a 32-bit int: 5e9 becomes 2000000000. The cast drops
        // the fraction, so 2.7 becomes 2.
        animator->setInteger(parameter, static_cast<int>(std::clamp(number, -2.0e9f, 2.0e9f)));
    } else if (type == "布林") {
        // Only the exact word 打開 gives true; any other value sets the parameter to false.
        animator->setBool(parameter, value() == "打開");
    }
    // With a zero-second update the animator can react to the new value before the next command
    // looks at its state.
    animator->update(0);
    avg.AddIndexAndHandleOKOrEnd();
}

// Holds the script until layer 0 is in the named state. The step to the next command is made in
// the resume callback, not here, because the wait outlives this call.
void cmdWaitState(AVGSystem& avg, const CommandContext& c) {
    auto parts = argParts(c);
    needParts(parts, 2, "［等待動畫狀態［物件［狀態");
    hm::GameObject* object = findObject(parts[0]);
    if (!object) {
        avg.log("遊戲物件不存在");
        avg.AddIndexAndHandleOKOrEnd();
        return;
    }
    Animator* animator = animatorOf(*object);
    if (!animator) throw std::invalid_argument(parts[0] + " 遊戲物件的動畫機元件不存在");
    avg.setAActive(false);
    avg.canNotOkToNext = true;
    avg.SetAllChildWithoutChooseActive(false);
    // The condition is checked after this function has returned, so it holds a handle, which turns
    // empty if the animator is destroyed, and its own copy of the state name.
    hm::Handle<Animator> watched(animator);
    std::string state = parts[1];
    avg.waitUntil(
        // An animator that dies meanwhile can never reach the state: the wait gives up and goes on.
        [watched, state] { return !watched || watched->isState(state, 0); }, avg.resumer([&avg] {
            avg.setAActive(true);
            avg.canNotOkToNext = false;
            avg.AddIndexAndHandleOKOrEnd();
        }));
}

void cmdWaitAnimationEnd(AVGSystem& avg, const CommandContext& c) {
    auto parts = argParts(c);
    const std::string& name = parts[0];
    // Active objects only, like the platform's find by name.
    hm::GameObject* object = avg.world().find(name);
    if (!object) {
        avg.log(name + "遊戲物件不存在，無法進行等待動畫到底等待");
        avg.AddIndexAndHandleOKOrEnd();
        return;
    }
    Animator* animator = animatorOf(*object);
    if (!animator) {
        avg.log(name + "動畫元件不存在，無法進行等待動畫到底等待");
        avg.AddIndexAndHandleOKOrEnd();
        return;
    }
    avg.hideInputzAndDisableOk();
    hm::Handle<Animator> watched(animator);
    // No state is named, so the check follows whatever layer 0 is playing at that moment, with 1.0
    // marking one full pass. A destroyed animator also ends the wait, so the script cannot hang on
    // it.
    avg.waitUntil([watched] { return !watched || watched->normalizedTime(0) >= 1.0f; },
                  avg.resumer([&avg] { avg.OkToNextAndOpenAllChildAndAddIndexAndHandleOKOrEnd(); }));
}

// A missing object or animator is only logged here, and all three outcomes share the single step
// forward at the end.
void cmdSetAnimatorEnabled(AVGSystem& avg, const CommandContext& c) {
    auto parts = argParts(c);
    needParts(parts, 2, "［設定Animator元件［物件［啟用或禁用");
    hm::GameObject* object = findObject(parts[0]);
    if (!object) {
        avg.log(c.line + "，抓不到GameObject而無法執行，所以跳過。");
    } else if (Animator* animator = animatorOf(*object)) {
        // Any word other than 啟用 switches the animator off.
        animator->setEnabled(parts[1] == "啟用");
    } else {
        avg.log(c.line + "，抓不到Animator而無法執行，所以跳過。");
    }
    avg.AddIndexAndHandleOKOrEnd();
}

void cmdSetSpeed(AVGSystem& avg, const CommandContext& c) {
    auto parts = argParts(c);
    needParts(parts, 2, "［改變動畫播放速度［物件［速度");
    hm::GameObject* object = findObject(parts[0]);
    if (!object) throw std::invalid_argument(parts[0] + " 遊戲物件不存在");
    Animator* animator = animatorOf(*object);
    if (!animator) throw std::invalid_argument(parts[0] + " 遊戲物件的動畫機元件不存在");
    // The speed stays on the animator and enters the time of a later play command in its 完成 mode:
    // at speed 2 that wait is half as long as at speed 1.
    animator->speed = AVGSystem::GetValueOrDataValue(parts[1]);
    avg.AddIndexAndHandleOKOrEnd();
}

// Appends the object's name and the name of its first clip on layer 0 to the runner's list, for
// the restore command to read. The whole argument is the name; it is not split at brackets.
void cmdRecordClip(AVGSystem& avg, const CommandContext& c) {
    std::string name(c.arg);
    std::erase(name, '\r');
    hm::GameObject* object = findObject(name);
    if (!object) throw std::invalid_argument(name + " 遊戲物件不存在");
    Animator* animator = animatorOf(*object);
    if (!animator) throw std::invalid_argument(name + " 遊戲物件的動畫機元件不存在");
    std::string clip = animator->firstClipName(0);
    // An empty name could not be played on restore, so a fixed state name takes its place.
    if (clip.empty()) clip = "New State";
    avg.log(name + ":" + clip);
    // Earlier entries for the same object are kept. Recorded twice, it is played twice on restore,
    // in the order of recording.
    avg.nameWithState.push_back({name, clip});
    avg.AddIndexAndHandleOKOrEnd();
}

// The recorded clip name is used as a state name, so a state has to carry the same name as its
// clip to be found. The list is left as it is, and a second restore plays the same entries again.
void cmdRestoreClips(AVGSystem& avg, const CommandContext&) {
    for (const auto& [name, state] : avg.nameWithState) {
        hm::GameObject* object = findObject(name);
        Animator* animator = object ? animatorOf(*object) : nullptr;
        if (!animator) {
            // One missing object must not keep the others from their states.
            avg.logError(name + " 遊戲物件或動畫機元件不存在，無法還原狀態機Clip");
            continue;
        }
        animator->play(state, 0);
    }
    avg.AddIndexAndHandleOKOrEnd();
}

// Records add up from one record command to the next; without clearing, a later restore would play
// the old ones too.
void cmdClearClips(AVGSystem& avg, const CommandContext&) {
    avg.nameWithState.clear();
    avg.AddIndexAndHandleOKOrEnd();
}

// The initializer registers the commands during static initialization, and nothing reads the
// variable. Unlike &&, the &= operator does not short-circuit, so one failed registration does not
// skip those after it.
[[maybe_unused]] const bool registered = [] {
    bool all = true;
    all &= registerCommand("［播放［", cmdPlay);
    all &= registerCommand("［設定動畫狀態機［", cmdSetParameter);
    all &= registerCommand("［等待動畫狀態［", cmdWaitState);
    all &= registerCommand("［等待動畫到底［", cmdWaitAnimationEnd);
    all &= registerCommand("［設定Animator元件［", cmdSetAnimatorEnabled);
    all &= registerCommand("［改變動畫播放速度［", cmdSetSpeed);
    all &= registerCommand("［紀錄狀態機Clip［", cmdRecordClip);
    all &= registerCommand("［還原狀態機Clip", cmdRestoreClips);
    all &= registerCommand("［清空紀錄狀態機Clip", cmdClearClips);
    return all;
}();

}  // namespace

}  // namespace game::story::world
