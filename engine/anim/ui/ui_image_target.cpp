#include "engine/anim/sprite_target.h"
#include "engine/core/game_object.h"
#include "engine/ui/graphics.h"

namespace hm::anim {
namespace {

// Lets an animation's colour and alpha tracks tint an interface image, so a menu's fade is an
// animation like any other. Sprite frames stay with world-space pictures.
class UIImageTarget final : public SpriteTarget {
  public:
    explicit UIImageTarget(hm::ui::UIImage& image) : image_(&image) {}
    bool showSprite(const std::string&, const std::string&) override { return false; }
    glm::vec4 spriteColor() const override { return image_->color; }
    void setSpriteColor(glm::vec4 color) override { image_->color = color; }

  private:
    hm::ui::UIImage* image_;
};

[[maybe_unused]] const bool registered = addSpriteBinder([](hm::GameObject& object) {
    auto* image = object.getComponent<hm::ui::UIImage>();
    if (!image) return SpriteBinding{};
    return SpriteBinding{std::make_unique<UIImageTarget>(*image), image};
});

}  // namespace
}  // namespace hm::anim
