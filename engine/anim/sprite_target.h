#pragma once
#include <glm/glm.hpp>
#include <string>
#include <vector>

#include "engine/core/type_registry.h"

namespace hm::anim {

// What an animation drives on a picture: its sprite frame by name and its colour. A sprite renderer
// implements this; SpriteFrame below is the plain one that holds the values for a renderer to read.
class SpriteTarget {
  public:
    virtual ~SpriteTarget() = default;
    // False when the sheet has no sprite of that name; the frame then stays as it was.
    virtual bool showSprite(const std::string& sheet, const std::string& name) = 0;
    virtual glm::vec4 spriteColor() const = 0;
    virtual void setSpriteColor(glm::vec4 color) = 0;
};

class SpriteFrame : public Component, public SpriteTarget {
    HM_TYPE(SpriteFrame)
    static void reflect(TypeBuilder<SpriteFrame>& t);

    std::string sheet;
    std::string sprite;
    glm::vec4 color{1.0f};
    // The sprite names the sheet holds, once the renderer has read it; empty takes any name.
    std::vector<std::string> names;

    bool showSprite(const std::string& sheetPath, const std::string& name) override;
    glm::vec4 spriteColor() const override { return color; }
    void setSpriteColor(glm::vec4 c) override { color = c; }
};

}  // namespace hm::anim
