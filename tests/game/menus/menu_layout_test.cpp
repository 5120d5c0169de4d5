/*
 * Checks the menus as assets rather than as behaviour: how their texts fit the screen, and whether
 * their words are translated. The layout test sets a language, opens a screen, then changes the
 * global screen size and measures the texts again for each shape. The word test opens no screen;
 * it walks the JSON of scenes and templates for the English keys they use and looks each one up in
 * the loaded word table. The screen size outlives a test, so the fixture puts it back afterwards.
 */
#include <gtest/gtest.h>

#include <nlohmann/json.hpp>
#include <set>

#include "engine/render/screen.h"
#include "engine/ui/canvas.h"
#include "engine/ui/graphics.h"
#include "engine/ui/scroll_view.h"
#include "game/menus/common/menu_pointer.h"
#include "game/menus/pause/set_anchored_position_by_index.h"
#include "game/story/language/csv_parser.h"
#include "game/story/language/widgets/key_prompt.h"
#include "game/story/language/widgets/language_texts.h"
#include "tests/game/menus/menu_fixture.h"

namespace game::test {
namespace {

// Every screen of the menus, laid out as a player would see it at 16:10, 16:9 and 4:3, in both
// languages: each text stays on screen and inside its own box, and is at least 12 pixels high at
// 1280 x 800.
class MenuLayout : public MenuWorld {
  protected:
    void TearDown() override {
        hm::render::setScreenSize({1280, 720});
        MenuWorld::TearDown();
    }
    // The shipped scene, or a scene holding one shipped template.
    void open(const std::string& what) {
        // The template gets an empty scene of its own, made active first, because texts() walks
        // only the active scene and would otherwise measure the texts of render-proof too. An
        // ASSERT here leaves only open(), not the test that called it.
        if (what.starts_with("templates/")) {
            ASSERT_NE(scenes->load("render-proof"), nullptr);
            hm::Scene& alone = w.world.createScene(what);
            w.world.setActiveScene(alone);
            ASSERT_NE(scenes->instantiateTemplate(what), nullptr) << what;
        } else {
            ASSERT_NE(scenes->load(what), nullptr) << what;
        }
        step(2);
    }
    // Every text under a canvas, shown or not, with the language's words filled in.
    std::vector<hm::ui::UIText*> texts() {
        std::vector<hm::ui::UIText*> out;
        for (hm::GameObject* root : w.world.activeScene()->roots()) {
            // Passing true includes inactive objects, so panels that start closed are measured as
            // well. The words are filled in here by hand rather than left to the components. A key
            // prompt is written last and wins over translated words on the same object.
            for (auto* text : root->getComponentsInChildren<hm::ui::UIText>(true)) {
                if (!text->gameObject().getComponentInParent<hm::ui::Canvas>()) continue;
                if (auto* words = text->getComponent<MultinationalText>()) words->refresh();
                if (auto* keys = text->getComponent<KeyPrompt>()) text->text = keys->line(InputDevice::Kind::Keyboard);
                out.push_back(text);
            }
        }
        return out;
    }
};

TEST_F(MenuLayout, TextsStayOnScreenInsideTheirBoxesAndReadableAtEveryShape) {
    const char* screens[] = {"logo", "menu", "MainMenu", "templates/menus/pause-menu.json",
                             "templates/menus/esc-menu.json"};
    const glm::ivec2 sizes[] = {{1280, 800}, {1280, 720}, {1024, 768}};
    for (int language : {41, 10}) {
        LanguageSystem::use(language);
        for (const char* screen : screens) {
            open(screen);
            for (glm::ivec2 size : sizes) {
                // The size must be set before texts() and screenRect run, since both the
                // rectangles and the canvas scale are read for the current shape.
                hm::render::setScreenSize(size);
                for (hm::ui::UIText* text : texts()) {
                    SCOPED_TRACE(std::string(screen) + " " + std::to_string(size.x) + "x" + std::to_string(size.y) +
                                 " language " + std::to_string(language) + ": " + text->gameObject().name() + " \"" +
                                 text->text + "\"");
                    glm::vec4 r = MenuPointer::screenRect(text->gameObject());
                    // A scrolled text and the escape button sliding out of view leave the screen on purpose.
                    bool moves = text->gameObject().getComponentInParent<hm::ui::ScrollView>() ||
                                 text->gameObject().getComponentInParent<SetAnchoredPositionByIndex>();
                    if (!moves) {
                        // The rectangle holds a corner in x and y and a width and height in z and
                        // w. One pixel of slack absorbs rounding: at 1280 wide, a text at 1000
                        // with width 281 ends at 1281 and passes, with width 282 it fails.
                        EXPECT_GE(r.x, -1.0f);
                        EXPECT_GE(r.y, -1.0f);
                        EXPECT_LE(r.x + r.z, size.x + 1.0f);
                        EXPECT_LE(r.y + r.w, size.y + 1.0f);
                    }
                    // An empty text has no lines to measure, so only its place on the screen is
                    // checked.
                    if (text->text.empty()) continue;
                    EXPECT_LE(text->preferredHeight(), hm::ui::rectOf(text->gameObject()).w + 0.5f);
                    if (size == glm::ivec2(1280, 800)) {
                        // The canvas is never null here, because texts() drops any text without
                        // one above it. The size in pixels is the font size times the canvas
                        // scale: a font of 20 at scale 0.5 gives 10 and fails.
                        const auto* canvas = text->gameObject().getComponentInParent<hm::ui::Canvas>();
                        EXPECT_GE(text->fontSize * canvas->scaleFor(size), 12.0f);
                    }
                }
            }
        }
    }
}

// Collects the English keys the shipped menus ask the interface table for.
void collectWords(const nlohmann::json& j, std::set<std::string>& out) {
    if (j.is_object()) {
        std::string type = j.contains("type") && j["type"].is_string() ? j["type"].get<std::string>() : "";
        if (type == "MultinationalText") out.insert(j["fields"]["EnglishName"].get<std::string>());
        if (type == "KeyPrompt") {
            for (const auto& entry : j["fields"]["entries"]) {
                std::string e = entry.get<std::string>();
                // Keeps what follows the first colon: "Q:Leave" gives "Leave". Without a colon,
                // find returns npos, npos + 1 wraps to 0 and the whole entry is the key.
                out.insert(e.substr(e.find(':') + 1));
            }
        }
        for (const auto& [key, value] : j.items()) collectWords(value, out);
    } else if (j.is_array()) {
        for (const auto& value : j) collectWords(value, out);
    }
}

TEST_F(MenuLayout, EveryWordTheMenusShowHasItsTraditionalChinese) {
    std::set<std::string> wanted;
    for (const char* file : {"scenes/logo.json", "scenes/menu.json", "scenes/MainMenu.json", "scenes/player-level.json",
                             "templates/menus/options.json", "templates/menus/pause-menu.json",
                             "templates/menus/esc-menu.json"}) {
        collectWords(nlohmann::json::parse(*assets.readText(file)), wanted);
    }
    // Guards against a walk that finds next to nothing, for example after a type is renamed, which
    // would let the loop below pass without checking anything.
    ASSERT_GT(wanted.size(), 30u);
    hm::World::Construction construction(w.world);
    auto& table = *w.world.createObject("Words").addComponent<CSVParser>();
    ASSERT_TRUE(table.LoadByTextAsset("menus/words.tsv"));
    table.GetAndSetDictionary();
    for (const std::string& english : wanted) {
        // EXPECT rather than ASSERT, so one run names every missing word.
        EXPECT_FALSE(table.GetDataFromDictionary(english, 1).empty()) << english;
    }
}

}  // namespace
}  // namespace game::test
