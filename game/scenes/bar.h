#pragma once
#include <string>

#include "engine/core/handle.h"
#include "engine/core/type_registry.h"
#include "engine/render/sprite_renderer.h"
#include "engine/ui/graphics.h"
#include "game/foundation/triggers/lock_float.h"

namespace game {

// Draws a value as a filled picture and a text. The picture is a sprite whose pivot sits on its left
// edge; filling scales it horizontally, so any plain sprite works as a bar. On a canvas the picture is
// an interface image (`fillImage`) whose fill amount is the value's share.
class Bar : public hm::Behaviour {
    HM_TYPE(Bar)
    static void reflect(hm::TypeBuilder<Bar>& t);

    enum class FillType { Direct = 0, MoveToward = 1, SmoothDamp = 2 };

    LockFloat value{0, 0, 1};
    float v = 0;
    hm::Handle<hm::render::SpriteRenderer> image;
    hm::Handle<hm::ui::UIImage> fillImage;
    std::string text;  // what the text element would show; empty TextFormat leaves it empty
    std::string TextFormat = "{0:0}/{1:0}";
    hm::Handle<hm::GameObject> HPBar;
    bool hpIsEmptyToClose = true;
    bool LoadOnStart = true;
    FillType aFillType = FillType::Direct;
    float MoveTowardSpeed = 1, SmoothTime = 0.3f, tempV = 0;

    void onEnable() override;
    void start() override;
    void update() override;
    void DirectSet(float V) { v = V; }
    // The drawn share 0 … 1.
    float fill() const;

  private:
    float fullWidth_ = -1;
};

// "{0:0}/{1:0}" with both numbers rounded to whole numbers.
std::string formatBarText(const std::string& format, float v, float max);

}  // namespace game
