/*
 * Plays a story script in a temporary world on a manual clock and records what happens as events,
 * which the JSON functions turn into lines. A run resets the bool and float tables, makes or loads
 * a scene, takes its big runner, then ticks frame by frame until the script ends or the frame
 * limit is reached. Story events come through the runner's observer and errors through a log sink;
 * both append to one list with one frame counter, so the list is in order of occurrence. The
 * tables live in DataCenter, not in the world, so tablesJsonLine has to be called before another
 * run changes them.
 */
#include "game/story/headless_story.h"

#include <charconv>
#include <filesystem>
#include <fstream>
#include <nlohmann/json.hpp>
#include <sstream>

#include "engine/anim/animator.h"
#include "engine/assets/assets.h"
#include "engine/core/clock.h"
#include "engine/core/log.h"
#include "engine/core/world.h"
#include "engine/input/input.h"
#include "engine/scene/scene_file.h"
#include "engine/scene/scene_manager.h"
#include "game/foundation/base/GameTimer.h"
#include "game/foundation/util/stochastic.h"
#include "game/level/level_character.h"
#include "game/level/scene_lookup.h"
#include "game/persistence/data_center.h"
#include "game/story/avg_system.h"
#include "game/story/many_avg_manager.h"

namespace game {

namespace {
// The float's shortest decimal form, so 0.1f prints as 0.1 and not as its exact double value.
double printable(float value) {
    char buffer[64];
    auto [end, error] = std::to_chars(buffer, buffer + sizeof buffer, value);
    // The widened value is the fallback. Widened directly, 0.1f would print as
    // 0.10000000149011612; its shortest text "0.1", read back as a double, prints as 0.1.
    double out = value;
    if (error == std::errc()) std::from_chars(buffer, end, out);
    return out;
}

HeadlessStoryEvent::Kind kindOf(StoryEvent::Kind kind) {
    switch (kind) {
        case StoryEvent::Kind::Talk:
            return HeadlessStoryEvent::Kind::Talk;
        case StoryEvent::Kind::Choice:
            return HeadlessStoryEvent::Kind::Choice;
        case StoryEvent::Kind::Log:
            return HeadlessStoryEvent::Kind::Log;
        case StoryEvent::Kind::End:
            return HeadlessStoryEvent::Kind::End;
    }
    // Reached only by a value outside the enumerators, since each case above returns.
    return HeadlessStoryEvent::Kind::Log;
}

// The scene the options name, loaded as the game loads it; false (logged) when it cannot be.
bool loadScene(hm::World& world, const std::string& scene) {
    hm::SceneManager* manager = world.system<hm::SceneManager>();
    // The caller's installSystems may have added a manager already; that one is kept.
    if (!manager) manager = &world.addSystem<hm::SceneManager>(world, hm::Assets::main());
    // A file path bypasses the build list, and its stem names the scene: "maps/street.json"
    // becomes "street".
    if (scene.ends_with(".json")) {
        std::ifstream in(scene, std::ios::binary);
        std::ostringstream text;
        text << in.rdbuf();
        // This catches a file that could not be opened. An empty file sets the fail state of the
        // text stream instead, so it goes on to the parser as an empty string.
        if (!in) {
            hm::log::error("story run: cannot read the scene file " + scene);
            return false;
        }
        auto file = hm::parseSceneFile(scene, text.str());
        if (!file) return false;
        hm::Scene& made = world.createScene(std::filesystem::path(scene).stem().string());
        // buildSceneObjects is passed the world but no scene, so the new scene is made active
        // first.
        world.setActiveScene(made);
        hm::buildSceneObjects(world, manager->assets(), *file);
        return true;
    }
    // The build list is read only while it is empty; later loads through the same manager reuse
    // it.
    if (manager->buildList().empty() && !manager->loadBuildList()) return false;
    return manager->load(scene) != nullptr;
}

// The scene's own big runner, or one made the way a bare run makes it.
AVGSystem& bigRunner(hm::World& world) {
    // There are three cases: a manager with a big runner, which is returned as it is; a manager
    // without one, which is given a new runner; and no manager, where both are made.
    ManyAvgManager* manager = ManyAvgManager::active();
    if (AVGSystem* big = manager ? manager->GetBigAvg() : nullptr) return *big;
    hm::GameObject& box = world.createObject("AVG-big");
    AVGSystem& runner = *box.addComponent<AVGSystem>();
    runner.isBigAvg = true;
    if (!manager) manager = world.createObject("ManyAvgManager").addComponent<ManyAvgManager>();
    manager->big = hm::Handle<AVGSystem>(&runner);
    return runner;
}

// Reads live objects, so it must run before the world is destroyed. A missing object keeps the
// defaults with found false, which tells it apart from an inactive one.
WatchedObject watch(const std::string& name) {
    WatchedObject out;
    out.name = name;
    hm::GameObject* object = GameManagerLookup::QIVFind(name);
    if (!object) return out;
    out.found = true;
    out.active = object->activeInHierarchy();
    glm::vec3 position = object->transform().position();
    glm::vec3 scale = object->transform().localScale();
    for (int i = 0; i < 3; ++i) {
        out.position[i] = position[i];
        out.scale[i] = scale[i];
    }
    auto* animator = object->getComponent<hm::anim::Animator>();
    // Without an animator, or with one that has no controller, the state stays unset and is
    // printed as null.
    if (animator && animator->controller()) out.state = animator->currentStateName(0);
    return out;
}
}  // namespace

HeadlessStoryResult runStoryHeadless(const HeadlessStoryOptions& options) {
    // These tables are global, so values left by earlier work are dropped before the starting
    // values from the options go in.
    DataCenter::GlobalDataBoolTable.clear();
    DataCenter::GlobalDataFloatTable.clear();
    for (const auto& [key, value] : options.bools) DataCenter::setOrAddValueForBoolTable(key, value);
    for (const auto& [key, value] : options.floats) DataCenter::setOrAddValueForFloatTable(key, value);

    HeadlessStoryResult result;
    int frame = 0;
    AVGSystem* runnerForLines = nullptr;
    // The flag is shared by all runners, so the caller's value is kept here and put back at the
    // end.
    const bool storyLogBefore = AVGSystem::avgLogEnabled;
    AVGSystem::avgLogEnabled = options.storyLog;
    bool ended = false;
    // The sink refers to locals of this function, so it must be removed before they go. It is
    // added before the world is made, so errors from loading the scene are recorded too.
    int sink = hm::log::addSink([&](hm::log::Level level, std::string_view text) {
        if (level != hm::log::Level::Error || ended) return;
        int line = runnerForLines ? runnerForLines->Index + 1 : 0;
        result.events.push_back(
            {frame, HeadlessStoryEvent::Kind::Error, line, {}, hm::log::stripColorTags(text), {}, {}});
    });

    {
        // The world keeps using this clock, so the clock is declared first and destroyed last. The
        // inner block ends the world's life while the sink is still in place.
        hm::ManualClock clock;
        hm::World world(&clock);
        world.setDeterministic(true);
        stochastic::Seed(1);  // the same run gives the same game, random numbers included
        if (options.installSystems) options.installSystems(world);
        hm::input::Input* input = world.system<hm::input::Input>();
        // Presses need an input system even when installSystems brought none.
        if (!input) input = &world.addSystem<hm::input::Input>();
        if (options.scene.empty()) {
            world.createScene("story");
        } else if (!loadScene(world, options.scene)) {
            result.sceneFailed = true;
        }
        if (!result.sceneFailed) {
            // A loaded scene may bring its own timer; one is made only when none is active.
            if (!GameTimer::active()) world.createObject("GameTimer").addComponent<GameTimer>();
            for (const std::string& name : options.objects) world.createObject(name);
            AVGSystem& runner = bigRunner(world);
            // The runner's creation may switch the story log on from the settings or the command line.
            AVGSystem::avgLogEnabled = options.storyLog;
            runnerForLines = &runner;
            runner.observer = [&](const StoryEvent& e) {
                // The frame is captured by reference, so an event gets the number current when it
                // is raised. The face is left empty here and filled for talk lines only.
                HeadlessStoryEvent event{frame, kindOf(e.kind), e.line, e.raw, e.text, e.options, {}};
                if (e.kind == StoryEvent::Kind::Talk) {
                    if (!runner.leftFaceSprite.empty()) event.face = "left:" + runner.leftFaceSprite;
                    // When both sides have a sprite, the right one is reported, because it is
                    // assigned last.
                    if (!runner.rightFaceSprite.empty()) event.face = "right:" + runner.rightFaceSprite;
                }
                result.events.push_back(std::move(event));
            };
            // The observer is already set, so story events raised by the setup are recorded, with
            // frame 0.
            if (options.setup) options.setup(world, runner);

            auto story =
                std::make_shared<StoryTextResource>(StoryTextResource{options.scriptName, options.text});
            // In a scene the run is over when this script ends, even if the scene's own starters then
            // start theirs; a bare run follows the runner (a callback may start the next script).
            const bool inScene = !options.scene.empty();
            auto onEnd = [&] {
                if (!inScene) return;
                // This stops the loop and also mutes the sink, so errors logged after the end,
                // even while the world is torn down, are left out. Dropping the observer does the
                // same for story events.
                ended = true;
                runner.observer = nullptr;
            };
            AvgPlayer* starter = nullptr;
            // The index is checked before the list is read. An entry that is not an AvgPlayer
            // gives null in the cast and counts as a missing player.
            if (options.player >= 0 && static_cast<size_t>(options.player) < PlayerLists::players.size())
                starter = dynamic_cast<AvgPlayer*>(PlayerLists::players[static_cast<size_t>(options.player)].get());
            // A null starter alone is ambiguous: index -1 also leaves it null but means all
            // players. Only a requested player that is not there fails the run.
            const bool noStarter = options.player >= 0 && !starter;
            if (noStarter) {
                result.sceneFailed = true;
            } else if (starter) {
                runner.StartStoryWithPlayer(*starter, story, runner.callObject.get(), onEnd);
            } else {
                runner.StartStoryWithPlayers(story, runner.callObject.get(), onEnd);
            }
            // With a missing player this is false from the start, so no frame is ticked.
            auto running = [&] { return !noStarter && (inScene ? !ended : runner.inProgress()); };
            size_t nextChoice = 0;
            while (running() && frame < options.maxFrames) {
                // An answer is used up only when a choice is open and the table value is 0 or
                // below. Once the answers run out, this step leaves an open choice alone.
                if (runner.chooseState && DataCenter::getOrAdd0FromFloatTable("系統-選擇") <= 0 &&
                    nextChoice < options.choices.size()) {
                    runner.choose2(options.choices[nextChoice++]);
                }
                if (options.confirm && runner.wouldAdvanceOnConfirm()) runner.simulateOK();
                if (options.beforeFrame) options.beforeFrame(world, runner, frame + 1);
                // A press goes down on its frame and up on the next.
                for (const auto& [key, at] : options.presses) {
                    auto button = hm::input::buttonIndex(key);
                    if (button && at == frame + 1) input->press(*button);
                    if (button && at == frame) input->release(*button);
                }
                // Counted before the tick, so events raised in the first tick carry frame 1; frame
                // 0 is left for setup and the start of the script.
                ++frame;
                clock.advance(options.frameDelta);
                world.tick();
            }
            // Asked again after the loop, so a script that ends exactly on the last permitted
            // frame still counts as ended, while one cut off by maxFrames does not.
            result.ended = !noStarter && !running();
            result.frames = frame;
            for (const std::string& name : options.watch) result.watched.push_back(watch(name));
            runner.observer = nullptr;
            runnerForLines = nullptr;
        }
    }
    hm::log::removeSink(sink);
    AVGSystem::avgLogEnabled = storyLogBefore;
    return result;
}

std::optional<std::unordered_set<std::string>> sceneObjectNames(
    const std::string& scene, const std::function<void(hm::World&)>& installSystems) {
    hm::ManualClock clock;
    hm::World world(&clock);
    if (installSystems) installSystems(world);
    if (!loadScene(world, scene)) return std::nullopt;
    // The names are copied, so they outlive this temporary world. Objects that share a name give
    // one entry.
    std::unordered_set<std::string> names;
    GameManagerLookup::forEachInSearchOrder([&](hm::GameObject& object) {
        names.insert(object.name());
        return true;
    });
    return names;
}

std::vector<std::string> HeadlessStoryResult::talkTexts() const {
    std::vector<std::string> out;
    for (const auto& e : events) {
        if (e.kind == HeadlessStoryEvent::Kind::Talk) out.push_back(e.text);
    }
    return out;
}

std::vector<std::string> HeadlessStoryResult::errors() const {
    std::vector<std::string> out;
    for (const auto& e : events) {
        if (e.kind == HeadlessStoryEvent::Kind::Error) out.push_back(e.text);
    }
    return out;
}

std::string toJsonLine(const HeadlessStoryEvent& e) {
    // The ordered type keeps the keys in the order they are set, so each line starts with the
    // frame.
    nlohmann::ordered_json j;
    j["frame"] = e.frame;
    switch (e.kind) {
        case HeadlessStoryEvent::Kind::Talk:
            j["line"] = e.line;
            j["kind"] = "talk";
            j["raw"] = e.raw;
            j["text"] = e.text;
            if (!e.face.empty()) j["face"] = e.face;
            break;
        case HeadlessStoryEvent::Kind::Choice:
            j["line"] = e.line;
            j["kind"] = "choice";
            j["question"] = e.raw;
            j["options"] = e.options;
            break;
        case HeadlessStoryEvent::Kind::Log:
            j["kind"] = "log";
            j["text"] = e.text;
            break;
        case HeadlessStoryEvent::Kind::Error:
            j["line"] = e.line;
            j["kind"] = "error";
            j["text"] = e.text;
            break;
        case HeadlessStoryEvent::Kind::End:
            j["kind"] = "end";
            break;
    }
    // Indent -1 keeps the object on one line, and false leaves non-ASCII text as UTF-8. Invalid
    // UTF-8 is written as the replacement character, where the default handler would throw.
    return j.dump(-1, ' ', false, nlohmann::json::error_handler_t::replace);
}

std::string toJsonLine(const WatchedObject& o) {
    nlohmann::ordered_json j;
    j["kind"] = "object";
    j["name"] = o.name;
    if (!o.found) {
        j["missing"] = true;
    } else {
        j["active"] = o.active;
        j["position"] = {printable(o.position[0]), printable(o.position[1]), printable(o.position[2])};
        j["scale"] = {printable(o.scale[0]), printable(o.scale[1]), printable(o.scale[2])};
        // The key is written for every found object, with null for no state, so a reader need not
        // test for its presence.
        j["state"] = o.state ? nlohmann::ordered_json(*o.state) : nlohmann::ordered_json(nullptr);
    }
    return j.dump(-1, ' ', false, nlohmann::json::error_handler_t::replace);
}

std::string tablesJsonLine() {
    nlohmann::ordered_json j;
    j["kind"] = "tables";
    // Set to empty objects first, so a table without entries prints as {} instead of null.
    j["bool"] = nlohmann::ordered_json::object();
    j["float"] = nlohmann::ordered_json::object();
    j["string"] = nlohmann::ordered_json::object();
    for (const auto& [key, value] : DataCenter::GlobalDataBoolTable) j["bool"][key] = value;
    for (const auto& [key, value] : DataCenter::GlobalDataFloatTable) j["float"][key] = printable(value);
    for (const auto& [key, value] : DataCenter::GlobalSystemDataStringTable) j["string"][key] = value;
    return j.dump(-1, ' ', false, nlohmann::json::error_handler_t::replace);
}

}  // namespace game
