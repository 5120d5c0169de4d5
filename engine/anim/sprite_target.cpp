#include "engine/anim/sprite_target.h"

#include <algorithm>

namespace hm::anim {

HM_REGISTER(SpriteFrame, "SpriteFrame")

void SpriteFrame::reflect(TypeBuilder<SpriteFrame>& t) {
    t.field("sheet", &SpriteFrame::sheet);
    t.field("sprite", &SpriteFrame::sprite);
    t.field("color", &SpriteFrame::color);
}

bool SpriteFrame::showSprite(const std::string& sheetPath, const std::string& name) {
    if (!names.empty() && std::find(names.begin(), names.end(), name) == names.end()) return false;
    if (!sheetPath.empty()) sheet = sheetPath;
    sprite = name;
    return true;
}

}  // namespace hm::anim
