#include <filesystem>
#include <fstream>

#include "engine/assets/assets.h"
#include "engine/scene/scene_manager.h"
#include "engine/ui/layout_group.h"
#include "tests/engine/ui/ui_fixture.h"
#include "tests/support/recorder.h"

namespace hm::ui {
namespace {

// A small menu written as a scene file: three buttons in a vertical group, the middle one locked, each
// sending "Ping" to a recorder when clicked.
constexpr const char* kMenu = R"({"objects": [
  {"id": "listener", "name": "Listener", "components": [{"type": "Recorder", "fields": {"label": "menu"}}]},
  {"name": "Menu", "components": [{"type": "Canvas", "fields": {"referenceResolution": [640, 360]}}],
   "children": [
     {"name": "List", "components": [
       {"type": "UIRect", "fields": {"anchorMin": [0, 1], "anchorMax": [0, 1], "pivot": [0, 1],
                                     "anchoredPosition": [20, -20], "sizeDelta": [200, 0]}},
       {"type": "VerticalLayoutGroup", "fields": {"spacing": [0, 10], "fitHeight": true}}],
      "children": [
        {"name": "Continue", "components": [{"type": "UIRect", "fields": {"sizeDelta": [0, 40]}},
          {"type": "UIImage"}, {"type": "Button", "fields": {"onClickTarget": {"ref": "listener"}, "onClickMethod": "Ping"}}]},
        {"name": "Locked", "components": [{"type": "UIRect", "fields": {"sizeDelta": [0, 40]}},
          {"type": "UIImage"}, {"type": "Button", "fields": {"interactable": false,
            "onClickTarget": {"ref": "listener"}, "onClickMethod": "Ping"}}]},
        {"name": "Quit", "components": [{"type": "UIRect", "fields": {"sizeDelta": [0, 40]}},
          {"type": "UIImage"}, {"type": "Button", "fields": {"onClickTarget": {"ref": "listener"}, "onClickMethod": "Ping"}}]}
      ]}
   ]}
]})";

using MenuScene = test::UIWorld;

TEST_F(MenuScene, LoadedMenuLaysOutAndAnswersKeysAndPointer) {
    auto root = std::filesystem::temp_directory_path() / "hm-ui-menu-scene";
    std::filesystem::create_directories(root / "scenes");
    std::ofstream(root / "scenes" / "menu.json") << kMenu;
    Assets assets(root);
    auto& scenes = world.addSystem<SceneManager>(world, assets);
    ASSERT_TRUE(scenes.loadFile("scenes/menu.json"));
    hm::test::calls().clear();
    world.destroy(&canvas->gameObject());  // the fixture's own canvas is not part of this menu
    frame();

    auto* quit = world.find("Menu/List/Quit")->getComponent<Button>();
    // 1280x720 over a 640x360 reference: scale 2. Quit is the third row: 20 + 2 * (40 + 10) from the top.
    EXPECT_EQ(ui.screenRect(quit->gameObject()), glm::vec4(40, 720 - 2 * (20 + 100 + 40), 400, 80));

    key(SDLK_DOWN);  // focuses Continue
    key(SDLK_DOWN);  // skips the locked button
    key(SDLK_RETURN);
    frame();
    EXPECT_EQ(ui.selected(), quit);
    EXPECT_EQ(hm::test::callsWith("menu.Ping"), (std::vector<std::string>{"menu.Ping"}));

    // Clicking the locked one does nothing; clicking Continue pings again.
    ui.setPointer({100, 720 - 2 * (20 + 50 + 20)});
    ui.pointerButton(true);
    ui.pointerButton(false);
    ui.setPointer({100, 720 - 2 * (20 + 20)});
    ui.pointerButton(true);
    ui.pointerButton(false);
    EXPECT_EQ(hm::test::callsWith("menu.Ping"), (std::vector<std::string>{"menu.Ping", "menu.Ping"}));
    std::filesystem::remove_all(root);
}

}  // namespace
}  // namespace hm::ui
