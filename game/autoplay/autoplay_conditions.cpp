/*
 * Turns the words of a bot script's wait condition into predicates over the running game. Each
 * factory checks its arguments when the condition is built and either fills in the error and gives
 * nothing, or returns a predicate that keeps the parsed values. The predicates look up world,
 * story and data tables afresh at each call, so they hold no pointers to objects that a scene
 * change could remove. Registration at the end ties the names to these factories.
 */
#include "game/autoplay/autoplay_conditions.h"

#include <charconv>
#include <memory>

#include "engine/core/game_object.h"
#include "engine/core/world.h"
#include "engine/scene/scene_manager.h"
#include "game/autoplay/reading_pace.h"
#include "game/level/level_character.h"
#include "game/level/modal_menu.h"
#include "game/minigames/circuit_game/small_game1_connected_circuit.h"
#include "game/minigames/mini_game_play.h"
#include "game/persistence/data_center.h"
#include "game/player/simple_player.h"
#include "game/scenes/cross_scene_system.h"
#include "game/scenes/scene_change.h"

namespace game::autoplay {
namespace {

using hm::input::ScriptPredicate;
using Args = std::vector<std::string>;

// Lets a factory set its error and leave in one return statement; the empty optional is what marks
// the refusal.
std::optional<ScriptPredicate> refuse(std::string& error, std::string why) {
    error = std::move(why);
    return std::nullopt;
}

bool parseFloat(const std::string& text, float& out) {
    auto [end, ec] = std::from_chars(text.data(), text.data() + text.size(), out);
    // The whole text must be consumed, so "1.5x" fails although its start parses. from_chars
    // ignores the locale and takes neither leading spaces nor a plus sign.
    return ec == std::errc() && end == text.data() + text.size();
}

bool parseInt(const std::string& text, int& out) {
    auto [end, ec] = std::from_chars(text.data(), text.data() + text.size(), out);
    // The same whole-text rule makes "2.5" fail as an integer: parsing stops at the point.
    return ec == std::errc() && end == text.data() + text.size();
}

// A comparison "OP VALUE" of the line's last two words.
std::optional<std::function<bool(float)>> comparison(const std::string& op, const std::string& valueText) {
    float value = 0;
    // A bad number and an unknown operator both give nothing, and the callers report the two with
    // one message.
    if (!parseFloat(valueText, value)) return std::nullopt;
    if (op == ">=") return [value](float v) { return v >= value; };
    if (op == "<=") return [value](float v) { return v <= value; };
    if (op == ">") return [value](float v) { return v > value; };
    if (op == "<") return [value](float v) { return v < value; };
    // Exact float equality, which suits values that were stored as such; a moving position may
    // step past the value without ever equalling it.
    if (op == "==") return [value](float v) { return v == value; };
    return std::nullopt;
}

// A condition without arguments.
hm::input::ScriptConditionFactory plain(std::string name, ScriptPredicate predicate) {
    return [name = std::move(name), predicate = std::move(predicate)](const Args& args,
                                                                       std::string& error) -> std::optional<ScriptPredicate> {
        // Stray words are refused when the condition is built, so a mistyped line does not
        // silently wait on something else.
        if (!args.empty()) return refuse(error, name + " takes no arguments");
        return predicate;
    };
}

// A condition of one name argument (the rest of the line: names may have spaces).
hm::input::ScriptConditionFactory named(std::string name, std::function<bool(const std::string&)> test) {
    return [name = std::move(name), test = std::move(test)](const Args& args,
                                                             std::string& error) -> std::optional<ScriptPredicate> {
        if (args.empty()) return refuse(error, name + " needs a name");
        std::string value;
        // Joins the words with single spaces: "Old" and "House" give "Old House".
        for (const std::string& arg : args) value += (value.empty() ? "" : " ") + arg;
        return [test, value] { return test(value); };
    };
}

// A change counts from any of three signs: a pending load, a SceneChange object, or a curtain that
// is closing or closed. Other curtain states do not count, so the new scene is taken as reached
// while its curtain may still be opening.
bool sceneChanging() {
    hm::SceneManager* manager = hm::SceneManager::main();
    if (manager && !manager->pendingLoads().empty()) return true;
    hm::World& world = hm::World::current();
    if (world.findObjectOfType<SceneChange>()) return true;
    for (CrossSceneSystemUI* curtain : world.findObjectsOfType<CrossSceneSystemUI>()) {
        if (curtain->aState == CrossSceneSystemUI::State::turnToMiddle ||
            curtain->aState == CrossSceneSystemUI::State::middle) {
            return true;
        }
    }
    return false;
}

bool inScene(const std::string& name) {
    hm::Scene* scene = hm::World::current().activeScene();
    // The name alone is not enough: while a change is under way the old scene can still be the
    // active one.
    return scene && scene->name() == name && !sceneChanging();
}

bool miniGameRunning() {
    if (minigame::WorldHold::anyHolding()) return true;
    for (auto* circuit : hm::World::current().findObjectsOfType<SmallGame1_ConnectedCircuit>()) {
        if (circuit->playing()) return true;
    }
    return false;
}

// Player N of a level (its character of index N - 1), or the simple player of a story scene as player 1.
hm::GameObject* playerObject(int number) {
    for (const auto& handle : PlayerLists::players) {
        // PlayerIndex counts from 0 and the script from 1, so player 1 is index 0. Handles whose
        // character is gone give null and are skipped.
        if (LevelCharacter* character = handle.get(); character && character->PlayerIndex + 1 == number) {
            return &character->gameObject();
        }
    }
    // Reached only when no level character has the number, so a level's own player 1 comes before
    // the simple player.
    if (number == 1) {
        if (Player* player = Player::active()) return &player->gameObject();
    }
    return nullptr;
}

bool controllable(int number) {
    // Story, menu, mini-game and scene change block all players alike, so they are tested before
    // any single one.
    if (!storyIdle() || ModalMenu::isOpen() || miniGameRunning() || sceneChanging()) return false;
    for (const auto& handle : PlayerLists::players) {
        if (LevelCharacter* character = handle.get(); character && character->PlayerIndex + 1 == number) {
            // The first character with this number decides alone; the simple player is not asked
            // even when the character is not controllable.
            return character->Controllable && character->gameObject().activeInHierarchy();
        }
    }
    Player* player = number == 1 ? Player::active() : nullptr;
    return player && player->controllable;
}

bool objectPresent(const std::string& name) {
    hm::World& world = hm::World::current();
    hm::GameObject* object = world.find(name);
    // An inactive object, or one living in a scene other than the active one, counts as absent,
    // which makes no-object true for it.
    return object && object->activeInHierarchy() && object->scene() == world.activeScene();
}

std::optional<ScriptPredicate> floatCondition(const Args& args, std::string& error) {
    if (args.size() < 3) return refuse(error, "expected: float NAME OP VALUE");
    // The operator and value are taken from the end, because the name before them may have spaces.
    auto compare = comparison(args[args.size() - 2], args.back());
    if (!compare) return refuse(error, "expected an operator (>= <= > < ==) and a number");
    std::string key;
    // For A B >= 3 the four words give i = 0 and 1, so the key is "A B". Writing i + 2 keeps the
    // unsigned arithmetic from wrapping.
    for (size_t i = 0; i + 2 < args.size(); ++i) key += (key.empty() ? "" : " ") + args[i];
    return [key, compare = *compare] {
        const float* value = DataCenter::GlobalDataFloatTable.find(key);
        // A key that is not in the table fails every comparison, "<" included, rather than
        // counting as 0.
        return value && compare(*value);
    };
}

std::optional<ScriptPredicate> playerCondition(const Args& args, std::string& error) {
    int number = 0;
    // The size is tested first, since the later tests index into the arguments.
    if (args.size() != 4 || !parseInt(args[0], number) || number < 1 || (args[1] != "x" && args[1] != "y")) {
        return refuse(error, "expected: player N x|y OP VALUE");
    }
    auto compare = comparison(args[2], args[3]);
    if (!compare) return refuse(error, "expected an operator (>= <= > < ==) and a number");
    bool x = args[1] == "x";
    return [number, x, compare = *compare] {
        hm::GameObject* object = playerObject(number);
        // The player is looked up at each call, so the wait may start before the player exists;
        // until then it is false.
        if (!object) return false;
        glm::vec3 at = object->transform().position();
        return compare(x ? at.x : at.y);
    };
}

std::optional<ScriptPredicate> controllableCondition(const Args& args, std::string& error) {
    // The number defaults to 1, so the bare word asks about the first player.
    int number = 1;
    if (args.size() > 1 || (args.size() == 1 && (!parseInt(args[0], number) || number < 1 || number > 2))) {
        return refuse(error, "expected: controllable [1|2]");
    }
    return [number] { return controllable(number); };
}

std::optional<ScriptPredicate> choiceCondition(const Args& args, std::string& error) {
    // The bare form holds as soon as a choice is open; "read" also waits for its reading time.
    if (args.empty()) return [] { return openChoice() != nullptr; };
    if (args.size() == 1 && args[0] == "read") return [] { return choiceRead(); };
    return refuse(error, "expected: choice [read]");
}

std::optional<ScriptPredicate> framesCondition(const Args& args, std::string& error) {
    int frames = 0;
    if (args.size() != 1 || !parseInt(args[0], frames) || frames < 0) return refuse(error, "expected: frames N");
    // The counter is shared because a std::function may be copied: all copies then count on
    // together.
    auto asked = std::make_shared<int>(0);
    // Counts its own calls, so it equals frames only if asked once a frame. With N = 3 the third
    // call is true; 0 and 1 are both true at the first.
    return [asked, frames] { return ++*asked >= frames; };
}

bool switchOn(const std::string& name) {
    const bool* value = DataCenter::GlobalDataBoolTable.find(name);
    // A switch that was never set counts as off, so no-switch holds for it.
    return value && *value;
}

}  // namespace

void registerConditions(hm::input::ScriptConditions& conditions) {
    conditions.add("scene", named("scene", inScene));
    conditions.add("switch", named("switch", switchOn));
    conditions.add("no-switch", named("no-switch", [](const std::string& name) { return !switchOn(name); }));
    conditions.add("float", floatCondition);
    conditions.add("dialogue", plain("dialogue", [] { return shownLine() != nullptr; }));
    conditions.add("read", plain("read", lineRead));
    conditions.add("choice", choiceCondition);
    conditions.add("story-idle", plain("story-idle", storyIdle));
    conditions.add("controllable", controllableCondition);
    conditions.add("player", playerCondition);
    conditions.add("object", named("object", objectPresent));
    conditions.add("no-object", named("no-object", [](const std::string& name) { return !objectPresent(name); }));
    conditions.add("minigame", plain("minigame", miniGameRunning));
    conditions.add("no-minigame", plain("no-minigame", [] { return !miniGameRunning(); }));
    conditions.add("frames", framesCondition);
    // This is a plain hook beside the named conditions: it tells when a wait is held back only by
    // reading time.
    conditions.readingPause = onlyReading;
}

}  // namespace game::autoplay
