/*
 * Scrolls a content rectangle by rewriting its anchored position. The scrolling methods turn their
 * request into an offset and hand it to setContentOffset, which clamps it to maxOffset and does
 * the writing. No offset is cached: it is read back from the content, so a move made elsewhere is
 * picked up.
 */
#include "engine/ui/scroll_view.h"

#include <algorithm>

#include "engine/core/game_object.h"
#include "engine/ui/canvas.h"

namespace hm::ui {

HM_REGISTER(ScrollView, "ScrollView")

void ScrollView::reflect(TypeBuilder<ScrollView>& t) {
    t.field("content", &ScrollView::content);
    t.field("horizontal", &ScrollView::horizontal);
    t.field("vertical", &ScrollView::vertical);
    t.field("wheelStep", &ScrollView::wheelStep);
}

// Offsets grow rightwards for horizontal scrolling and upwards for vertical (content moves up to show
// what is below), so both run 0 .. max.
glm::vec2 ScrollView::maxOffset() const {
    UIRect* c = content.get();
    if (!c) return {0, 0};
    glm::vec4 view = rectOf(gameObject());
    glm::vec2 size = c->size();
    // Content 500 high in a view 300 high can scroll by 200; content that fits gives 0.
    return {std::max(0.0f, size.x - view.z), std::max(0.0f, size.y - view.w)};
}

glm::vec2 ScrollView::contentOffset() const {
    UIRect* c = content.get();
    return c ? glm::vec2(-c->anchoredPosition.x, c->anchoredPosition.y) : glm::vec2(0);
}

void ScrollView::setContentOffset(glm::vec2 offset) {
    UIRect* c = content.get();
    if (!c) return;
    glm::vec2 limit = maxOffset();
    glm::vec2 o = glm::clamp(offset, glm::vec2(0), limit);
    // A switched-off axis keeps its present offset, not the clamped one.
    if (!horizontal) o.x = contentOffset().x;
    if (!vertical) o.y = contentOffset().y;
    c->anchoredPosition = {-o.x, o.y};
}

glm::vec2 ScrollView::normalizedPosition() const {
    glm::vec2 limit = maxOffset(), o = contentOffset();
    return {limit.x > 0 ? o.x / limit.x : 0.0f, limit.y > 0 ? o.y / limit.y : 0.0f};
}

void ScrollView::setNormalizedPosition(glm::vec2 p) {
    setContentOffset(glm::clamp(p, 0.0f, 1.0f) * maxOffset());
}

void ScrollView::scrollBy(glm::vec2 delta) {
    setContentOffset(contentOffset() + delta);
}

void ScrollView::keepVisible(const UIRect& child) {
    glm::vec4 view = rectOf(gameObject());
    glm::vec4 r = child.rect();
    glm::vec2 shift(0);
    // The minimums handle a child larger than the view by favouring its left or top edge: with a
    // view from 0 to 100 and a child from 20 to 150, the shift is 20, not 50.
    if (r.x < view.x)
        shift.x = r.x - view.x;
    else if (r.x + r.z > view.x + view.z)
        shift.x = std::min(r.x + r.z - (view.x + view.z), r.x - view.x);
    // Content moving up by d moves the child up by d.
    if (r.y < view.y)
        shift.y = std::min(view.y - r.y, (view.y + view.w) - (r.y + r.w));
    else if (r.y + r.w > view.y + view.w)
        shift.y = (view.y + view.w) - (r.y + r.w);
    setContentOffset(contentOffset() + shift);
}

}  // namespace hm::ui
