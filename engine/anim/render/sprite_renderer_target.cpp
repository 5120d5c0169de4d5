/*
 * Connects sprite animation to objects that have a SpriteRenderer. A binder registered during
 * static initialization wraps the renderer in an adapter, which then passes sprite and colour
 * changes straight to it.
 */
#include <algorithm>

#include "engine/anim/sprite_target.h"
#include "engine/assets/assets.h"
#include "engine/core/game_object.h"
#include "engine/render/sprite.h"
#include "engine/render/sprite_renderer.h"
#include "engine/scene/scene_manager.h"

namespace hm::anim {
namespace {

class SpriteRendererTarget final : public SpriteTarget {
  public:
    explicit SpriteRendererTarget(render::SpriteRenderer& renderer) : renderer_(&renderer) {}

    bool showSprite(const std::string& sheetPath, const std::string& name) override {
        if (sheetPath.empty()) return false;
        SceneManager* scenes = SceneManager::main();
        // The running scene manager's assets come first; the main ones serve when there is no
        // manager.
        Assets& assets = scenes ? scenes->assets() : Assets::main();
        auto sheet = assets.load<render::SpriteSheet>(sheetPath);
        if (!sheet) return false;
        // Looked up by hand: the sheet's own find draws a stand-in and logs, and the animator logs once.
        auto it = std::find_if(sheet->sprites.begin(), sheet->sprites.end(),
                               [&](const auto& s) { return s->name == name; });
        // On false the renderer keeps the sprite it already shows.
        if (it == sheet->sprites.end()) return false;
        renderer_->sprite = *it;
        return true;
    }
    glm::vec4 spriteColor() const override { return renderer_->color; }
    void setSpriteColor(glm::vec4 color) override { renderer_->color = color; }

  private:
    // Not owned: the adapter may be used only while the component lives.
    render::SpriteRenderer* renderer_;
};

// The constant exists for its initializer, which does the registering. An object without a
// renderer gets an empty binding; otherwise the component is returned beside its adapter.
[[maybe_unused]] const bool registered = addSpriteBinder([](GameObject& object) -> SpriteBinding {
    auto* renderer = object.getComponent<render::SpriteRenderer>();
    if (!renderer) return {};
    return {std::make_unique<SpriteRendererTarget>(*renderer), renderer};
});

}  // namespace
}  // namespace hm::anim
