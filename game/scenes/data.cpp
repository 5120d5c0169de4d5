/*
 * Finds sprites and materials by resource path, and runs three scene behaviours: one warms
 * resources at start, two turn a button press into a scene change. The lookups answer a missing or
 * malformed resource with a warning and a null pointer, so callers test the result. Scene changes
 * go through scene::Go, with names taken from an object or from the build list.
 */
#include "game/scenes/data.h"

#include "engine/core/world.h"
#include "engine/scene/scene_manager.h"
#include "game/scenes/scene.h"
#include "game/scenes/scene_change.h"

namespace game {

HM_REGISTER(GamePreload, "GamePreload")
HM_REGISTER(GoSceneBySelfName, "GoSceneBySelfName")
HM_REGISTER(SceneWatcher, "SceneWatcher")

std::shared_ptr<const hm::render::Sprite> data::GetSprite(std::string_view Path) {
    auto& assets = hm::Assets::main();
    // The part after '#' names a sprite inside a sheet, not a file: "sprites/a.sheet.json#name" is
    // checked as "sprites/a.sheet.json". Without a '#', find gives npos and substr keeps the whole
    // path.
    std::string_view file = Path.substr(0, Path.find('#'));
    if (!assets.exists(file)) {
        hm::log::warning("該資源[" + std::string(Path) + "]並不存在，傳回null。");
        return nullptr;
    }
    // Takes the full path, '#' part included, because the sprite's name is still needed to pick it
    // from the sheet.
    return hm::render::loadSprite(assets, Path);
}

std::shared_ptr<hm::render::Material> data::GetMaterial(std::string_view Path) {
    auto text = GetText(Path);
    if (!text) return nullptr;
    std::shared_ptr<hm::render::Material> material;
    std::string error;
    // With exceptions off, malformed text comes back as a discarded value, which is tested before
    // the codec reads it.
    hm::Json json = hm::Json::parse(text->text, nullptr, false);
    // A material file is read outside a scene, so an object reference in it has nothing to point
    // to and resolves to null.
    struct NoRefs : hm::RefResolver {
        hm::Object* find(const hm::Json&) const override { return nullptr; }
    } noRefs;
    if (json.is_discarded() ||
        !hm::FieldCodec<std::shared_ptr<hm::render::Material>>::read(json, material, noRefs, error)) {
        // error is still empty when parsing failed, since the codec never ran; the message then
        // says "JSON".
        hm::log::warning("該資源[" + std::string(Path) + "]不是材質: " + (error.empty() ? "JSON" : error));
        return nullptr;
    }
    return material;
}

void GamePreload::reflect(hm::TypeBuilder<GamePreload>& t) {
    t.field("resourcez", &GamePreload::resourcez);
    t.field("sceneObjectz", &GamePreload::sceneObjectz);
}

void GamePreload::preload() {
    for (const std::string& clip : resourcez) data::preLoad<hm::audio::AudioClip>(clip);
    for (const auto& handle : sceneObjectz) {
        if (hm::GameObject* object = handle.get()) {
            // Each live object ends up inactive, even one that was active before. Handles whose
            // object is gone are skipped.
            object->setActive(true);
            object->setActive(false);
        }
    }
}

void GoSceneBySelfName::reflect(hm::TypeBuilder<GoSceneBySelfName>& t) {
    t.method("go", &GoSceneBySelfName::go);
}

void GoSceneBySelfName::go() {
    if (!scene::Go(gameObject().name())) goSafeScene(gameObject().name());
}

void SceneWatcher::reflect(hm::TypeBuilder<SceneWatcher>& t) {
    t.field("content", &SceneWatcher::content);
    t.field("block", &SceneWatcher::block);
    t.method("go", &SceneWatcher::go);
}

void SceneWatcher::start() {
    hm::SceneManager* manager = hm::SceneManager::main();
    hm::GameObject* parent = content.get();
    hm::GameObject* mother = block.get();
    if (!manager || !parent || !mother) return;
    const auto& names = manager->buildList();
    for (size_t i = 0; i < names.size(); ++i) {
        // block serves as the pattern and stays unchanged, so each new copy still has a child
        // called "button" to look up and rename.
        hm::GameObject* copy = scene::AddUnder(*mother, *parent);
        copy->setName(std::to_string(i));
        copy->setActive(true);
        // The button takes the scene's name, which is what GoSceneBySelfName reads from its own
        // object.
        if (hm::GameObject* button = copy->findChild("button")) button->setName(names[i]);
        sceneNamez.push_back(names[i]);
    }
}

void SceneWatcher::go(int index) {
    hm::SceneManager* manager = hm::SceneManager::main();
    // With five scenes, 0 to 4 pass, while 5 and -1 get the warning and the current scene stays.
    if (!manager || index < 0 || static_cast<size_t>(index) >= manager->buildList().size()) {
        hm::log::warning("沒有第" + std::to_string(index) + "個場景");
        return;
    }
    scene::Go(manager->buildList()[static_cast<size_t>(index)]);
}

}  // namespace game
