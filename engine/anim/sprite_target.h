#pragma once
#include <functional>
#include <glm/glm.hpp>
#include <memory>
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

// For pictures whose component does not implement SpriteTarget itself (the renderer's sprite renderer),
// a module registers a binder that wraps the component of an object in an adapter.
struct SpriteBinding {
    std::unique_ptr<SpriteTarget> target;
    Component* owner = nullptr;  // the wrapped component; the adapter is dropped when it dies
};
using SpriteBinder = std::function<SpriteBinding(GameObject&)>;
bool addSpriteBinder(SpriteBinder binder);
// The object's own SpriteTarget component, else the first binder's adapter; none when neither exists.
SpriteBinding bindSprite(GameObject& object);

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
