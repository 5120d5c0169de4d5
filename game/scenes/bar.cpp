/*
 * Shows a LockFloat as a sprite's width, an image's fill amount and a line of text. Each update
 * copies the value into v, and fill and formatBarText then work from v and the maximum.
 */
#include "game/scenes/bar.h"

#include <algorithm>
#include <cmath>

#include "engine/core/game_object.h"
#include "engine/core/transform.h"

namespace game {

HM_REGISTER(Bar, "Bar")

void Bar::reflect(hm::TypeBuilder<Bar>& t) {
    t.field("value", &Bar::value);
    t.field("image", &Bar::image);
    t.field("fillImage", &Bar::fillImage);
    t.field("TextFormat", &Bar::TextFormat);
    t.field("HPBar", &Bar::HPBar);
    t.field("hpIsEmptyToClose", &Bar::hpIsEmptyToClose);
    t.field("LoadOnStart", &Bar::LoadOnStart);
    t.method("DirectSet", &Bar::DirectSet);
}

std::string formatBarText(const std::string& format, float v, float max) {
    auto whole = [](float x) { return std::to_string(static_cast<long>(std::lround(x))); };
    std::string out = format;
    auto replace = [&out](const std::string& token, const std::string& with) {
        // The search resumes behind the inserted text, so a replacement is never scanned again.
        // With "{0:0}/{1:0}", 49.6 and 100 become "50/100".
        for (size_t at = out.find(token); at != std::string::npos; at = out.find(token, at + with.size())) {
            out.replace(at, token.size(), with);
        }
    };
    replace("{0:0}", whole(v));
    replace("{1:0}", whole(max));
    replace("{0}", whole(v));
    replace("{1}", whole(max));
    return out;
}

void Bar::onEnable() {
    tempV = 0;
    v = LoadOnStart ? 0 : value.V();
}

void Bar::start() {
    aFillType = FillType::Direct;
    if (!image)
        image = hm::Handle<hm::render::SpriteRenderer>(
            gameObject().getComponentInChildren<hm::render::SpriteRenderer>(true));
}

float Bar::fill() const {
    // A maximum of zero draws an empty bar instead of dividing by it.
    if (value.max == 0) return 0;
    return std::clamp(v / value.max, 0.0f, 1.0f);
}

void Bar::update() {
    v = value.V();
    // The object is only ever closed here; showing it again is up to others.
    if (hm::GameObject* hp = HPBar.get();
        hp && hpIsEmptyToClose && value.V() == 0 && std::abs(v) < 0.1f && hp->activeSelf()) {
        hp->setActive(false);
    }
    if (hm::render::SpriteRenderer* picture = image.get()) {
        hm::Transform& placement = picture->transform();
        glm::vec3 scale = placement.localScale();
        // Measured once, while the sprite still has its full width. At width 2 and a quarter
        // filled the scale becomes 0.5; measuring again would shrink that to 0.125 on the next
        // update.
        if (fullWidth_ < 0) fullWidth_ = scale.x;
        placement.setLocalScale({fullWidth_ * fill(), scale.y, scale.z});
    }
    if (hm::ui::UIImage* picture = fillImage.get()) picture->fillAmount = fill();
    if (!TextFormat.empty()) text = formatBarText(TextFormat, v, value.max);
}

}  // namespace game
