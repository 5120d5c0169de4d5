// The runner's dialogue box: talk text, faces and the two-way choice.
#include <algorithm>

#include "engine/assets/assets.h"
#include "engine/core/log.h"
#include "engine/ui/canvas.h"
#include "engine/ui/graphics.h"
#include "game/level/game_system.h"
#include "game/persistence/data_center.h"
#include "game/story/avg_system.h"
#include "game/story/dialogue_input.h"
#include "game/story/effect/markup.h"
#include "game/story/script/story_text.h"

namespace game {

namespace {
// An empty handle is passed over, so callers need no checks for parts a scene leaves out.
void setActive(const hm::Handle<hm::GameObject>& object, bool active) {
    if (hm::GameObject* o = object.get()) o->setActive(active);
}

// The picture file of a sprite reference ("faces/a.sheet.json#smile" is in "faces/a.sheet.json").
bool spriteExists(const std::string& reference) {
    // Without a "#", find returns npos and substr keeps the whole reference.
    return hm::Assets::main().exists(reference.substr(0, reference.find('#')));
}

hm::ui::UIText* textOfBox(hm::GameObject& box) {
    return box.getComponentInChildren<hm::ui::UIText>(true);
}
}  // namespace

// Shows the text of the current line, either plain talk or the question of a choice that
// iniChoosez has just opened.
void AVGSystem::outputText(const std::string& text, const std::string& key) {
    ouputTextCommand = true;
    setActive(AVGShower, true);
    updateFaceBoxSize();
    // Taken anew for each text, so a changed confirmDelay counts from the next one on.
    spaceTimer.need = confirmDelay;
    spaceTimer.refresh();
    FullOK = false;
    QIVEffectTextScript1& script = textScript();
    script.Script = text;
    SetAllChildWithoutChooseActive(true);
    // Taken before the text starts: a text with no visible box advances from inside startText.
    const int line = Index + 1;
    std::string raw = linez[static_cast<size_t>(Index)];
    // Also read before the text starts. A choice's question is no Talk event, since iniChoosez has
    // already emitted a Choice event for it.
    const bool talk = !chooseState;
    voiceForTalkLine(key);
    script.startText();
    if (talk)
        emit(StoryEvent{
            StoryEvent::Kind::Talk, line, std::move(raw), visibleText(textShower().EffectWordz), {}});
}

// Shows a face on one side and clears the other, so at most one is recorded at a time. An empty
// path clears both. The recorded paths decide the box size when outputText next runs.
void AVGSystem::setFace(bool left, const std::string& path) {
    std::string& face = left ? leftFaceSprite : rightFaceSprite;
    std::string& other = left ? rightFaceSprite : leftFaceSprite;
    other.clear();
    face.clear();
    std::shared_ptr<const hm::render::Sprite> sprite;
    if (!path.empty()) {
        // A missing picture leaves the path empty, so the talk box takes its no-face size as well.
        if (spriteExists(path)) {
            face = path;
            sprite = hm::render::loadSprite(hm::Assets::main(), path);
        } else {
            hm::log::error("該資源[" + path + "]並不存在，傳回null。");
        }
    }
    for (bool isLeft : {true, false}) {
        hm::GameObject* object = (isLeft ? leftFace : rightFace).get();
        auto* image = object ? object->getComponent<hm::ui::UIImage>() : nullptr;
        if (!image) continue;
        bool shows = isLeft == left && sprite;
        image->sprite = shows ? sprite : emptyFace;
        // No empty-face sprite: an empty face is simply not drawn.
        image->setEnabled(image->sprite != nullptr);
        if (image->sprite) {
            // Back to native size before scaling, so the factor does not build up: at 0.5, a
            // picture 200 wide becomes 100 on each call, not 100 and then 50.
            image->setNativeSize();
            if (auto* rect = object->getComponent<hm::ui::UIRect>()) rect->setSize(rect->size() * faceScale);
        }
    }
}

void AVGSystem::updateFaceBoxSize() {
    // The vectors hold the position in x and y and the size in z and w. The no-face layout needs
    // both sides empty.
    const glm::vec4& r = leftFaceSprite.empty() && rightFaceSprite.empty() ? NoFaceTalkSize : NormalTalkSize;
    hm::GameObject* box = talkBoxPool.get();
    auto* rect = box ? box->getComponent<hm::ui::UIRect>() : nullptr;
    if (!rect) return;
    rect->anchoredPosition = {r.x, r.y};
    rect->setSize({r.z, r.w});
}

// Opens a choice from a split script line. parts[2] is the question, parts[3] the choices,
// parts[4] the dynamic texts used when parts[5] asks for them, and parts[7] the texts to display
// instead. The caller must pass at least four parts.
void AVGSystem::iniChoosez(const std::vector<std::string>& parts) {
    log("出現選項");
    setActive(AVGShower, true);
    updateFaceBoxSize();
    if (hm::anim::Animator* panel = chooseButtonPanelAnimator.get()) panel->setEnabled(true);
    // Must be set before outputText below, which would otherwise report the question as talk.
    chooseState = true;
    setActive(chooseParent, true);
    if (hm::anim::Animator* hint = chooseUI.get()) hint->playFromStart("LR-shine");
    if (GameSystem* system = GameSystem::active()) {
        if (hm::GameObject* pad = system->choosePad.get()) pad->setActive(true);
    }
    enforceChooseOne = parts.size() >= 6 && parts[5] == "動態改變";

    const int boxes = choiceBoxCount();
    std::vector<std::string> choices = story::splitAt(parts[3], story::kBar);
    log(static_cast<int>(choices.size()) > boxes ? "過多選項無法正確完整顯示" : "fit");
    // Choices beyond the boxes are cut: three choices for two boxes give n = 2. A single choice
    // gives n = 1, and the second box's text is disabled.
    const size_t n = std::min(choices.size(), static_cast<size_t>(boxes));
    choiceBoxTexts.assign(static_cast<size_t>(boxes), "");
    originChoose.assign(n, "");
    enforceChoose.clear();
    std::vector<std::string> display =
        parts.size() >= 8 ? story::splitAt(parts[7], story::kBar) : std::vector<std::string>{};
    for (size_t i = 0; i < n; ++i) {
        originChoose[i] = choices[i];
        // Display texts replace the choices entirely once there are eight parts: a box whose
        // display entry is missing stays empty and does not fall back to its choice.
        choiceBoxTexts[i] = parts.size() >= 8 ? (i < display.size() ? display[i] : "") : choices[i];
    }
    if (enforceChooseOne) {
        std::vector<std::string> dynamic = story::splitAt(parts[4], story::kBar);
        // Cut to n as well, so a long dynamic list cannot name boxes without a choice.
        enforceChoose.assign(dynamic.begin(),
                             dynamic.begin() + static_cast<long>(std::min(dynamic.size(), n)));
    }
    for (size_t i = 0; i < showChoosez.size(); ++i) {
        hm::GameObject* box = showChoosez[i].get();
        if (!box) continue;
        if (auto* image = box->getComponent<hm::ui::UIImage>(); image && notChoosed)
            image->sprite = notChoosed;
        if (auto* text = textOfBox(*box)) {
            text->text = choiceBoxTexts[i];
            text->setEnabled(i < n);
        }
    }
    // Clears the answer of the previous choice; choose2 writes 1 or 2 over it.
    DataCenter::setOrAddValueForFloatTable("系統-選擇", 0);
    if (hm::anim::Animator* panel = chooseButtonPanelAnimator.get()) {
        panel->setEnabled(true);
        panel->playFromStart("chooseButtonShine");
    }
    SetAllChildWithoutChooseActive(true);
    // Only the first n texts, so unused boxes do not appear in the event.
    std::vector<std::string> shown(choiceBoxTexts.begin(), choiceBoxTexts.begin() + static_cast<long>(n));
    emit(StoryEvent{StoryEvent::Kind::Choice, Index + 1, parts[2], {}, std::move(shown)});
    // Comes last: a text with no visible box can advance the story from inside this call, and the
    // choice must be fully set up by then.
    outputText(parts[2], "");
}

void AVGSystem::closeChoice() {
    // Remembered because this may run with no choice open, and then the shine is left as it is.
    const bool wasOpen = chooseState;
    chooseState = false;
    setActive(chooseParent, false);
    GameSystem* system = GameSystem::active();
    if (!system) return;
    if (hm::GameObject* pad = system->choosePad.get()) pad->setActive(false);
    if (wasOpen) system->setAShine(false);
}

// Marks a pick without confirming it, so it can be called again to change the pick. Other numbers,
// or a call with no choice open, do nothing.
void AVGSystem::choose2(int number) {
    if (!chooseState || (number != 1 && number != 2)) return;
    // With choices "yes" and "no" and dynamic texts "yes" and "yes", picking 2 turns the second
    // box into "yes", and picking 1 turns it back into "no".
    if (enforceChooseOne) {
        // Only the boxes that have a choice change; a dynamic list shorter than the choices keeps the rest.
        const std::vector<std::string>& texts = number == 1 ? originChoose : enforceChoose;
        for (size_t i = 0; i < texts.size() && i < choiceBoxTexts.size(); ++i) {
            choiceBoxTexts[i] = texts[i];
            hm::GameObject* box = i < showChoosez.size() ? showChoosez[i].get() : nullptr;
            if (auto* text = box ? textOfBox(*box) : nullptr) text->text = texts[i];
        }
    }
    log(std::to_string(number));
    // The shine stops where it is; the picked box is lit below.
    if (hm::anim::Animator* panel = chooseButtonPanelAnimator.get()) panel->setEnabled(false);
    GameSystem* system = GameSystem::active();
    if (system) system->setAShine(true);
    for (size_t i = 0; i < showChoosez.size(); ++i) {
        hm::GameObject* box = showChoosez[i].get();
        auto* image = box ? box->getComponent<hm::ui::UIImage>() : nullptr;
        if (!image) continue;
        // Picks count from 1 and boxes from 0, so number 2 lights box 1.
        const auto& sprite = static_cast<int>(i) == number - 1 ? choosed : notChoosed;
        if (sprite) image->sprite = sprite;
        // Without sprites the selection still shows: the picked box is lit, the other dimmed.
        image->color.a = static_cast<int>(i) == number - 1 ? 1.0f : 0.45f;
    }
    if (system) {
        QivUIButton* pressed = (number == 2 ? system->rightChoose : system->leftChoose).get();
        if (pressed) pressed->press();
    }
    if (hm::anim::Animator* hint = chooseUI.get()) hint->playFromStart("SPACE");
    DataCenter::setOrAddValueForFloatTable("系統-選擇", static_cast<float>(number));
}

void AVGSystem::choose(int number) {
    // Counts only while the pointer is held; the story keys call choose2 directly and skip this
    // test.
    if (DialogueKeys::pointerHeld()) choose2(number);
}

}  // namespace game
