/*
 * Plays stories in the real dialogue templates and looks at the widgets that come out: where they
 * stand, which font or sprite they use, and how choices react to keys. The fixture builds a world
 * with input, scenes, a null renderer and the user interface, then puts the big dialogue box in
 * it. A test starts a script, steps frames until the text is complete, and reads the children of
 * the talk box pool. Time comes from a manual clock, so a run does not depend on the speed of the
 * machine.
 */
#include <gtest/gtest.h>
#include <unistd.h>

#include <filesystem>

#include "engine/anim/animation_system.h"
#include "engine/assets/assets.h"
#include "engine/core/clock.h"
#include "engine/core/world.h"
#include "engine/input/buttons.h"
#include "engine/input/input.h"
#include "engine/render/render_system.h"
#include "engine/render/text/font.h"
#include "engine/scene/scene_manager.h"
#include "engine/ui/canvas.h"
#include "engine/ui/graphics.h"
#include "engine/ui/ui_system.h"
#include "game/foundation/base/GameTimer.h"
#include "game/level/game_system.h"
#include "game/persistence/data_center.h"
#include "game/story/avg_system.h"
#include "game/story/effect/sign_helper.h"
#include "game/story/many_avg_manager.h"

namespace game {
namespace {

// The big dialogue template in a 1280x720 world drawn by the recording device, with fixed font metrics,
// playing the demo script with key presses.
class DialogueBox : public ::testing::Test {
  protected:
    // The font and the global data tables belong to the process and not to this world, so values
    // from an earlier test would leak in without these first lines. The manager is given the
    // runner of the template as its big dialogue.
    void SetUp() override {
        hm::render::setDefaultFont(hm::render::makeFixedMetricsFont());
        DataCenter::GlobalDataBoolTable.clear();
        DataCenter::GlobalDataFloatTable.clear();
        world.createScene("dialogue");
        world.createObject("GameTimer").addComponent<GameTimer>();
        hm::GameObject* box = scenes.instantiateTemplate("templates/dialogue/big-dialogue.json");
        ASSERT_NE(box, nullptr);
        avg = box->getComponent<AVGSystem>();
        ASSERT_NE(avg, nullptr);
        world.createObject("ManyAvgManager").addComponent<ManyAvgManager>()->big = hm::Handle<AVGSystem>(avg);
    }
    void TearDown() override { hm::render::setDefaultFont(nullptr); }

    // A failed ASSERT here leaves this helper and not the calling test, which goes on without a
    // story.
    void start(const std::string& script) {
        auto text = hm::Assets::main().readText("story/" + script + ".txt");
        ASSERT_TRUE(text);
        avg->StartStoryWithPlayers(std::make_shared<StoryTextResource>(StoryTextResource{script, *text}));
    }
    // The clock has to move before the tick, or the systems would run a frame in which no time has
    // passed.
    void frame() {
        clock.advance(1.0 / 60);
        world.tick();
    }
    // Takes two frames, one with the key down and one with it up, so that the next press of the
    // same key counts as a new one. The name must be a known button, as the lookup is dereferenced
    // unchecked.
    void press(const char* key) {
        input.press(*hm::input::buttonIndex(key));
        frame();
        input.release(*hm::input::buttonIndex(key));
        frame();
    }
    void untilTextComplete() { untilTextCompleteOn(*avg); }
    // Waits for the text to be complete and for FullOK as well. The cap of 2000 frames, about 33
    // seconds of story time, lets a stuck story fail in the checks that follow instead of hanging
    // the run.
    void untilTextCompleteOn(AVGSystem& runner) {
        for (int i = 0; i < 2000 && !(runner.textOver() && runner.FullOK); ++i) frame();
    }

    struct Shown {
        std::string word;
        hm::GameObject* widget;
    };
    // The visible text widgets in order, newline boxes left out.
    std::vector<Shown> shownWidgets() { return shownWidgetsOf(*avg); }
    // Every active child of the pool must have a UIText, since it is used without a null check.
    // Image boxes drop out because they show no text. The widgets are borrowed pointers into the
    // world.
    std::vector<Shown> shownWidgetsOf(AVGSystem& runner) {
        std::vector<Shown> out;
        hm::GameObject& pool = *runner.talkBoxPool.get();
        for (hm::GameObject* child : pool.children()) {
            if (!child->activeSelf()) continue;
            auto* text = child->getComponent<hm::ui::UIText>();
            if (text->enabled() && !text->text.empty()) out.push_back({text->text, child});
        }
        return out;
    }

