/*
 * Gives menu tests a world they can drive like a player: keys are tapped, frames stepped and
 * objects in the active scene looked up by name. SetUp makes a temporary data folder and
 * preference store, resets the game's statics, then adds the systems and sets its own screenshot
 * hooks. TearDown lets go of the store before it deletes the folder the store lives in. saveSlot
 * fills a slot beforehand so that a menu has something to show.
 */
#pragma once
#include <gtest/gtest.h>
#include <stdlib.h>

#include <filesystem>
#include <memory>
#include <string>

#include "engine/anim/animation_system.h"
#include "engine/assets/assets.h"
#include "engine/core/game_object.h"
#include "engine/input/buttons.h"
#include "engine/input/input.h"
#include "engine/platform/data_folder.h"
#include "engine/platform/pref_store.h"
#include "engine/render/image.h"
#include "engine/scene/scene_manager.h"
#include "game/level/game_flow.h"
#include "game/menus/slots/choose_block_to_start.h"
#include "game/persistence/data_center.h"
#include "game/persistence/saving/SaveSystem.h"
#include "game/persistence/saving/f.h"
#include "game/foundation/input/input_device.h"
#include "game/menus/common/ui_input.h"
#include "game/story/language/language_system.h"
#include "tests/support/recorder.h"

namespace game::test {

// A world with input, scene loading and animation over the game's own content, a fresh preference
// store in a temporary data folder, and the game-wide statics back at their start values.
class MenuWorld : public ::testing::Test {
  protected:
    explicit MenuWorld(std::filesystem::path content = HM_SOURCE_ASSETS) : assets(std::move(content)) {}

    void SetUp() override {
        std::string pattern = (std::filesystem::temp_directory_path() / "hm-menus-XXXXXX").string();
        // mkdtemp replaces the six X in place and returns the folder it made, so the pattern must
        // be a writable string and not a literal.
        folder = ::mkdtemp(pattern.data());
        hm::platform::setDataFolderOverride(folder);
        store = std::make_unique<hm::platform::PrefStore>(folder / "preferences.sqlite");
        f::useStore(store.get());
        resetStatics();
        // Scene loads complete at the next frame boundary, as in the game's headless runs.
        w.world.setDeterministic(true);
        input = &w.world.addSystem<hm::input::Input>();
        scenes = &w.world.addSystem<hm::SceneManager>(w.world, assets);
        w.world.addSystem<hm::anim::AnimationSystem>();
        ASSERT_TRUE(scenes->loadBuildList("scenes/build.json"));
        // Set after resetStatics, which empties the hooks. Instead of grabbing a screen it writes
        // nextScreenshot to the given path and reports the result through done before it returns.
        SaveSystem::hooks().captureScreen = [this](const std::filesystem::path& png, auto done) {
            done(hm::render::writePng(png.string(), nextScreenshot));
        };
        SaveSystem::hooks().screenSize = [] { return std::pair{1280, 720}; };
    }
    void TearDown() override {
        // The store is unhooked before it is destroyed, so f is not left pointing at a dead one.
        // The error_code form of remove_all reports trouble instead of throwing out of TearDown.
        f::useStore(nullptr);
        store.reset();
        resetStatics();
        std::error_code ec;
        std::filesystem::remove_all(folder, ec);
    }
    static void resetStatics() {
        f::InTimeSave = true;
        f::DebugMode = false;
        DataCenter::GlobalDataBoolTable.clear();
        DataCenter::GlobalDataFloatTable.clear();
        SaveSystem::hooks() = {};
        ChooseBlockToStart::hooks() = {};
        GameFlow::state = GameFlow::State::title;
        GameManagerState::NowSaveBlockIndex = -1;
        LanguageSystem::use(41);
        UIInput::reset();
        InputDevice::reset();
    }

    // Saves a slot as a level in `sceneName` would: its tables, chapter and (when given) a screenshot.
    void saveSlot(int slot, const std::string& sceneName, int chapter, const std::string& flag,
                  const hm::render::Image* picture = nullptr) {
        hm::Scene& level = w.world.createScene(sceneName);
        hm::Scene* previous = w.world.activeScene();
        w.world.setActiveScene(level);
        // The table is emptied first so that this flag is the only one in it when the slot is
        // saved, and again at the end so that a flag a test reads later came from loading, not
        // from here.
        DataCenter::GlobalDataBoolTable.clear();
        DataCenter::setOrAddValueForBoolTable(flag, true);
        SaveSystem save(slot);
        ASSERT_TRUE(save.Save());
        save.setChapter(chapter);
        if (picture) {
            nextScreenshot = *picture;
            save.SaveScreen();
        }
        if (previous) w.world.setActiveScene(*previous);
        DataCenter::GlobalDataBoolTable.clear();
    }

    // A key goes down for one frame and comes up on the next.
    void tap(const std::string& key) {
        int button = *hm::input::buttonIndex(key);
        input->press(button);
        w.step();
        input->release(button);
        w.step();
    }
    void step(int frames = 1) { w.step(frames); }
    std::string activeScene() const {
        return w.world.activeScene() ? w.world.activeScene()->name() : std::string();
    }

    template <class T>
    T* find(const std::string& objectName) {
        // Null means either that no such object exists in the active scene or that it lacks a T.
        hm::GameObject* object = findObject(objectName);
        return object ? object->getComponent<T>() : nullptr;
    }
    hm::GameObject* findObject(const std::string& objectName) {
        // Goes depth first, each object before its children, so of two namesakes the earlier in
        // that order is returned. Needs an active scene.
        for (hm::GameObject* root : w.world.activeScene()->roots()) {
            if (hm::GameObject* found = findIn(*root, objectName)) return found;
        }
        return nullptr;
    }

    std::filesystem::path folder;
    std::unique_ptr<hm::platform::PrefStore> store;
    // Declared before w, so it is destroyed after the world whose scene manager was built with it.
    hm::Assets assets;
    hm::test::ManualWorld w;
    hm::input::Input* input = nullptr;
    hm::SceneManager* scenes = nullptr;
    hm::render::Image nextScreenshot;

  private:
    static hm::GameObject* findIn(hm::GameObject& object, const std::string& objectName) {
        if (object.name() == objectName) return &object;
        for (hm::GameObject* child : object.children()) {
            if (hm::GameObject* found = findIn(*child, objectName)) return found;
        }
        return nullptr;
    }
};

// A solid picture, to tell screenshots apart.
inline hm::render::Image solidImage(int width, int height, glm::u8vec4 colour) {
    hm::render::Image image;
    image.width = width;
    image.height = height;
    // Four bytes a pixel in the order r, g, b, a: a 2 x 1 picture gets 8.
    for (int i = 0; i < width * height; ++i)
        image.pixels.insert(image.pixels.end(), {colour.r, colour.g, colour.b, colour.a});
    return image;
}

}  // namespace game::test
