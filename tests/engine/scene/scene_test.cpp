/*
 * Exercises scene loading from JSON fixtures through to live objects in a world. SceneManager
 * picks a scene by name or index from the build list, or by file path, builds its objects and
 * wires their references, at once or in the background. Recorder components stand in for game
 * behaviours: they hold loaded fields and note their lifecycle calls in a shared list, which the
 * tests read back. Background loads need world steps to be activated, so those tests alternate
 * short sleeps with steps. The last tests cover the asset paths and cache underneath.
 */
#include <gtest/gtest.h>

#include "engine/assets/assets.h"
#include "engine/scene/scene_file.h"
#include "engine/scene/scene_manager.h"
#include "tests/support/recorder.h"

namespace hm::test {
namespace {

class Scenes : public ::testing::Test {
  protected:
    void SetUp() override {
        // The call list lives outside the fixture, so entries from an earlier test would otherwise
        // still be there when a test looks at the front of it.
        calls().clear();
        scenes = &w.world.addSystem<SceneManager>(w.world, assets);
        // Names and indexes are looked up in this list, so it has to be loaded first; if that
        // fails, the test body is skipped.
        ASSERT_TRUE(scenes->loadBuildList("scenes/build.json"));
    }
    Recorder* recorder(const std::string& objectName) {
        // The true takes in inactive objects too; without it the switched-off Wardrobe would not
        // be found.
        for (Recorder* r : w.world.findObjectsOfType<Recorder>(true)) {
            if (r->gameObject().name() == objectName) return r;
        }
        return nullptr;
    }
    // Declared before the world, so it is destroyed after the scene manager that was given it.
    Assets assets{HM_FIXTURES};
    ManualWorld w;
    SceneManager* scenes = nullptr;
};

TEST_F(Scenes, LoadsObjectsFieldsReferencesAndTemplates) {
    Scene* scene = scenes->load("corridor");
    ASSERT_NE(scene, nullptr);
    EXPECT_EQ(scene->name(), "corridor");
    EXPECT_EQ(scene->buildIndex(), 0);
    ASSERT_EQ(scene->roots().size(), 3u);

    Recorder* lamp = recorder("Lamp");
    ASSERT_NE(lamp, nullptr);
    EXPECT_EQ(lamp->label, "lamp");
    EXPECT_FLOAT_EQ(lamp->number, 2.5f);
    EXPECT_EQ(lamp->numbers, (std::vector<int>{1, 2, 3}));
    EXPECT_EQ(lamp->gameObject().tag(), "Light");
    EXPECT_EQ(lamp->gameObject().layer(), 28);
    EXPECT_EQ(lamp->other.get(), lamp->gameObject().findChild("Flame"));
    EXPECT_EQ(lamp->partner.get(), recorder("Wardrobe")) << "a reference to an object finds its component";
    EXPECT_EQ(lamp->gameObject().findChild("Flame")->transform().position(), glm::vec3(2, 1.5f, 0));

    EXPECT_FALSE(recorder("Wardrobe")->gameObject().activeSelf());
    EXPECT_TRUE(callsOf("wardrobe").empty()) << "an inactive object gets no calls";

    Recorder* door = recorder("Door-East");
    ASSERT_NE(door, nullptr) << "the instance takes its name from the scene";
    EXPECT_EQ(door->label, "east door") << "overrides win over the template's values";
    EXPECT_EQ(door->other.get(), &lamp->gameObject()) << "override references use the scene's ids";
    EXPECT_EQ(door->gameObject().transform().position(), glm::vec3(10, 0, 0));

    // Every field is set before the first awake.
    EXPECT_EQ(calls().front(), "lamp.awake");
}

TEST_F(Scenes, SingleLoadReplacesScenesAndKeepsPersistentObjects) {
    scenes->load("corridor");
    recorder("Lamp")->gameObject().dontDestroyOnLoad();
    Scene* next = scenes->load("nurses-station");
    ASSERT_NE(next, nullptr);
    // A frame passes before the checks, so they do not claim that the old scene is gone the moment
    // load returns.
    w.step();
    // The surviving Lamp adds no entry of its own to the loaded scenes.
    EXPECT_EQ(w.world.loadedScenes(), (std::vector<Scene*>{next}));
    EXPECT_EQ(w.world.activeScene(), next);
    EXPECT_NE(recorder("Lamp"), nullptr);
    EXPECT_EQ(recorder("Door-East"), nullptr);
    EXPECT_NE(recorder("Desk"), nullptr);

    // Index 0 is the corridor again, which brings a second Lamp beside the persistent one; from
    // here recorder("Lamp") gives whichever is listed first.
    Scene* added = scenes->load(0, LoadMode::Additive);
    ASSERT_NE(added, nullptr);
    EXPECT_EQ(w.world.loadedScenes().size(), 2u);
    EXPECT_EQ(w.world.activeScene(), next) << "an additive load leaves the active scene";
}

TEST_F(Scenes, UnknownNamesAndBrokenFilesAreFailureValues) {
    LogCapture log;
    EXPECT_EQ(scenes->load("attic"), nullptr);
    EXPECT_TRUE(log.contains("Scene 'attic' is not in the build list"));
    EXPECT_EQ(scenes->load(17), nullptr);
    EXPECT_EQ(scenes->loadAsync("attic"), nullptr);
    EXPECT_EQ(scenes->loadFile("scenes/malformed.json"), nullptr);
    EXPECT_TRUE(log.contains("scenes/malformed.json: not valid JSON"));
    // A number past the range of a double is refused as the file's fault, not thrown out of the load.
    EXPECT_EQ(parseSceneFile("scenes/far.json", R"({"objects": [{"position": [1e400, 0, 0]}]})"), nullptr);
    // A double ends near 1.8e308, so 1e400 does not fit and is reported with the same words as
    // broken syntax.
    EXPECT_TRUE(log.contains("scenes/far.json: not valid JSON"));
    // A frame must still run normally after the refused loads.
    w.step();
}

TEST_F(Scenes, BadPartsAreLoggedWithFileAndPlaceAndTheRestLoads) {
    LogCapture log;
    Scene* scene = scenes->load("broken");
    ASSERT_NE(scene, nullptr);
    // Places count from zero, so objects[2] is the third entry in the file.
    for (const char* expected : {
             "scenes/broken.json: objects[1].components[0]: unknown component type 'NoSuchBehaviour'",
             "scenes/broken.json: objects[2].components[0].fields.number: expected a number",
             "scenes/broken.json: objects[2].components[0].fields.missing: 'Recorder' has no field 'missing'",
             "scenes/broken.json: objects[3].components[0].fields.other: no object or component with id 99",
             "scenes/broken.json: objects[4]: cannot load template 'scenes/templates/nothing-here.json'",
             "Refused resource path \"../../etc/passwd\"",
             "scenes/broken.json: objects[6]: expected an object",
             "scenes/broken.json: objects[7].position: expected an array of numbers",
         }) {
        EXPECT_TRUE(log.contains(expected)) << expected;
    }
    EXPECT_EQ(recorder("Good")->label, "good");
    EXPECT_EQ(recorder("WrongField")->label, "wrong") << "the good fields of a component still load";
    EXPECT_EQ(recorder("Last")->label, "last");
    w.step();
    EXPECT_EQ(callsOf("last").back(), "last.lateUpdate");
}

TEST_F(Scenes, TemplateCyclesStop) {
    LogCapture log;
    // The load still succeeds: nesting is cut at the limit instead of failing the scene.
    EXPECT_NE(scenes->loadFile("scenes/self-nesting.json"), nullptr);
    EXPECT_TRUE(log.contains("templates nest deeper than 16"));
}

TEST_F(Scenes, InstantiateTemplateUnderAParent) {
    GameObject& room = w.world.createObject("room");
    GameObject* door = scenes->instantiateTemplate("scenes/templates/door.json", &room);
    ASSERT_NE(door, nullptr);
    EXPECT_EQ(door->parent(), &room);
    auto* r = door->getComponent<Recorder>();
    // The handle is looked up under this very door, so the template's reference must have been
    // resolved inside the new copy.
    EXPECT_EQ(r->other.get(), door->findChild("Handle"));
    GameObject* second = scenes->instantiateTemplate("scenes/templates/door.json", &room);
    EXPECT_NE(second, door);
    EXPECT_EQ(room.children().size(), 2u);
    EXPECT_EQ(scenes->instantiateTemplate("scenes/nope.json"), nullptr);
}

TEST_F(Scenes, BackgroundLoadHoldsAtNinetyPercentUntilActivationIsAllowed) {
    auto load = scenes->loadAsync("nurses-station");
    ASSERT_NE(load, nullptr);
    // Set before the first step, because activation happens at a frame boundary and a step could
    // otherwise finish the load.
    load->setAllowActivation(false);
    Scene* completedWith = nullptr;
    load->completed = [&](Scene* s) { completedWith = s; };
    // Gives up after 200 rounds of at least 5 ms, about a second, so a stuck load fails the check
    // below instead of hanging the run.
    for (int i = 0; i < 200 && load->progress() < 0.9f; ++i) {
        std::this_thread::sleep_for(std::chrono::milliseconds(5));
        w.step();
    }
    EXPECT_FLOAT_EQ(load->progress(), 0.9f);
    // Further frames show that the hold lasts and is not just a delay of one step.
    w.step(3);
    EXPECT_FALSE(load->isDone());
    EXPECT_EQ(recorder("Desk"), nullptr) << "nothing of the scene exists while it is held";

    load->setAllowActivation(true);
    EXPECT_EQ(recorder("Desk"), nullptr) << "activation waits for the frame boundary";
    w.step();
    EXPECT_TRUE(load->isDone());
    EXPECT_FLOAT_EQ(load->progress(), 1.0f);
    ASSERT_NE(load->scene(), nullptr);
    EXPECT_EQ(completedWith, load->scene());
    EXPECT_NE(recorder("Desk"), nullptr);
}

// Every load, at once or in the background, tells its listeners once its objects are awake; a listener
// that removes itself, or another one, during a load is not called again.
TEST_F(Scenes, ListenersHearEveryLoadAfterItsObjectsAreAwake) {
    std::vector<std::string> heard;
    bool deskAwake = false;
    // Declared ahead of the lambda and captured by reference, since the id is known only once the
    // listener has been added.
    uint64_t second = 0;
    scenes->addSceneLoadedListener([&](Scene& scene) {
        heard.push_back(scene.name());
        Recorder* desk = recorder("Desk");
        // Overwritten on each call, so the value checked at the end comes from the last load. The
        // null test covers scenes without a Desk.
        deskAwake = desk && desk->awakened();
    });
    second = scenes->addSceneLoadedListener([&](Scene& scene) {
        heard.push_back("second:" + scene.name());
        // Removes itself while the manager is still notifying, so it hears "corridor" and must
        // stay silent for "nurses-station".
        scenes->removeSceneLoadedListener(second);
    });
    ASSERT_NE(scenes->load("corridor"), nullptr);
    EXPECT_EQ(heard, (std::vector<std::string>{"corridor", "second:corridor"}));

    auto load = scenes->loadAsync("nurses-station");
    ASSERT_NE(load, nullptr);
    for (int i = 0; i < 400 && !load->isDone(); ++i) {
        std::this_thread::sleep_for(std::chrono::milliseconds(5));
        w.step();
    }
    ASSERT_TRUE(load->isDone());
    EXPECT_EQ(heard, (std::vector<std::string>{"corridor", "second:corridor", "nurses-station"}));
    EXPECT_TRUE(deskAwake) << "the new scene's objects are awake when the listener hears of it";
}

// Run under LeakSanitizer: a load whose activation never comes must still be freed with its manager.
TEST_F(Scenes, AForgottenBackgroundLoadIsFreed) {
    // Watches the load without owning it, so it cannot be what keeps the load alive.
    std::weak_ptr<SceneLoad> watched;
    {
        auto load = scenes->loadAsync("nurses-station");
        ASSERT_NE(load, nullptr);
        load->setAllowActivation(false);
        watched = load;
        for (int i = 0; i < 200 && load->progress() < 0.9f; ++i) {
            std::this_thread::sleep_for(std::chrono::milliseconds(5));
        }
    }
    // The test's own handle went with the block above. The freeing comes later, when the fixture
    // is torn down, so no assertion in this body sees it.
    EXPECT_FALSE(watched.expired()) << "the manager keeps a held load";
    w.step();
    EXPECT_EQ(recorder("Desk"), nullptr);
}

// Any scene file can nest children this deep, a downloaded content package's too.
TEST_F(Scenes, ChildrenNestedTwentyThousandDeepAreCutAtTheLimitWithALogLine) {
    constexpr int kNested = 20000;
    // Each level opens an object and a children array, closed again by one "]}" each. With
    // "bottom" innermost that makes 20001 objects in a single chain.
    std::string text = "{\"objects\": [";
    for (int i = 0; i < kNested; ++i)
        text += "{\"name\": \"level-" + std::to_string(i) + "\", \"children\": [";
    text += "{\"name\": \"bottom\", \"components\": [{\"type\": \"Recorder\"}]}";
    for (int i = 0; i < kNested; ++i) text += "]}";
    text += "]}";

    auto file = parseSceneFile("scenes/deep.json", text);
    ASSERT_NE(file, nullptr);
    // Starts after parsing, so the line counted below comes from building the objects.
    LogCapture log;
    // buildSceneObjects is given the world but no scene, so "deep" is made the active one
    // beforehand.
    w.world.setActiveScene(w.world.createScene("deep"));
    auto roots = buildSceneObjects(w.world, assets, *file);
    ASSERT_EQ(roots.size(), 1u);
    // The root counts as level 1, so with a limit of 1000 the deepest object built is "level-999".
    int depth = 1;
    for (GameObject* o = roots[0]; !o->children().empty(); o = o->children().front()) ++depth;
    EXPECT_EQ(depth, kMaxObjectDepth);
    // The cut is logged once for the whole branch, not once for each of the 19001 objects dropped.
    EXPECT_EQ(log.lines().size(), 1u);
    EXPECT_TRUE(log.contains("scenes/deep.json: objects[0].children[0]"));
    EXPECT_TRUE(log.contains("objects nest deeper than 1000 levels"));
    EXPECT_EQ(recorder("bottom"), nullptr);

    // The part that was built plays and goes away like any scene.
    w.step(3);
    scenes->load("corridor");
    w.step(2);
    EXPECT_EQ(w.world.findScene("deep"), nullptr);
}

TEST(AssetPaths, ConfinementAndNormalisation) {
    struct Case {
        const char* path;
        const char* normal;  // null: refused
    };
    // "a/../../x" is refused because the first ".." uses up "a" and the second leaves the root;
    // "./" is refused because nothing remains of it.
    for (const Case& c : {Case{"a//b/./c.json", "a/b/c.json"}, Case{"a\\b", "a/b"}, Case{"../x", nullptr},
                          Case{"a/../../x", nullptr}, Case{"/etc/passwd", nullptr}, Case{"C:/x", nullptr},
                          Case{"", nullptr}, Case{"./", nullptr}}) {
        auto normal = normalizeAssetPath(c.path);
        if (c.normal) {
            ASSERT_TRUE(normal.has_value()) << c.path;
            EXPECT_EQ(*normal, c.normal);
        } else {
            EXPECT_FALSE(normal.has_value()) << c.path;
        }
    }
    // The explicit length keeps the NUL inside the path; as a plain C string it would end at "a",
    // a valid name.
    EXPECT_FALSE(normalizeAssetPath(std::string_view("a\0b", 3)).has_value());
}

TEST(AssetPaths, TypedLoadsAreCachedAndMissesAreLogged) {
    Assets assets(HM_FIXTURES);
    auto first = assets.load<TextAsset>("scenes/build.json");
    // Needed before the comparison below, which two null results would also pass.
    ASSERT_NE(first, nullptr);
    // The doubled slash normalises to the same path, so the cache hands back the same object.
    EXPECT_EQ(assets.load<TextAsset>("scenes//build.json"), first);
    LogCapture log;
    EXPECT_EQ(assets.load<TextAsset>("scenes/none.txt"), nullptr);
    EXPECT_TRUE(log.contains("Missing resource: scenes/none.txt"));
}

}  // namespace
}  // namespace hm::test
