// "［等待［": waiting for one key, and key checks that branch into the sections after them.
#include "engine/core/routine.h"
#include "game/story/avg_system.h"
#include "game/story/dialogue_input.h"

namespace game {

namespace {
constexpr std::string_view kEndLine = "［等待按鍵結束";
}

void AVGSystem::waitKey(const std::string& entry) {
    hideInputzAndDisableOk();
    // Any other key word leaves the runner waiting, as content expects only the listed ones.
    if (entry.empty()) return;
    startRoutine(waitKeyRoutine(entry));
}

hm::Routine AVGSystem::waitKeyRoutine(std::string entry) {
    do {
        co_await hm::nextFrame();
    } while (!DialogueKeys::entryDown(entry));
    OkToNextAndOpenAllChildAndAddIndexAndHandleOKOrEnd();
}

void AVGSystem::startKeyCheck(const std::string& entry, std::optional<float> seconds) {
    hideInputzAndDisableOk();
    keyCheckLine_ = Index;
    // Without its end line the check could never finish: say so and end rather than wait forever.
    bool hasEnd = false;
    for (size_t i = static_cast<size_t>(Index) + 1; i < linez.size() && !hasEnd; ++i)
        hasEnd = linez[i] == kEndLine;
    if (!hasEnd) {
        logError("按鍵檢查缺少「" + std::string(kEndLine) + "」，結束故事");
        End();
        return;
    }
    if (seconds) {
        // A section's end waits for the time to run out.
        onWhenEnd = [] {};
        keyRoutine_ = startRoutine(waitKeyCorrectOrFalse(entry));
        startRoutine(waitTimeAndSuccessOrFail(*seconds));
    } else {
        onWhenEnd = [this] { goToKeyCheckEnd(); };
        keyRoutine_ = startRoutine(waitKeyCorrectOrFalse(entry));
    }
}

hm::Routine AVGSystem::waitKeyCorrectOrFalse(std::string entry) {
    keyCorrect = inputed = false;
    co_await hm::nextFrame();
    while (!inputed) {
        if (DialogueKeys::entryDown(entry)) {
            keyCorrect = inputed = true;
            keyRoutine_ = 0;
            jumpToSection("［當［正確：");
            co_return;
        }
        if (DialogueKeys::anyKeyDown()) {
            inputed = true;
            keyRoutine_ = 0;
            jumpToSection("［當［錯誤：");
            co_return;
        }
        co_await hm::nextFrame();
    }
}

hm::Routine AVGSystem::waitTimeAndSuccessOrFail(float seconds) {
    log("waitTimeAndSuccessOrFail");
    co_await hm::seconds(seconds);
    if (keyRoutine_) stopRoutine(keyRoutine_);
    keyRoutine_ = 0;
    auto toEnd = [this] { goToKeyCheckEnd(); };
    if (keyCorrect) {
        onWhenEnd = toEnd;
        jumpToSection("［當［成功：");
    } else if (inputed) {
        onWhenEnd = toEnd;
        jumpToSection("［當［失敗：");
    } else {
        // Nothing pressed: the error section, then the failure section, then on after the end line.
        onWhenEnd = [this, toEnd] {
            onWhenEnd = toEnd;
            jumpToSection("［當［失敗：");
        };
        jumpToSection("［當［錯誤：");
    }
}

void AVGSystem::jumpToSection(std::string_view marker) {
    for (size_t i = static_cast<size_t>(keyCheckLine_) + 1; i < linez.size(); ++i) {
        if (linez[i] != marker) continue;
        Index = static_cast<int>(i);
        OkToNextAndOpenAllChildAndAddIndexAndHandleOKOrEnd();
        return;
    }
    log("waitKeyCorrectOrFalse over");
    logError("按鍵檢查找不到「" + std::string(marker) + "」，結束故事");
    End();
}

void AVGSystem::goToKeyCheckEnd() {
    onWhenEnd = nullptr;
    for (size_t i = static_cast<size_t>(keyCheckLine_) + 1; i < linez.size(); ++i) {
        if (linez[i] != kEndLine) continue;
        Index = static_cast<int>(i);
        canNotOkToNext = false;
        AddIndexAndHandleOKOrEnd();
        return;
    }
    logError("按鍵檢查缺少「" + std::string(kEndLine) + "」，結束故事");
    End();
}

}  // namespace game
