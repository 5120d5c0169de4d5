/*
 * Arranges child rectangles in a row, a column, a grid or wrapping rows, and can fit the group's
 * own height to the result. rebuildLayouts picks the enabled groups of one world out of a shared
 * registry and rebuilds the deepest first. A rebuild walks layoutChildren, sizes the children,
 * pins them with place and ends in fit, which stores the content height. The rebuilds count y
 * downwards from the group's top edge, while rectangles have y growing upwards; place and fit
 * convert between the two.
 */
#include "engine/ui/layout_group.h"

#include <algorithm>
#include <cmath>

#include "engine/core/game_object.h"
#include "engine/core/world.h"
#include "engine/render/registry.h"
#include "engine/ui/canvas.h"
#include "engine/ui/graphics.h"

namespace hm::ui {

HM_REGISTER(HorizontalLayoutGroup, "HorizontalLayoutGroup")
HM_REGISTER(VerticalLayoutGroup, "VerticalLayoutGroup")
HM_REGISTER(GridLayoutGroup, "GridLayoutGroup")
HM_REGISTER(FlowLayoutGroup, "FlowLayoutGroup")

template <class T>
void LayoutGroup::reflectLayout(TypeBuilder<T>& t) {
    // The casts turn pointers to LayoutGroup members into pointers to members of T, the type this
    // builder describes.
    t.field("padding", static_cast<glm::vec4 T::*>(&LayoutGroup::padding));
    t.field("spacing", static_cast<glm::vec2 T::*>(&LayoutGroup::spacing));
    t.field("fitHeight", static_cast<bool T::*>(&LayoutGroup::fitHeight));
    t.method("Rebuild", static_cast<void (T::*)()>(&T::rebuild));
}

void HorizontalLayoutGroup::reflect(TypeBuilder<HorizontalLayoutGroup>& t) {
    reflectLayout(t);
}
void VerticalLayoutGroup::reflect(TypeBuilder<VerticalLayoutGroup>& t) {
    reflectLayout(t);
    t.field("expandWidth", &VerticalLayoutGroup::expandWidth);
}
void GridLayoutGroup::reflect(TypeBuilder<GridLayoutGroup>& t) {
    reflectLayout(t);
    t.field("cellSize", &GridLayoutGroup::cellSize);
    t.field("columns", &GridLayoutGroup::columns);
}
void FlowLayoutGroup::reflect(TypeBuilder<FlowLayoutGroup>& t) {
    reflectLayout(t);
}

std::vector<UIRect*> LayoutGroup::layoutChildren() const {
    std::vector<UIRect*> out;
    for (GameObject* child : gameObject().children()) {
        if (!child->alive() || !child->activeSelf()) continue;
        if (auto* r = child->getComponent<UIRect>()) out.push_back(r);
    }
    return out;
}

// Anchors the child to the group's top-left so its anchored position is an offset from that corner.
void LayoutGroup::place(UIRect& child, glm::vec2 topLeft) {
    // The size is read first because moving the anchors can change it; once both anchors coincide,
    // sizeDelta alone carries the size.
    glm::vec2 size = child.size();
    child.anchorMin = child.anchorMax = {0, 1};
    child.sizeDelta = size;
    // With topLeft {10, 20}, size {100, 40} and a centred pivot this gives {60, -40}: the pivot's
    // place, with y negated.
    child.anchoredPosition = {topLeft.x + size.x * child.pivot.x, -topLeft.y - size.y * (1 - child.pivot.y)};
}

void LayoutGroup::fit(float height) {
    // Stored even when fitHeight is off, so contentHeight() can be used to size something else.
    contentHeight_ = height;
    if (!fitHeight) return;
    auto* self = getComponent<UIRect>();
    if (!self) return;
    glm::vec4 before = self->rect();
    self->setSize({before.z, height});
    // Keep the top edge where it was.
    glm::vec4 after = self->rect();
    // If the resize moved the top edge from 300 to 330, this adds -30 and brings it back.
    self->anchoredPosition.y += (before.y + before.w) - (after.y + after.w);
}

namespace {

// A text child sized by its wrapped text.
glm::vec2 childSize(UIRect& child) {
    // No flag is consulted: having a UIText is enough to take the preferred height.
    if (auto* text = child.getComponent<UIText>()) {
        glm::vec2 s = child.size();
        return {s.x, text->preferredHeight()};
    }
    return child.size();
}

}  // namespace

void HorizontalLayoutGroup::rebuild() {
    float x = padding.x, tallest = 0;
    for (UIRect* child : layoutChildren()) {
        child->setSize(childSize(*child));
        place(*child, {x, padding.z});
        x += child->size().x + spacing.x;
        tallest = std::max(tallest, child->size().y);
    }
    fit(padding.z + tallest + padding.w);
}

void VerticalLayoutGroup::rebuild() {
    glm::vec4 r = rectOf(gameObject());
    float inner = std::max(0.0f, r.z - padding.x - padding.y);
    float y = padding.z;
    bool any = false;
    for (UIRect* child : layoutChildren()) {
        glm::vec2 s = childSize(*child);
        if (expandWidth) {
            s.x = inner;
            // The new width must be set before the text is measured again, since wrapping depends
            // on it; childSize measured at the old width.
            child->setSize(s);
            if (auto* text = child->getComponent<UIText>()) s.y = text->preferredHeight();
        }
        child->setSize(s);
        place(*child, {padding.x, y});
        y += s.y + spacing.y;
        any = true;
    }
    // The loop leaves one spacing too many after the last child. Top and bottom padding 10,
    // spacing 5 and heights 20 and 30 leave y at 70, so the height is 75.
    fit((any ? y - spacing.y : padding.z) + padding.w);
}

void GridLayoutGroup::rebuild() {
    glm::vec4 r = rectOf(gameObject());
    float inner = std::max(0.0f, r.z - padding.x - padding.y);
    // n cells have only n - 1 gaps, hence one spacing added to the width: inner 320, cells 100 and
    // spacing 10 give 330 / 110 = 3. A width too small for one cell still yields one column.
    int perRow =
        columns > 0
            ? columns
            : std::max(1, static_cast<int>(std::floor((inner + spacing.x) / (cellSize.x + spacing.x))));
    auto children = layoutChildren();
    for (size_t i = 0; i < children.size(); ++i) {
        int col = static_cast<int>(i) % perRow, row = static_cast<int>(i) / perRow;
        children[i]->setSize(cellSize);
        place(*children[i],
              {padding.x + col * (cellSize.x + spacing.x), padding.z + row * (cellSize.y + spacing.y)});
    }
    // Rounds up, so 7 children at 3 per row make 3 rows.
    int rows = children.empty() ? 0 : (static_cast<int>(children.size()) + perRow - 1) / perRow;
    fit(padding.z + rows * cellSize.y + std::max(0, rows - 1) * spacing.y + padding.w);
}

void FlowLayoutGroup::rebuild() {
    glm::vec4 r = rectOf(gameObject());
    // Measured from the group's left edge, as x is, so the left padding is not subtracted here.
    float right = std::max(0.0f, r.z - padding.y);
    rows_.clear();
    placed_.clear();
    float x = padding.x, y = padding.z, rowHeight = 0;
    int row = 0;
    for (UIRect* child : layoutChildren()) {
        glm::vec2 s = childSize(*child);
        child->setSize(s);
        // A child wider than the row still gets a row of its own.
        if (x > padding.x && x + s.x > right) {
            // With padding.x 10, right 290 and spacing 5, a first child 150 wide leaves x at 165;
            // a second would end at 315, so it wraps.
            ++row;
            x = padding.x;
            y += rowHeight + spacing.y;
            rowHeight = 0;
        }
        place(*child, {x, y});
        x += s.x + spacing.x;
        rowHeight = std::max(rowHeight, s.y);
        // Both lists grow together: rowOf pairs them by index, and rowCount relies on the last
        // entry being the highest row.
        rows_.push_back(row);
        placed_.push_back(&child->gameObject());
    }
    fit(y + rowHeight + padding.w);
}

int FlowLayoutGroup::rowOf(const GameObject& child) const {
    for (size_t i = 0; i < placed_.size(); ++i) {
        if (placed_[i] == &child) return rows_[i];
    }
    return -1;
}

void LayoutGroup::onEnable() {
    // A subclass overriding this must still call it, or rebuildLayouts will not find the group.
    render::Registry<LayoutGroup>::add(this);
}
void LayoutGroup::onDisable() {
    render::Registry<LayoutGroup>::remove(this);
}

void rebuildLayouts(World& world) {
    // The loop below uses the handles without a null check, so pruning has to come first.
    render::Registry<LayoutGroup>::prune();
    std::vector<std::pair<int, LayoutGroup*>> groups;
    for (auto& h : render::Registry<LayoutGroup>::all()) {
        if (&h->world() != &world || !h->isActiveAndEnabled()) continue;
        int depth = 0;
        for (const GameObject* o = h->gameObject().parent(); o; o = o->parent()) ++depth;
        groups.emplace_back(depth, h.get());
    }
    // Children must settle before their parents measure them.
    std::stable_sort(groups.begin(), groups.end(),
                     [](const auto& a, const auto& b) { return a.first > b.first; });
    for (auto& [depth, group] : groups) group->rebuild();
}

}  // namespace hm::ui
