#pragma once
#include <glm/vec2.hpp>
#include <memory>
#include <vector>

#include "engine/core/handle.h"
#include "engine/core/type_registry.h"
#include "engine/render/sprite.h"
#include "engine/ui/graphics.h"

namespace game {

// The game's own mouse cursor: with `AnimationCursorMode` its picture cycles through `frames` at 10 a
// second of game time; the system pointer shows per `UseSystem`.
class CursorLogic : public hm::Behaviour {
    HM_TYPE(CursorLogic)
    static void reflect(hm::TypeBuilder<CursorLogic>& t);

    bool AnimationCursorMode = false;
    bool UseSystem = false;
    bool UseMyCursor = true;
    std::vector<std::shared_ptr<const hm::render::Sprite>> frames;
    hm::Handle<hm::ui::UIImage> cursorImage;

    void update() override;
    // The frame shown after `seconds` of game time.
    static size_t frameAt(float seconds, size_t count);

  private:
    float elapsed_ = 0;
};

// Draws the own cursor at the mouse, less `HotPointMultiply` x its size, while its logic says so.
class CursorDraw : public hm::Behaviour {
    HM_TYPE(CursorDraw)
    static void reflect(hm::TypeBuilder<CursorDraw>& t);

    hm::Handle<CursorLogic> logic;
    glm::vec2 HotPointMultiply{0.0f, 1.0f};
    void lateUpdate() override;
};

// Follows the mouse: as an interface element (`ForUI`) in screen pixels, else in the world through the
// main camera. It hides the system pointer unless `ShowSystemMouse`.
class VirtualMouse : public hm::Behaviour {
    HM_TYPE(VirtualMouse)
    static void reflect(hm::TypeBuilder<VirtualMouse>& t);

    bool ForUI = true;
    bool ShowSystemMouse = false;
    void update() override;
};

}  // namespace game
