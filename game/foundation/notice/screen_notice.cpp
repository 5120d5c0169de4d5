/*
 * Keeps a short list of timed text lines on screen and the widget tree that draws them. A post
 * finds or builds that tree in the current world, appends its line and redraws; the per-frame
 * update counts the lines down and redraws when some have run out. lines_ is the state everything
 * else is derived from: refresh rebuilds the text, the canvas's visibility and the band's height
 * from it, so a change to lines_ has to be followed by a refresh.
 */
#include "game/foundation/notice/screen_notice.h"

#include "engine/core/world.h"
#include "engine/ui/canvas.h"
#include "engine/ui/graphics.h"

namespace game {

HM_REGISTER(ScreenNotice, "ScreenNotice")

namespace {

constexpr int kFontSize = 26;
constexpr float kPadding = 14;  // canvas units around the text
constexpr float kTopMargin = 24;
const glm::vec4 kTextColor{0.86f, 0.89f, 0.95f, 1.0f};  // the pale grey of the night palette
const glm::vec4 kBandColor{0.03f, 0.04f, 0.07f, 0.78f};

}  // namespace

void ScreenNotice::post(std::string text, float seconds) {
    hm::World* world = hm::World::currentOrNull();
    if (!world) return;
    ScreenNotice& notice = install(*world);
    notice.add({std::move(text), seconds});
    notice.refresh();
}

ScreenNotice& ScreenNotice::install(hm::World& world) {
    ScreenNotice* notice = world.findObjectOfType<ScreenNotice>(true);
    if (!notice) {
        hm::World::Construction construction(world);
        hm::GameObject& holder = world.createObject("ScreenNotice");
        world.moveToScene(holder, world.persistentScene());
        notice = holder.addComponent<ScreenNotice>();

        hm::GameObject& canvasObject = world.createObject("Canvas", &holder);
        auto* canvas = canvasObject.addComponent<hm::ui::Canvas>();
        canvas->sortOrder = kSortOrder;
        canvas->referenceResolution = {1280.0f, 720.0f};

        hm::GameObject& band = world.createObject("Band", &canvasObject);
        auto* bandRect = band.addComponent<hm::ui::UIRect>();
        bandRect->anchorMin = {0.0f, 1.0f};
        bandRect->anchorMax = {1.0f, 1.0f};
        bandRect->pivot = {0.5f, 1.0f};
        bandRect->anchoredPosition = {0.0f, -kTopMargin};
        // With the anchors stretched across the top edge, the width is the parent's less 160, so
        // 80 units stay free on either side. The height of 0 is only a start: refresh sets it from
        // the text.
        bandRect->sizeDelta = {-160.0f, 0.0f};
        auto* backing = band.addComponent<hm::ui::UIImage>();
        backing->color = kBandColor;
        backing->raycastTarget = false;

        hm::GameObject& textObject = world.createObject("Text", &band);
        auto* textRect = textObject.addComponent<hm::ui::UIRect>();
        textRect->anchorMin = {0.0f, 0.0f};
        textRect->anchorMax = {1.0f, 1.0f};
        // Insets the text by 14 units on each side. refresh adds the same 2 * kPadding to the
        // band's height, so the two must change together.
        textRect->sizeDelta = {-2 * kPadding, -2 * kPadding};
        auto* text = textObject.addComponent<hm::ui::UIText>();
        text->fontSize = kFontSize;
        text->color = kTextColor;
        text->alignment = hm::ui::TextAnchor::UpperCenter;
        text->raycastTarget = false;

        notice->canvas_ = canvasObject.handle();
        notice->band_ = hm::Handle<hm::ui::UIRect>(bandRect);
        notice->text_ = hm::Handle<hm::ui::UIText>(text);
        // Hidden until refresh finds a line to show. Only this child is switched off; the holder
        // with the component stays active, so update goes on running.
        canvasObject.setActive(false);
    }
    return *notice;
}

void ScreenNotice::add(Line line) {
    // Making room before the push keeps the list at kMaxLines: a fifth line pushes out the first,
    // however much time that one had left.
    if (lines_.size() >= kMaxLines) lines_.erase(lines_.begin());
    lines_.push_back(std::move(line));
}

std::vector<std::string> ScreenNotice::lines() const {
    std::vector<std::string> out;
    for (const Line& line : lines_) out.push_back(line.text);
    return out;
}

void ScreenNotice::update() {
    if (lines_.empty()) return;
    float dt = world().time().unscaledDeltaTime();
    // Only removals happen below, so comparing sizes is enough to tell whether the drawn text is
    // out of date.
    size_t before = lines_.size();
    for (Line& line : lines_) line.secondsLeft -= dt;
    std::erase_if(lines_, [](const Line& line) { return line.secondsLeft <= 0; });
    if (lines_.size() != before) refresh();
}

void ScreenNotice::refresh() {
    hm::ui::UIText* text = text_.get();
    hm::GameObject* canvas = canvas_.get();
    // Without its text or canvas nothing is drawn, but the lines still count down in update.
    if (!text || !canvas) return;
    std::string shown;
    for (const Line& line : lines_) {
        if (!shown.empty()) shown += '\n';
        shown += line.text;
    }
    text->text = shown;
    canvas->setActive(!lines_.empty());
    // The height is measured after the new text is set, since it depends on it: a text 60 units
    // high gives a band of 60 + 28 = 88.
    if (hm::ui::UIRect* band = band_.get(); band && !lines_.empty()) {
        band->sizeDelta.y = text->preferredHeight() + 2 * kPadding;
    }
}

}  // namespace game
