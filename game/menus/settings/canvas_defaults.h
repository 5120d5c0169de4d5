#pragma once
#include <memory>

#include "engine/core/handle.h"
#include "engine/core/type_registry.h"
#include "engine/ui/canvas.h"
#include "game/persistence/settings/global_data_box.h"

namespace game {

// Loads the canvas defaults asset ("GlobalDataTest") and tells the log whether it was there.
class DataImporter : public hm::Behaviour {
    HM_TYPE(DataImporter)
    static void reflect(hm::TypeBuilder<DataImporter>& t);

    // The asset, loaded on first use and again once the content cache let it go; none when missing.
    static std::shared_ptr<const GlobalDataBox> The();
    static std::shared_ptr<const GlobalDataBox> GetGlobalDataBox();

    std::shared_ptr<const GlobalDataBox> so;
    void onEnable() override;
};

// Gives the canvas on its object the project's reference resolution, match and match mode every frame;
// without the asset it keeps to the built-in defaults (800 x 600, width, match).
class OneCanvasScaler : public hm::Behaviour {
    HM_TYPE(OneCanvasScaler)
    static void reflect(hm::TypeBuilder<OneCanvasScaler>& t);

    hm::Handle<hm::ui::Canvas> scaler;
    void start() override;
    void update() override;
    // The width-or-height match that gives a match mode on a screen: expand fits the whole reference on
    // screen (the smaller ratio), shrink fills the screen with it (the larger).
    static float matchFor(const GlobalDataBox& box, glm::ivec2 screen);
};

}  // namespace game
