/*
 * Fits interface elements to the screen and passes a few values on to materials, textures and
 * images. The sizing classes recompute their rectangle in update, so a changed screen is followed
 * without any event. Those that scale multiply a remembered starting size, never the current one,
 * so the factor does not build up from frame to frame. Work measured in screen pixels goes through
 * unitsPerPixel before it reaches a rectangle. Objects that lack the needed component are skipped.
 */
#include "game/menus/settings/ui_fitting.h"

#include <algorithm>
#include <cmath>

#include "engine/core/game_object.h"
#include "engine/render/material.h"
#include "engine/render/screen.h"
#include "game/player/player_control.h"

namespace game {

HM_REGISTER(ScaleGoodUI, "ScaleGoodUI")
HM_REGISTER(FullSize, "FullSize")
HM_REGISTER(ScaleRawImage, "ScaleRawImage")
HM_REGISTER(MaxWidthHeight, "MaxWidthHeight")
HM_REGISTER(ScalerFit, "ScalerFit")
HM_REGISTER(UIOnSceneObject, "UIOnSceneObject")
HM_REGISTER(UIDefaultController, "UIDefaultController")
HM_REGISTER(SetWellChess, "SetWellChess")
HM_REGISTER(SetViewer, "SetViewer")
HM_REGISTER(RollUI, "RollUI")

namespace {

// Null when the object has no UIRect, so callers test the result before they use it.
hm::ui::UIRect* rectOn(hm::Component& c) {
    return c.gameObject().getComponent<hm::ui::UIRect>();
}

// Canvas units per screen pixel of the canvas an object is drawn in.
float unitsPerPixel(const hm::GameObject& object) {
    // The inverse of the canvas scale: at a scale of 2, one pixel is 0.5 units. With no canvas, or
    // a scale of zero or less, the answer is 1, which also keeps the division valid.
    const hm::ui::Canvas* canvas = object.getComponentInParent<hm::ui::Canvas>();
    float scale = canvas ? canvas->scaleFor(hm::render::screenSize()) : 1.0f;
    return scale > 0 ? 1.0f / scale : 1.0f;
}

}  // namespace

void ScaleGoodUI::reflect(hm::TypeBuilder<ScaleGoodUI>& t) {
    t.field("scale", &ScaleGoodUI::scale);
    t.field("yBase", &ScaleGoodUI::yBase);
    t.field("lastScaleIsInt", &ScaleGoodUI::lastScaleIsInt);
}

float ScaleGoodUI::factorFor(float scale, float yBase, bool whole, int screenHeight) {
    // With scale 1, yBase 720 and a height of 1080 the factor is 1.5, or 1 when whole is asked
    // for. A yBase of zero or less takes the screen out of the sum and leaves plain scale.
    float factor = yBase > 0 ? scale * static_cast<float>(screenHeight) / yBase : scale;
    return whole ? std::max(1.0f, std::floor(factor)) : factor;
}

void ScaleGoodUI::onEnable() {
    update();
}

void ScaleGoodUI::update() {
    hm::ui::UIRect* rect = rectOn(*this);
    if (!rect) return;
    // A negative width means the base has not been taken yet. It must be read before the first
    // setSize, or it would already contain the factor.
    if (base_.x < 0) base_ = rect->size();
    rect->setSize(base_ * factorFor(scale, yBase, lastScaleIsInt, hm::render::screenSize().y));
}

void FullSize::reflect(hm::TypeBuilder<FullSize>&) {}

void FullSize::update() {
    // Pixels become canvas units first: a 1920 pixel width under a canvas scale of 1.5 is 1280
    // units.
    if (hm::ui::UIRect* rect = rectOn(*this)) rect->setSize(glm::vec2(hm::render::screenSize()) * unitsPerPixel(gameObject()));
}

void ScaleRawImage::reflect(hm::TypeBuilder<ScaleRawImage>& t) {
    t.field("scale", &ScaleRawImage::scale);
}

void ScaleRawImage::start() {
    // Taken once, so update can apply a changed scale to the same starting size each time.
    if (hm::ui::UIRect* rect = rectOn(*this)) base_ = rect->size();
}

void ScaleRawImage::update() {
    if (hm::ui::UIRect* rect = rectOn(*this)) rect->setSize(base_ * scale);
}

void MaxWidthHeight::reflect(hm::TypeBuilder<MaxWidthHeight>& t) {
    t.field("scale", &MaxWidthHeight::scale);
}

// A width of 1000 against 905 steps down from 1.0 to 0.90, since 910 is still too wide and 900
// fits. The last step gives 0.1, so a very wide element can still overhang at that floor.
float MaxWidthHeight::fittingScale(float width, float screenWidth) {
    float scale = 1.0f;
    // Whole hundredths, as the fit has always stepped.
    for (int hundredths = 100; hundredths > 10 && width * scale > screenWidth; --hundredths) scale = (hundredths - 1) / 100.0f;
    return scale;
}

void MaxWidthHeight::onEnable() {
    // No real screen has this size, so the next update works the fit out again even if the screen
    // has not changed.
    screen_ = {-1, -1};
}

void MaxWidthHeight::update() {
    hm::ui::UIRect* rect = rectOn(*this);
    if (!rect) return;
    if (base_.x < 0) base_ = rect->size();
    glm::ivec2 screen = hm::render::screenSize();
    if (screen != screen_) {
        screen_ = screen;
        // The fit starts from the unscaled width, so a wider screen lets the scale grow back
        // towards 1. This replaces whatever the scale field held before.
        scale = fittingScale(base_.x, static_cast<float>(screen.x) * unitsPerPixel(gameObject()));
    }
    rect->setSize(base_ * scale);
}

void ScalerFit::reflect(hm::TypeBuilder<ScalerFit>& t) {
    t.field("aspect", &ScalerFit::aspect);
}

float ScalerFit::matchFor(glm::ivec2 screen, float aspect) {
    // A screen without height would divide by zero, so it counts as narrow.
    if (screen.y <= 0) return 0;
    double ratio = static_cast<double>(screen.x) / screen.y;
    // With an aspect of 16:9, about 1.778, a 1360x768 screen has 1.771 and still matches height
    // thanks to the tolerance; 1280x800 has 1.6 and matches width.
    return ratio >= aspect || std::abs(ratio - aspect) <= 0.01 ? 1.0f : 0.0f;
}

void ScalerFit::update() {
    if (auto* canvas = gameObject().getComponent<hm::ui::Canvas>())
        canvas->matchWidthOrHeight = matchFor(hm::render::screenSize(), aspect);
}

void UIOnSceneObject::reflect(hm::TypeBuilder<UIOnSceneObject>& t) {
    t.field("target", &UIOnSceneObject::target);
}

void UIOnSceneObject::lateUpdate() {
    hm::render::Camera* camera = hm::render::Camera::main();
    hm::GameObject* object = target.get();
    hm::ui::UIRect* rect = rectOn(*this);
    if (!camera || !object || !rect) return;
    glm::vec3 screen = camera->worldToScreenPoint(object->transform().position());
    // The anchors' reference point is the parent's bottom left once both anchors sit at 0.
    rect->anchorMin = rect->anchorMax = {0, 0};
    hm::GameObject* parent = gameObject().parent();
    glm::vec4 parentRect = parent ? hm::ui::rectOf(*parent) : glm::vec4(0.0f);
    // The screen point is turned into canvas units and then made relative to the parent: 960
    // pixels at a scale of 1.5 is 640 units, and a parent starting at 100 leaves 540. Without a
    // parent nothing is taken off.
    rect->anchoredPosition = glm::vec2(screen) * unitsPerPixel(gameObject()) - glm::vec2(parentRect.x, parentRect.y);
}

void UIDefaultController::reflect(hm::TypeBuilder<UIDefaultController>& t) {
    t.field("Trim", &UIDefaultController::Trim);
    t.field("material", &UIDefaultController::material);
}

void UIDefaultController::start() {
    // Written once here, so a later change of Trim does not reach the material through this class.
    if (material) material->setFloat("_Trim", Trim);
}

void SetWellChess::reflect(hm::TypeBuilder<SetWellChess>&) {}

void SetWellChess::update() {
    auto* renderer = gameObject().getComponent<hm::render::SpriteRenderer>();
    glm::vec3 scale = transform().localScale();
    // A y scale of zero has no ratio, so the material keeps its last value.
    if (renderer && renderer->material && scale.y != 0) renderer->material->setFloat("_xDivideY", scale.x / scale.y);
}

void SetViewer::reflect(hm::TypeBuilder<SetViewer>& t) {
    t.field("viewCamera", &SetViewer::viewCamera);
    t.field("width", &SetViewer::width);
    t.field("height", &SetViewer::height);
}

void SetViewer::start() {
    hm::render::Camera* camera = viewCamera.get();
    auto* image = gameObject().getComponent<hm::ui::UIRawImage>();
    if (!camera || !image || width <= 0 || height <= 0) return;
    // Camera and image are given the same texture, so the image shows what the camera draws.
    auto target = std::make_shared<hm::render::RenderTexture>(width, height);
    camera->targetTexture = target;
    image->renderTexture = target;
}

void RollUI::reflect(hm::TypeBuilder<RollUI>& t) {
    t.field("player", &RollUI::player);
}

void RollUI::update() {
    hm::GameObject* object = player.get();
    auto* control = object ? object->getComponent<PlayerControl>() : nullptr;
    auto* image = gameObject().getComponent<hm::ui::UIImage>();
    if (!control || !image) return;
    // Held within 0 to 1, whatever the timer returns. Without a control or an image the method has
    // already returned and the fill stays as it was.
    image->fillAmount = std::clamp(control->RollTimer.GetPercentLessTime(), 0.0f, 1.0f);
}

}  // namespace game
