/*
 * Copies the project's canvas settings from one asset onto interface canvases. The importer loads
 * that asset, and the scaler reads it through the shared getter in each update, so a changed or
 * reloaded box reaches the canvas on the next frame. A missing asset gives a null pointer, which
 * the scaler answers with a default-built box.
 */
#include "game/menus/settings/canvas_defaults.h"

#include "engine/core/game_object.h"
#include "engine/core/log.h"
#include "engine/render/screen.h"
#include "engine/scene/scene_manager.h"

namespace game {

HM_REGISTER(DataImporter, "DataImporter")
HM_REGISTER(OneCanvasScaler, "OneCanvasScaler")

void DataImporter::reflect(hm::TypeBuilder<DataImporter>&) {}

std::shared_ptr<const GlobalDataBox> DataImporter::GetGlobalDataBox() {
    hm::SceneManager* scenes = hm::SceneManager::main();
    hm::Assets& assets = scenes ? scenes->assets() : hm::Assets::main();
    if (!assets.exists(GlobalDataBox::kPath)) return nullptr;
    return assets.load<GlobalDataBox>(GlobalDataBox::kPath);
}

// Only a weak pointer is kept here, so the box lives as long as something else holds it. A failed
// load leaves nothing to lock, so the next call looks again.
std::shared_ptr<const GlobalDataBox> DataImporter::The() {
    static std::weak_ptr<const GlobalDataBox> kept;
    if (auto box = kept.lock()) return box;
    auto box = GetGlobalDataBox();
    kept = box;
    return box;
}

void DataImporter::onEnable() {
    so = GetGlobalDataBox();
    hm::log::info(name() + (so ? " 載入GlobalDataBox成功" : " 載入GlobalDataBox失敗"));
}

void OneCanvasScaler::reflect(hm::TypeBuilder<OneCanvasScaler>& t) {
    t.field("scaler", &OneCanvasScaler::scaler);
}

void OneCanvasScaler::start() {
    if (!scaler) scaler = hm::Handle<hm::ui::Canvas>(gameObject().getComponent<hm::ui::Canvas>());
}

// On a 1920 x 1080 screen with an 800 x 600 reference the ratios are 2.4 and 1.8, so height is the
// smaller: mode 1 returns 1 and any other nonzero mode returns 0.
float OneCanvasScaler::matchFor(const GlobalDataBox& box, glm::ivec2 screen) {
    if (box.screenMatchMode == 0) return box.match;
    float widthRatio = static_cast<float>(screen.x) / box.referenceResolution.x;
    float heightRatio = static_cast<float>(screen.y) / box.referenceResolution.y;
    bool widthSmaller = widthRatio <= heightRatio;
    return box.screenMatchMode == 1 ? (widthSmaller ? 0.0f : 1.0f) : (widthSmaller ? 1.0f : 0.0f);
}

void OneCanvasScaler::update() {
    hm::ui::Canvas* canvas = scaler.get();
    if (!canvas) return;
    static const GlobalDataBox defaults;
    auto box = DataImporter::The();
    const GlobalDataBox& used = box ? *box : defaults;
    canvas->scaleMode = hm::ui::ScaleMode::ScaleWithScreenSize;
    canvas->referenceResolution = used.referenceResolution;
    canvas->matchWidthOrHeight = matchFor(used, hm::render::screenSize());
}

}  // namespace game
