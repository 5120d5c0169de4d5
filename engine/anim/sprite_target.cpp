/*
 * Finds what an animation can drive as a sprite on an object, and implements the component that
 * simply stores those values. bindSprite() prefers a live component that is itself a SpriteTarget,
 * then asks the binders in the order they were registered.
 */
#include "engine/anim/sprite_target.h"

#include <algorithm>

#include "engine/core/game_object.h"

namespace hm::anim {

HM_REGISTER(SpriteFrame, "SpriteFrame")

void SpriteFrame::reflect(TypeBuilder<SpriteFrame>& t) {
    t.field("sheet", &SpriteFrame::sheet);
    t.field("sprite", &SpriteFrame::sprite);
    t.field("color", &SpriteFrame::color);
}

namespace {
// Built on first use, so binders registered by static initialisers of other source files find the
// list ready whatever order those run in.
std::vector<SpriteBinder>& binders() {
    static std::vector<SpriteBinder> all;
    return all;
}
}  // namespace

bool addSpriteBinder(SpriteBinder binder) {
    binders().push_back(std::move(binder));
    return true;
}

SpriteBinding bindSprite(GameObject& object) {
    for (const auto& c : object.components()) {
        if (!c->alive()) continue;
        if (dynamic_cast<SpriteTarget*>(c.get())) {
            // Not owned: the component is its own target.
            return {std::unique_ptr<SpriteTarget>(), c.get()};
        }
    }
    for (const SpriteBinder& binder : binders()) {
        SpriteBinding b = binder(object);
        if (b.target) return b;
    }
    // Both members are null here; a null target with an owner set means that the owner is itself
    // the target.
    return {};
}

bool SpriteFrame::showSprite(const std::string& sheetPath, const std::string& name) {
    // An unknown name returns before anything is changed. An empty sheet path keeps the current
    // sheet and changes the sprite alone.
    if (!names.empty() && std::find(names.begin(), names.end(), name) == names.end()) return false;
    if (!sheetPath.empty()) sheet = sheetPath;
    sprite = name;
    return true;
}

}  // namespace hm::anim