    hm::ManualClock clock;
    // Members are built in this order: the world takes the clock's address, and the systems below
    // are added to the world.
    hm::World world{&clock};
    hm::input::Input& input = world.addSystem<hm::input::Input>();
    hm::SceneManager& scenes = world.addSystem<hm::SceneManager>(world, hm::Assets::main());
    hm::render::RenderSystem& render = hm::render::installNull(world, {1280, 720});
    hm::ui::UISystem& ui = hm::ui::install(world);
    AVGSystem* avg = nullptr;
};

TEST_F(DialogueBox, DemoLineIsWrappedInsideTheBoxWithWholeLatinWords) {
    start("demo-dialogue");
    untilTextComplete();
    EXPECT_EQ(avg->leftFaceSprite, "sprites/faces/lin-an.sheet.json#face-calm");
    auto* face = avg->leftFace.get()->getComponent<hm::ui::UIImage>();
    EXPECT_TRUE(face->enabled());
    EXPECT_EQ(face->sprite->name, "face-calm");

    // Rectangles hold x, y, width and height, so z and w are compared with the size meant for a
    // line with a face.
    const glm::vec4 pool = hm::ui::rectOf(*avg->talkBoxPool.get());
    EXPECT_EQ(glm::vec2(pool.z, pool.w), glm::vec2(avg->NormalTalkSize.z, avg->NormalTalkSize.w));
    auto shown = shownWidgets();
    // A short text would fit on one row and prove nothing about wrapping.
    ASSERT_GT(shown.size(), 100u);
    // Starts above any real row, so the first widget always opens a row.
    float top = 1e9f;
    int rowStarts = 0;
    for (size_t i = 0; i < shown.size(); ++i) {
        glm::vec4 r = hm::ui::rectOf(*shown[i].widget);
        EXPECT_GE(r.x, pool.x - 0.01f) << shown[i].word;
        EXPECT_LE(r.x + r.z, pool.x + pool.z + 0.01f) << shown[i].word;
        // The y axis points up, so r.y + r.w is the top edge and a lower top means a new row. The
        // small margin keeps rounding from counting as one.
        bool newRow = r.y + r.w < top - 0.01f;
        if (newRow) {
            top = r.y + r.w;
            ++rowStarts;
            EXPECT_NE(shown[i].word, " ") << "a row starts with a space at " << i;
            if (i > 0) {
                char32_t before = signHelper::firstCodePoint(shown[i - 1].word);
                char32_t now = signHelper::firstCodePoint(shown[i].word);
                // A row may break between two Chinese characters or beside a space, but not
                // between two letters of one Latin word.
                EXPECT_FALSE(signHelper::isWordPart(before) && signHelper::isWordPart(now))
                    << "a word is split before " << shown[i].word << " at " << i;
            }
        }
    }
    EXPECT_GE(rowStarts, 2);
}

TEST_F(DialogueBox, KeyboardReadsOnChoosesAndBranches) {
    // Added in this test alone, because it checks the states of the hint and shine animators.
    world.addSystem<hm::anim::AnimationSystem>();
    hm::GameObject* pad = nullptr;
    {
        hm::World::Construction construction(world);
        auto* system = world.createObject("game-system").addComponent<GameSystem>();
        pad = &world.createObject("choose-pad");
        // The pad starts closed, so finding it active later shows that the choice opened it.
        pad->setActive(false);
        system->choosePad = pad->handle();
    }
    start("demo-dialogue");
    // Confirm through the talk lines up to the choice.
    for (int line = 0; line < 12 && !avg->chooseState; ++line) {
        // Each round completes one line and confirms it. The bound of 12 lines stops the loop if
        // the script never reaches its choice, and the ASSERT below then reports it.
        untilTextComplete();
        press("e");
    }
    ASSERT_TRUE(avg->chooseState);
    EXPECT_TRUE(avg->chooseParent.get()->activeInHierarchy());
    EXPECT_TRUE(pad->activeSelf()) << "the game system's choice pad opens with the choice";
    hm::anim::Animator* hint = avg->chooseUI.get();
    hm::anim::Animator* shine = avg->chooseButtonPanelAnimator.get();
    ASSERT_NE(hint, nullptr);
    ASSERT_NE(shine, nullptr);
    EXPECT_TRUE(hint->isState("LR-shine"));
    EXPECT_TRUE(shine->enabled());
    EXPECT_TRUE(shine->isState("chooseButtonShine"));
    auto* right = avg->showChoosez[1].get()->getComponentInChildren<hm::ui::UIText>(true);
    EXPECT_EQ(right->text, "繼續走");
    press("return");  // nothing selected yet: stays open
    EXPECT_TRUE(avg->chooseState);
    press("d");
    // The stored selection counts from one: the right box is index 1 in showChoosez and is stored
    // as 2.
    EXPECT_EQ(DataCenter::GlobalDataFloatTable.at("系統-選擇"), 2.0f);
    EXPECT_TRUE(hint->isState("SPACE"));
    EXPECT_FALSE(shine->enabled()) << "a pick stops the boxes' shine";
    untilTextComplete();
    // With an option picked, confirm now closes the choice, where the same step did nothing
    // before.
    press("space");
    EXPECT_FALSE(avg->chooseState);
    EXPECT_FALSE(avg->chooseParent.get()->activeSelf());
    EXPECT_FALSE(pad->activeSelf());
    untilTextComplete();
    // This line belongs to the picked option, so the story did branch and not just read on.
    EXPECT_EQ(avg->textShower().debug_showText(), "林安：燈還亮著，再走一段。");
}

TEST_F(DialogueBox, AFontBoxDrawsAndMeasuresItsWordsInThatFont) {
    // A content root with the game's packaged CJK font under a resource path.
    std::filesystem::path root =
        std::filesystem::temp_directory_path() / ("hm-fonts-" + std::to_string(::getpid()));
    std::filesystem::create_directories(root / "fonts");
    std::string file = "/usr/share/fonts/opentype/noto/NotoSansCJK-Regular.ttc";
    if (!std::filesystem::exists(file))
        GTEST_SKIP() << "fonts-noto-cjk is installed by scripts/install-deps.sh";
    // The link gives the system font a path below the content root, which is where the markup
    // looks for it.
    std::filesystem::create_symlink(file, root / "fonts" / "cjk.ttc");
    hm::Assets::setMainRoot(root);
    // The same letter four times, so that a difference in width can come from the font alone.
    avg->StartStoryWithPlayers(std::make_shared<StoryTextResource>(
        StoryTextResource{"t", "m［font-fonts/cjk.ttc］m［reset-font］m［font-fonts/none.ttf］m"}));
    untilTextComplete();
    // The root is put back before the first check, as a failed ASSERT would leave the test and
    // keep the temporary root for the tests after it.
    hm::Assets::setMainRoot(hm::Assets::defaultRoot());
    std::filesystem::remove_all(root);

    auto shown = shownWidgets();
    ASSERT_EQ(shown.size(), 4u);
    // A null font on the widget means that it draws in the default font.
    auto fontOf = [&](size_t i) { return shown[i].widget->getComponent<hm::ui::UIText>()->font; };
    EXPECT_EQ(fontOf(0), nullptr);
    ASSERT_NE(fontOf(1), nullptr);
    EXPECT_NE(fontOf(1)->name().find("Noto"), std::string::npos);
    EXPECT_EQ(fontOf(2), nullptr) << "reset-font goes back to the game's font";
    EXPECT_EQ(fontOf(3), nullptr) << "a path without a font draws in the game's font";
    // The width the layout gave the box is the font's own advance, not the fixed test metrics'.
    float fixed = hm::ui::rectOf(*shown[0].widget).z;
    float noto = hm::ui::rectOf(*shown[1].widget).z;
    EXPECT_GT(noto, 0);
    EXPECT_NE(noto, fixed);
}

TEST_F(DialogueBox, ImageBoxesShowTheirSpriteInTheLine) {
    // The C++ string holds a single backslash, which parts the sheet path from the name of the
    // sprite in it.
    avg->StartStoryWithPlayers(std::make_shared<StoryTextResource>(
        StoryTextResource{"t", "按［image-sprites/ui/ui\\key-confirm］繼續"}));
    untilTextComplete();
    std::vector<hm::ui::UIImage*> images;
    for (hm::GameObject* child : avg->talkBoxPool.get()->children()) {
        auto* image = child->getComponent<hm::ui::UIImage>();
        if (child->activeSelf() && image->enabled()) images.push_back(image);
    }
    ASSERT_EQ(images.size(), 1u);
    EXPECT_EQ(images[0]->sprite->name, "key-confirm");
    // The three are 按, 繼 and 續; the picture stands between them but is not a text widget.
    EXPECT_EQ(shownWidgets().size(), 3u);
}

TEST_F(DialogueBox, EveryTemplateIsAWorkingRunnerWithItsBoxHidden) {
    for (const char* name : {"big-dialogue", "small-dialogue-down", "small-dialogue-up"}) {
        // Each box joins the big one made in SetUp, so the helpers are called with its own runner
        // and not with avg.
        hm::GameObject* box = scenes.instantiateTemplate(std::string("templates/dialogue/") + name + ".json");
        ASSERT_NE(box, nullptr) << name;
        auto* runner = box->getComponent<AVGSystem>();
        ASSERT_NE(runner, nullptr) << name;
        frame();
        EXPECT_FALSE(runner->AVGShower.get()->activeSelf()) << name;
        EXPECT_EQ(runner->showChoosez.size(), 2u) << name;
        // The layout must work on the same object that holds the word widgets, or the words would
        // be placed in one and measured in another.
        EXPECT_EQ(runner->textShower().flowLayoutGroup.get(), runner->talkBoxPool.get()) << name;
        runner->StartStoryWithPlayers(
            std::make_shared<StoryTextResource>(StoryTextResource{"t", "小灰在等。"}));
        untilTextCompleteOn(*runner);
        EXPECT_TRUE(runner->AVGShower.get()->activeInHierarchy()) << name;
        // 小灰在等。 makes five widgets, one for each character with the full stop counted.
        EXPECT_EQ(shownWidgetsOf(*runner).size(), 5u) << name;
    }
}

}  // namespace
}  // namespace game
