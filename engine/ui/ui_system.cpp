/*
 * Turns window events into calls on selectables and builds the geometry of the canvases. Events
 * pass through a queue that beginFrame drains, while scripted calls enter the same pointer,
 * navigation and submit methods directly. Three handles carry the state between them: hovered_
 * follows the pointer, pressed_ lasts from button down to button up, and selected_ is the focus
 * that both clicks and navigation move. The build methods rely on prepare having run first in the
 * frame, because drawTree reads the tint table it fills. Hit testing visits objects in drawing
 * order, so the graphic drawn last takes the pointer.
 */
#include "engine/ui/ui_system.h"

#include <SDL2/SDL.h>

#include <algorithm>
#include <glm/gtc/matrix_transform.hpp>

#include "engine/core/game_object.h"
#include "engine/core/world.h"
#include "engine/render/camera.h"
#include "engine/render/registry.h"
#include "engine/render/render_system.h"
#include "engine/render/screen.h"
#include "engine/render/text/font.h"
#include "engine/ui/canvas.h"
#include "engine/ui/graphics.h"
#include "engine/ui/layout_group.h"
#include "engine/ui/scroll_view.h"
#include "engine/window/window.h"

namespace hm::ui {

namespace {

// Works as a pair with kStickRelease: a move needs more than 16000, and the next one needs a drop
// below 8000 first. A stick trembling around 16000 therefore moves the focus once, not many times.
constexpr int16_t kStickThreshold = 16000;
// About a millisecond of FreeType's work on this machine at dialogue sizes.
constexpr size_t kGlyphsAheadPerFrame = 24;
constexpr int16_t kStickRelease = 8000;

// Rectangles are x, y, width, height. The far edges are excluded, so of two rectangles that touch
// only one holds a point on the shared edge: x = 10 with width 20 covers 10 up to, but not
// including, 30.
bool contains(glm::vec4 r, glm::vec2 p) {
    return p.x >= r.x && p.y >= r.y && p.x < r.x + r.z && p.y < r.y + r.w;
}

glm::vec2 centre(glm::vec4 r) {
    return {r.x + r.z * 0.5f, r.y + r.w * 0.5f};
}

// Up is positive y, because interface coordinates start at the bottom-left.
glm::vec2 directionVector(MoveDirection d) {
    switch (d) {
        case MoveDirection::Left:
            return {-1, 0};
        case MoveDirection::Right:
            return {1, 0};
        case MoveDirection::Up:
            return {0, 1};
        case MoveDirection::Down:
            return {0, -1};
    }
    return {0, 0};
}

}  // namespace

UISystem::UISystem(World& world) : world_(world) {}

UISystem::~UISystem() {
    // The render system lives exactly as long as this one (same world), so the overlay entry needs no
    // removal; the window usually outlives the world.
    if (window_) window_->removeListener(listener_);
}

void UISystem::handleEvent(const SDL_Event& event) {
    queued_.push_back(event);
}

void UISystem::beginFrame(World&) {
    // Installed before the render system: join its overlays once it exists.
    if (!overlayJoined_) {
        // Tried every frame until the render system exists; the flag keeps this system from being
        // added as an overlay twice.
        if (auto* render = world_.system<render::RenderSystem>())
            render->addOverlay(this), overlayJoined_ = true;
    }
    // The queue is emptied into a local first, so an event queued by a handler during the loop
    // waits for the next frame and cannot invalidate the iteration.
    std::vector<SDL_Event> events;
    events.swap(queued_);
    float height = static_cast<float>(render::screenSize().y);
    for (const SDL_Event& e : events) {
        switch (e.type) {
            case SDL_MOUSEMOTION:
                // SDL counts y down from the top, the interface up from the bottom: in a screen
                // 1080 high, a mouse y of 100 becomes 980.
                setPointer({e.motion.x, height - e.motion.y});
                break;
            case SDL_MOUSEBUTTONDOWN:
            case SDL_MOUSEBUTTONUP:
                if (e.button.button != SDL_BUTTON_LEFT) break;
                // The pointer moves before the button acts, so hovered_ is what lies under this
                // very event even if no motion event came before it.
                setPointer({e.button.x, height - e.button.y});
                pointerButton(e.type == SDL_MOUSEBUTTONDOWN);
                break;
            case SDL_MOUSEWHEEL:
                scrollWheel(static_cast<float>(e.wheel.y));
                break;
            case SDL_KEYDOWN:
                switch (e.key.keysym.sym) {
                    case SDLK_UP:
                        navigate(MoveDirection::Up);
                        break;
                    case SDLK_DOWN:
                        navigate(MoveDirection::Down);
                        break;
                    case SDLK_LEFT:
                        navigate(MoveDirection::Left);
                        break;
                    case SDLK_RIGHT:
                        navigate(MoveDirection::Right);
                        break;
                    case SDLK_RETURN:
                    case SDLK_KP_ENTER:
                        // Arrow keys act on key repeat too, but a held Enter must submit only
                        // once.
                        if (!e.key.repeat) submit();
                        break;
                    default:
                        break;
                }
                break;
            case SDL_CONTROLLERBUTTONDOWN:
                switch (e.cbutton.button) {
                    case SDL_CONTROLLER_BUTTON_DPAD_UP:
                        navigate(MoveDirection::Up);
                        break;
                    case SDL_CONTROLLER_BUTTON_DPAD_DOWN:
                        navigate(MoveDirection::Down);
                        break;
                    case SDL_CONTROLLER_BUTTON_DPAD_LEFT:
                        navigate(MoveDirection::Left);
                        break;
                    case SDL_CONTROLLER_BUTTON_DPAD_RIGHT:
                        navigate(MoveDirection::Right);
                        break;
                    case SDL_CONTROLLER_BUTTON_A:
                        submit();
                        break;
                    default:
                        break;
                }
                break;
            case SDL_JOYHATMOTION:
                // The hat value is a bit mask and a diagonal sets two bits; the chain picks one,
                // vertical before horizontal, so each event gives at most one move.
                if (e.jhat.value & SDL_HAT_UP)
                    navigate(MoveDirection::Up);
                else if (e.jhat.value & SDL_HAT_DOWN)
                    navigate(MoveDirection::Down);
                else if (e.jhat.value & SDL_HAT_LEFT)
                    navigate(MoveDirection::Left);
                else if (e.jhat.value & SDL_HAT_RIGHT)
                    navigate(MoveDirection::Right);
                break;
            case SDL_CONTROLLERAXISMOTION: {
                // One move per push of the stick past the threshold.
                bool x = e.caxis.axis == SDL_CONTROLLER_AXIS_LEFTX,
                     y = e.caxis.axis == SDL_CONTROLLER_AXIS_LEFTY;
                if (!x && !y) break;
                int v = e.caxis.value;
                if (std::abs(v) < kStickRelease) {
                    stickHeld_ = false;
                } else if (!stickHeld_ && std::abs(v) > kStickThreshold) {
                    stickHeld_ = true;
                    // A stick pushed up reports a negative y, the reverse of the interface's axis,
                    // so v < 0 means Up.
                    if (x)
                        navigate(v < 0 ? MoveDirection::Left : MoveDirection::Right);
                    else
                        navigate(v < 0 ? MoveDirection::Up : MoveDirection::Down);
                }
                break;
            }
            default:
                break;
        }
    }
    // Runs after the events, since their handlers may have disabled the selected widget. With the
    // selection gone, the next navigate starts again from the first interactable widget.
    if (Selectable* s = selected_.get(); s && !s->isActiveAndEnabled()) selected_.reset();
}

void UISystem::collectCanvases(Placement placement, const render::Camera* camera, std::vector<Canvas*>& out) const {
    render::Registry<Canvas>::prune();
    size_t first = out.size();
    for (auto& h : render::Registry<Canvas>::all()) {
        // A canvas inside another canvas is part of that one's tree.
        if (&h->world() != &world_ || !h->isActiveAndEnabled() ||
            (h->gameObject().parent() && h->gameObject().parent()->getComponentInParent<Canvas>())) {
            continue;
        }
        bool world = h->renderMode == RenderMode::WorldSpace;
        render::Camera* bound = h->boundCamera();
        // Without a camera given, a canvas bound to any camera passes, which hit relies on. The
        // overlay case takes what is left: canvases neither in the world nor bound to a camera.
        bool keep = placement == Placement::world    ? world
                    : placement == Placement::camera ? bound && (!camera || bound == camera)
                                                     : !world && !bound;
        if (keep) out.push_back(h.get());
    }
    // Only the part appended by this call is sorted, so hit can collect camera canvases and then
    // overlays into one list without mixing them. Canvases with equal sortOrder keep their
    // registry order.
    std::stable_sort(out.begin() + static_cast<std::ptrdiff_t>(first), out.end(),
                     [](Canvas* a, Canvas* b) { return a->sortOrder < b->sortOrder; });
}

// Scales the whole rectangle but shifts only its corner. With scale 2 and a surface corner at
// (300, 0), the rectangle (10, 20, 100, 50) becomes (320, 40, 200, 100). An object outside any
// canvas gets its rectangle back unscaled.
glm::vec4 UISystem::screenRect(const GameObject& object) const {
    Canvas* canvas = object.getComponentInParent<Canvas>();
    if (!canvas) return rectOf(object);
    glm::ivec4 surface = canvas->surface();
    glm::vec4 r = rectOf(object) * canvas->scale();
    return {r.x + surface.x, r.y + surface.y, r.z, r.w};
}

Selectable* UISystem::hit(glm::vec2 screen) const {
    // Drawn order: the canvases of cameras (with their cameras), then the overlays on top. Canvases in
    // the world take no pointer.
    std::vector<Canvas*> canvases;
    collectCanvases(Placement::camera, nullptr, canvases);
    collectCanvases(Placement::overlay, nullptr, canvases);
    for (auto c = canvases.rbegin(); c != canvases.rend(); ++c) {
        if (render::Camera* camera = (*c)->boundCamera(); camera && !camera->isActiveAndEnabled()) continue;
        // Last drawn is on top: walk the tree and keep the last graphic under the point.
        const Graphic* top = nullptr;
        struct Visit {
            const GameObject* object;
            glm::vec4 parentRect;
            float scale;
        };
        const GameObject* root = &(*c)->gameObject();
        std::vector<Visit> stack{{root, root->parent() ? rectOf(*root->parent()) : screenArea(), 1.0f}};
        glm::ivec4 surface{0};
        while (!stack.empty()) {
            // The entry is copied, not referenced, because pop_back destroys it on the next line.
            auto [o, parentRect, scale] = stack.back();
            stack.pop_back();
            // Skipping an object here skips its whole subtree, since its children are never
            // pushed.
            if (!o->activeInHierarchy() || !groupBlocksRaycasts(*o)) continue;
            // Points are measured against the nearest canvas's scale, from its own surface's corner.
            if (const Canvas* canvas = o->getComponent<Canvas>()) {
                scale = canvas->scale();
                surface = canvas->surface();
            }
            const glm::vec4 rect = rectIn(*o, parentRect);
            const glm::vec4 onScreen = rect * scale + glm::vec4(surface.x, surface.y, 0.0f, 0.0f);
            for (const auto& component : o->components()) {
                if (!component->alive() || !isA<Graphic>(*component)) continue;
                const auto* g = componentAs<Graphic>(component.get());
                if (g->enabled() && g->raycastTarget && contains(onScreen, screen)) top = g;
            }
            // Pushed in reverse so that the first child is popped first, which gives the same
            // order as the recursion in drawTree. For children A and B, all of A's subtree is
            // visited before B, so a graphic in B wins over one in A.
            for (auto it = o->children().rbegin(); it != o->children().rend(); ++it)
                stack.push_back({*it, rect, scale});
        }
        // The first canvas with a graphic under the point ends the search, even when that graphic
        // belongs to no selectable. A plain panel with raycastTarget set thus shields the widgets
        // behind it, and the result is null.
        if (top) return top->gameObject().getComponentInParent<Selectable>();
    }
    return nullptr;
}

void UISystem::setPointer(glm::vec2 screen) {
    pointer_ = screen;
    Selectable* now = hit(screen);
    // Exit and enter are sent only when the widget changes, with the old one told first; moves
    // within one widget send neither.
    if (now != hovered_.get()) {
        if (Selectable* old = hovered_.get()) old->pointerExit();
        hovered_ = now;
        if (now) now->pointerEnter();
    }
    // Dragging follows pressed_ rather than hovered_, so the slider keeps moving after the pointer
    // has left it.
    if (auto* slider = dynamic_cast<Slider*>(pressed_.get()); slider && slider->isInteractable()) {
        Canvas* canvas = slider->gameObject().getComponentInParent<Canvas>();
        glm::ivec4 surface = canvas ? canvas->surface() : glm::ivec4(0);
        // The reverse of the step in screenRect: with scale 2 and a surface corner at (300, 0),
        // the screen point (320, 40) becomes (10, 20) in canvas units.
        slider->dragTo((screen - glm::vec2(surface.x, surface.y)) / (canvas ? canvas->scale() : 1.0f));
    }
}

void UISystem::pointerButton(bool down) {
    if (down) {
        Selectable* s = hovered_.get();
        // A press on nothing, or on a widget that is not interactable, leaves the current
        // selection as it is.
        if (!s || !s->isInteractable()) return;
        pressed_ = s;
        setSelected(s);
        s->pointerDown();
        setPointer(pointer_);  // a slider jumps to where it was pressed
        return;
    }
    Selectable* s = pressed_.get();
    // Cleared before the callbacks, so a pointer move made from within them no longer drags a
    // slider.
    pressed_.reset();
    if (!s) return;
    s->pointerUp();
    // Releasing over another widget, or over none, gives pointerUp without a click.
    if (s == hovered_.get()) s->click();
}

void UISystem::scrollWheel(float notches) {
    Selectable* under = hit(pointer_);
    GameObject* from = under ? &under->gameObject() : nullptr;
    for (const GameObject* o = from; o; o = o->parent()) {
        // The innermost scroll view takes the wheel, and the return keeps the ones around it
        // still.
        if (auto* view = o->getComponent<ScrollView>()) {
            view->scrollBy({0, -notches * view->wheelStep});
            return;
        }
    }
}

void UISystem::setSelected(Selectable* s) {
    // Selecting the same widget again does nothing, so it does not pull a scroll view back to it.
    if (s == selected_.get()) return;
    selected_ = s;
    if (!s) return;
    // Keep the newly focused widget inside any scroll view around it.
    for (const GameObject* o = s->gameObject().parent(); o; o = o->parent()) {
        // The walk goes on after a match, because with nested scroll views each has to bring the
        // widget into view.
        if (auto* view = o->getComponent<ScrollView>()) {
            if (auto* r = s->getComponent<UIRect>()) view->keepVisible(*r);
        }
    }
}

Selectable* UISystem::findNext(Selectable& from, MoveDirection d) const {
    if (from.navigation == NavigationMode::None) return nullptr;
    if (from.navigation == NavigationMode::Explicit) {
        Handle<Selectable> target = d == MoveDirection::Up     ? from.selectOnUp
                                    : d == MoveDirection::Down ? from.selectOnDown
                                    : d == MoveDirection::Left ? from.selectOnLeft
                                                               : from.selectOnRight;
        Selectable* s = target.get();
        // An explicit target that cannot be used leads nowhere; there is no fall back to the
        // search by position below.
        return s && s->isActiveAndEnabled() && s->isInteractable() ? s : nullptr;
    }
    glm::vec2 dir = directionVector(d), origin = centre(screenRect(from.gameObject()));
    Selectable* best = nullptr;
    float bestScore = 0;
    for (Selectable* s : selectablesOf(world_)) {
        if (s == &from || !s->isInteractable() || s->navigation == NavigationMode::None) continue;
        glm::vec2 v = centre(screenRect(s->gameObject())) - origin;
        float along = glm::dot(dir, v), lengthSquared = glm::dot(v, v);
        // Drops widgets beside or behind the origin, and those sharing its centre, which would
        // divide by zero in the score. Moving right, a widget at (100, 0) scores 100 / 10000 =
        // 0.01, while (200, 0) and (100, 100) both score 0.005.
        if (along <= 0 || lengthSquared <= 0) continue;
        // Favour what is near and straight ahead.
        float score = along / lengthSquared;
        // The strict comparison lets the earlier widget in selectablesOf win a tie.
        if (score > bestScore) bestScore = score, best = s;
    }
    return best;
}

void UISystem::navigate(MoveDirection d) {
    Selectable* current = selected_.get();
    // With no usable selection the direction is ignored: the move only puts the focus on the first
    // interactable widget.
    if (!current || !current->isActiveAndEnabled()) {
        for (Selectable* s : selectablesOf(world_)) {
            if (s->isInteractable()) {
                setSelected(s);
                break;
            }
        }
        return;
    }
    // The widget gets the move first; when it returns true the focus stays where it is.
    if (current->move(d)) return;
    if (Selectable* next = findNext(*current, d)) setSelected(next);
}

void UISystem::submit() {
    if (Selectable* s = selected_.get(); s && s->isActiveAndEnabled() && s->isInteractable()) s->submit();
}

// An object's own graphics are built before its children's, so children cover their parent. Alpha
// and rectangle are passed by value, so what a group changes reaches its subtree but not its
// siblings.
void UISystem::drawTree(GameObject& object, render::DrawPass& pass, float scale, float alpha,
                        glm::vec4 parentRect) {
    if (!object.activeInHierarchy()) return;
    // Each object's rectangle from its parent's, handed down: nothing walks back up to the root.
    const glm::vec4 rect = rectIn(object, parentRect);
    // Groups get a pass of their own so that they count wherever they stand among the components.
    // Nested groups multiply: 0.5 inside 0.5 draws at 0.25.
    for (const auto& c : object.components()) {
        if (c->alive() && isA<CanvasGroup>(*c)) {
            const auto* group = componentAs<CanvasGroup>(c.get());
            if (group->enabled()) alpha *= std::clamp(group->alpha, 0.0f, 1.0f);
        }
    }
    if (alpha > 0.0f) {
        for (const auto& c : object.components()) {
            if (!c->alive() || !isA<Graphic>(*c)) continue;
            auto* g = componentAs<Graphic>(c.get());
            if (!g->enabled()) continue;
            glm::vec4 tint(1, 1, 1, alpha);
            // tints_ is sorted by graphic address, so this finds the first entry for the graphic.
            // Several selectables may share it, and their colours multiply; with no entry only the
            // alpha applies.
            auto tinted = std::lower_bound(tints_.begin(), tints_.end(), static_cast<const Graphic*>(g),
                                           [](const auto& entry, const Graphic* key) { return entry.first < key; });
            for (; tinted != tints_.end() && tinted->first == g; ++tinted) tint *= tinted->second->stateColor();
            g->build(pass, rect * scale, scale, tint);
        }
    }
    for (GameObject* child : object.children()) drawTree(*child, pass, scale, alpha, rect);
}

void UISystem::prepare(World& world) {
    // Glyphs asked for ahead (a story script's characters) go into the atlas a few per frame.
    if (render::Font* font = render::loadedDefaultFont()) font->rasteriseQueued(kGlyphsAheadPerFrame);
    rebuildLayouts(world);
    // The table holds raw pointers, so it is rebuilt for each frame rather than kept while widgets
    // come and go.
    tints_.clear();
    for (Selectable* s : selectablesOf(world_)) {
        if (Graphic* g = s->graphic()) tints_.emplace_back(g, s);
    }
    // Selectables tint their graphic in the order they were enabled.
    std::stable_sort(tints_.begin(), tints_.end(),
                     [](const auto& a, const auto& b) { return a.first < b.first; });
}

void UISystem::buildWorldItems(World&, const render::Camera& camera, render::DrawPass& pass) {
    drawList_.clear();
    collectCanvases(Placement::world, nullptr, drawList_);
    for (Canvas* canvas : drawList_) {
        if (!camera.seesLayer(canvas->gameObject().layer())) continue;
        // The pass may already hold vertices from elsewhere; only those from this index on belong
        // to this canvas and may be transformed below.
        size_t first = pass.vertices.size();
        float scale = canvas->scale();
        drawTree(canvas->gameObject(), pass, scale, 1.0f, screenArea());
        // Canvas pixels to the canvas object's local plane (centred on it), then to the world.
        glm::vec2 half = canvas->size() * 0.5f;
        // Applied right to left: undo the scale, centre, then place in the world. For a canvas of
        // 200 by 100 at scale 2, the vertex (400, 200) becomes (200, 100), then (100, 50), its top
        // right corner in the local plane.
        glm::mat4 toWorld = canvas->transform().localToWorld() *
                            glm::translate(glm::mat4(1.0f), glm::vec3(-half, 0.0f)) *
                            glm::scale(glm::mat4(1.0f), glm::vec3(1.0f / scale, 1.0f / scale, 1.0f));
        for (size_t i = first; i < pass.vertices.size(); ++i) {
            glm::vec3& p = pass.vertices[i].position;
            p = glm::vec3(toWorld * glm::vec4(p.x, p.y, 0.0f, 1.0f));
        }
    }
}

void UISystem::buildCameraOverlay(World&, const render::Camera& camera, render::DrawPass& pass, glm::ivec2) {
    drawList_.clear();
    collectCanvases(Placement::camera, &camera, drawList_);
    for (Canvas* canvas : drawList_) drawTree(canvas->gameObject(), pass, canvas->scale(), 1.0f, screenArea());
}

void UISystem::buildOverlay(World&, render::DrawPass& pass, glm::ivec2 screen) {
    drawList_.clear();
    collectCanvases(Placement::overlay, nullptr, drawList_);
    for (Canvas* canvas : drawList_)
        drawTree(canvas->gameObject(), pass, canvas->scaleFor(screen), 1.0f, screenArea());
}

UISystem& install(World& world, Window* window) {
    auto& system = world.addSystem<UISystem>(world);
    // When the render system is already there, joining now and setting the flag keeps beginFrame
    // from joining again.
    if (auto* render = world.system<render::RenderSystem>())
        render->addOverlay(&system), system.overlayJoined_ = true;
    if (window) {
        system.window_ = window;
        // The callback holds a reference to the system, so the destructor has to remove it through
        // the stored listener id.
        system.listener_ = window->addListener([&system](const SDL_Event& e) { system.handleEvent(e); });
    }
    return system;
}

}  // namespace hm::ui
