/*
 * Shows the game's own pointer and moves objects along with the mouse. One component picks the
 * picture and its visibility, another places that picture in lateUpdate, after the updates of the
 * frame, and a third moves its object either on the interface or in the world. The system pointer
 * is shared state: both CursorLogic and VirtualMouse set it every frame, so where they differ the
 * later one decides.
 */
#include "game/menus/settings/cursor.h"

#include "engine/core/game_object.h"
#include "engine/render/camera.h"
#include "engine/ui/canvas.h"
#include "engine/window/window.h"
#include "game/foundation/base/GameTimer.h"
#include "game/menus/common/menu_pointer.h"

namespace game {

HM_REGISTER(CursorLogic, "CursorLogic")
HM_REGISTER(CursorDraw, "CursorDraw")
HM_REGISTER(VirtualMouse, "VirtualMouse")

namespace {

constexpr float kCursorFramesPerSecond = 10;

void systemPointer(bool visible) {
    hm::Window* window = hm::Window::current();
    // Called every frame, so the window is touched only when the state really changes.
    if (window && window->cursorVisible() != visible) window->setCursorVisible(visible);
}

// Places an interface rectangle's pivot at a screen point.
void placeAt(hm::GameObject& object, glm::vec2 screen) {
    auto* rect = object.getComponent<hm::ui::UIRect>();
    if (!rect) return;
    glm::vec4 box = MenuPointer::screenRect(object);
    glm::vec4 units = hm::ui::rectOf(object);
    // Converts screen pixels to interface units. A rectangle 100 units wide and drawn 200 pixels
    // wide gives 0.5, so a target 40 pixels to the right moves it by 20 units. A width of zero
    // falls back to 1 to avoid the division.
    float perPixel = box.z > 0 ? units.z / box.z : 1.0f;
    glm::vec2 pivotNow{box.x + box.z * rect->pivot.x, box.y + box.w * rect->pivot.y};
    rect->anchoredPosition += (screen - pivotNow) * perPixel;
}

}  // namespace

void CursorLogic::reflect(hm::TypeBuilder<CursorLogic>& t) {
    t.field("AnimationCursorMode", &CursorLogic::AnimationCursorMode);
    t.field("UseSystem", &CursorLogic::UseSystem);
    t.field("UseMyCursor", &CursorLogic::UseMyCursor);
    t.field("frames", &CursorLogic::frames);
    t.field("cursorImage", &CursorLogic::cursorImage);
}

size_t CursorLogic::frameAt(float seconds, size_t count) {
    if (count == 0 || seconds < 0) return 0;
    // At 2.35 seconds with 8 frames, 23.5 is cut to 23, and 23 % 8 shows frame 7. The zero count
    // is caught above because the remainder would be undefined.
    return static_cast<size_t>(seconds * kCursorFramesPerSecond) % count;
}

void CursorLogic::update() {
    systemPointer(UseSystem);
    hm::ui::UIImage* image = cursorImage.get();
    if (!image) return;
    image->setEnabled(UseMyCursor);
    // An empty list must stop here, since frameAt would answer 0 and there is no frame 0 to read.
    // Time is added only past this point, so switching the animation off holds its place.
    if (!AnimationCursorMode || frames.empty()) return;
    elapsed_ += GameTimer::DeltaTime();
    image->sprite = frames[frameAt(elapsed_, frames.size())];
}

void CursorDraw::reflect(hm::TypeBuilder<CursorDraw>& t) {
    t.field("logic", &CursorDraw::logic);
    t.field("HotPointMultiply", &CursorDraw::HotPointMultiply);
}

void CursorDraw::lateUpdate() {
    CursorLogic* own = logic.get();
    auto at = MenuPointer::position();
    if (!own || !own->UseMyCursor || !at) return;
    glm::vec4 box = MenuPointer::screenRect(gameObject());
    auto* rect = gameObject().getComponent<hm::ui::UIRect>();
    if (!rect) return;
    // The hot point sits at the mouse: the picture is moved by its size times the multiplier.
    glm::vec2 pivotOffset{box.z * rect->pivot.x, box.w * rect->pivot.y};
    glm::vec2 hot{box.z * HotPointMultiply.x, box.w * HotPointMultiply.y};
    // placeAt moves the pivot, so the pivot's own offset is added back. For a 32 x 32 picture with
    // the default multiplier (0, 1), the box starts at the mouse's x and ends at its y, whatever
    // the pivot.
    placeAt(gameObject(), *at - hot + pivotOffset);
}

void VirtualMouse::reflect(hm::TypeBuilder<VirtualMouse>& t) {
    t.field("ForUI", &VirtualMouse::ForUI);
    t.field("ShowSystemMouse", &VirtualMouse::ShowSystemMouse);
}

void VirtualMouse::update() {
    systemPointer(ShowSystemMouse);
    auto at = MenuPointer::position();
    if (!at) return;
    if (ForUI) {
        placeAt(gameObject(), *at);
        return;
    }
    if (hm::render::Camera* camera = hm::render::Camera::main()) {
        glm::vec3 world = camera->screenToWorldPoint({at->x, at->y, 0.0f});
        // Only x and y follow the mouse; the object keeps its own z, and so its depth.
        glm::vec3 now = transform().position();
        transform().setPosition({world.x, world.y, now.z});
    }
}

}  // namespace game
