#pragma once
#include <glm/vec2.hpp>
#include <optional>
#include <string_view>

#include "engine/core/handle.h"
#include "engine/core/type_registry.h"
#include "engine/render/camera.h"
#include "engine/window/window.h"

namespace game {

// Fits the window to the display once per scene, in its first frame, by the game's one window rule
// (SystemSettingz::UseScreen, docs/window-fit.md), then removes its object. `active` is the one in use; a
// developer resolution switches it off first.
class ResolutionHandle : public hm::Behaviour {
    HM_TYPE(ResolutionHandle)
    static void reflect(hm::TypeBuilder<ResolutionHandle>& t);

    static inline hm::Handle<ResolutionHandle> active;

    void awake() override;
    void start() override;
    void update() override;
    // Applies the stored screen settings to the current window.
    static void fit();
};

// A resolution a developer types, "1280,720": whole numbers only, and only a mode the display lists.
// Answers the mode taken; none (logged) for anything else, which changes nothing.
std::optional<hm::ScreenMode> parseDeveloperResolution(std::string_view text,
                                                       const std::vector<hm::ScreenMode>& listed);

// The developer field for a resolution: `submit(text)` takes one as parseDeveloperResolution reads it,
// applies and stores it, and keeps ResolutionHandle from fitting over it.
class DeveloperResolution : public hm::Behaviour {
    HM_TYPE(DeveloperResolution)
    static void reflect(hm::TypeBuilder<DeveloperResolution>& t);

    bool submit(std::string text);
};

// A pixel-perfect camera's reference resolution: `reference` when the screen is at least that big both
// ways, else the screen's own size.
class SetResolutionWell : public hm::Behaviour {
    HM_TYPE(SetResolutionWell)
    static void reflect(hm::TypeBuilder<SetResolutionWell>& t);

    glm::vec2 reference{1280.0f, 720.0f};
    hm::Handle<hm::render::Camera> pixelCamera;
    void start() override;
    static glm::vec2 referenceFor(glm::vec2 wanted, glm::ivec2 screen);
};

}  // namespace game
