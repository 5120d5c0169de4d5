/*
 * Plays the rooms levels from start to finish with simulated keys and checks what the player would
 * see: the hint, the room, the character's state, the carried items and the lights. The fixture
 * loads a scene, waits for control, and offers helpers that walk to a place, examine, read a story
 * out or pass a door. Waiting is counted in world steps, because doors, switches and hiding places
 * ignore keys for a while after use. Lasting results are read from the global data tables, and
 * some tests fill those tables before loading to imitate a return.
 */
#include <cmath>

#include "engine/render/light.h"
#include "engine/render/null_device.h"
#include "engine/render/render_system.h"
#include "engine/ui/graphics.h"
#include "engine/ui/ui_system.h"
#include "engine/core/messages.h"
#include "game/foundation/base/GameTimer.h"
#include "game/interactables/doors/survey_object_door.h"
#include "engine/physics/collider.h"
#include "game/interactables/doors/induction_area.h"
#include "game/interactables/doors/obstruct.h"
#include "game/interactables/doors/survey_object_door2.h"
#include "game/level/item_system.h"
#include "game/interactables/hide_item.h"
#include "game/interactables/light_switch.h"
#include "game/interactables/player_lie.h"
#include "game/interactables/survey_object.h"
#include "game/level/rooms/small_scene.h"
#include "game/story/avg_system.h"
#include "game/story/many_avg_manager.h"
#include "tests/game/player/level_fixture.h"

namespace game::test {
namespace {

// The rooms level played with the characters' own keys: walking up to things, examining them, reading
// what they say.
class SurveyLevel : public LevelWorld {
  protected:
    // The base set-up comes first because the renderer and the UI are installed into its world.
    // The null device needs no window, and the UI holds the hints and item lists read below.
    void SetUp() override {
        LevelWorld::SetUp();
        hm::render::installNull(w.world, {1280, 720});
        hm::ui::install(w.world);
    }
    // The player may not exist in the first frames, so both its presence and its control are
    // awaited. A negative result from stepUntil means the limit ran out. A failed ASSERT leaves
    // only this helper, not the calling test.
    void start(const std::string& scene) {
        load(scene);
        ASSERT_GE(stepUntil([&] { return player() && player()->Controllable; }, 200), 0) << "the opening gave control";
    }
    static std::string roomOf(const PlayerControl& pc) { return pc.In() ? pc.In()->gameObject().name() : "none"; }
    // Walks (or crawls) the character to x with its own keys and lets it come to a stop.
    void walkTo(PlayerControl& pc, float x) {
        // The key is asked from the character itself, so the same helper also walks the second
        // player.
        const std::string towards(pc.aPlayerControlInput.keyName(
            pc.transform().position().x < x ? InputAction::RightMove : InputAction::LeftMove));
        hold(towards);
        // The key is let go within 0.2 of the goal and the character then slows down, so it ends
        // near x and not exactly on it.
        int frames = stepUntil([&] { return std::abs(pc.transform().position().x - x) < 0.2f; }, 900);
        release(towards);
        ASSERT_GE(frames, 0) << "reached x " << x << " from " << pc.transform().position().x;
        step(20);
    }
    void survey(PlayerControl& pc) { tap(std::string(pc.aPlayerControlInput.keyName(InputAction::Survey))); }
    // Both pointers are dereferenced directly, so a level with its story manager must be loaded.
    AVGSystem& big() { return *ManyAvgManager::active()->GetBigAvg(); }
    // Confirms the story's lines with return until it is over and control is back.
    void readStory(PlayerControl& pc) {
        ASSERT_TRUE(big().inProgress()) << "a story started";
        int frames = stepUntil(
            [&] {
                if (!big().inProgress()) return true;
                tap("return");
                step(8);
                return false;
            },
            400);
        ASSERT_GE(frames, 0) << "the story ended";
        ASSERT_GE(stepUntil([&] { return pc.Controllable; }, 60), 0) << "control came back";
        step(30);  // the pause after the examination
    }
    // Walks through the door into `to` (Survey at the door).
    void goThrough(PlayerControl& pc, const std::string& to) {
        SurveyObject_Door2* door = doorTo(pc, to);
        ASSERT_TRUE(door) << "a door to " << to << " in " << roomOf(pc);
        walkTo(pc, door->transform().position().x);
        survey(pc);
        // The room must have changed by the end of the Survey tap; the steps after it only let the
        // arrival settle.
        ASSERT_EQ(roomOf(pc), to);
        step(20);
    }
    // Only doors of the room the character is in are searched, by the name "door-to-" plus the
    // target. The character must be in a room, and the result is null if none fits.
    SurveyObject_Door2* doorTo(PlayerControl& pc, const std::string& to) {
        for (RoomDoor* door : pc.In()->doors()) {
            if (door->doorObject().name() == "door-to-" + to)
                return door->doorObject().getComponent<SurveyObject_Door2>();
        }
        return nullptr;
    }
    // An empty answer means nothing is offered, whether the box is hidden or gone, so leftover
    // text in a hidden box is not mistaken for a hint.
    std::string hint(PlayerControl& pc) {
        hm::GameObject* box = pc.EBox.get();
        return box && box->activeSelf() ? pc.EBoxText->text : "";
    }
    // A missing key counts as false, and find does not need the entry to exist.
    static bool tableSays(const std::string& key) {
        const bool* value = DataCenter::GlobalDataBoolTable.find(key);
        return value && *value;
    }
    // The lights the character carries that shine now (the lantern and its glow).
    static int shiningLights(PlayerControl& pc) {
        int shining = 0;
        for (hm::render::Light* light : pc.gameObject().getComponentsInChildren<hm::render::Light>())
            shining += light->isActiveAndEnabled() ? 1 : 0;
        return shining;
    }
    template <class T>
    T* find(const std::string& name) {
        // A missing object and a missing component both give null, so callers assert before use.
        hm::GameObject* object = GameManager::QIVFind(name);
        return object ? object->getComponent<T>() : nullptr;
    }
};

// One continuous run in which later parts build on earlier ones: the key from the drawer opens the
// office, and the oil from the store fills the station's lamp. Moving a part changes what the
// following ones find.
TEST_F(SurveyLevel, TheExamineAndHideLoopOfTheRoomsLevel) {
    hm::test::LogCapture log;
    start("rooms-level");
    PlayerControl& pc = *player();

    // The note by the nurses' station: read once, then gone for good.
    walkTo(pc, 6.0f);
    EXPECT_EQ(hint(pc), "READ");
    survey(pc);
    ASSERT_TRUE(big().inProgress());
    EXPECT_EQ(big().callObject.get(), nullptr) << "the note destroyed itself: its runner reads the caller as gone";
    readStory(pc);
    EXPECT_TRUE(tableSays("corridor-note"));
    EXPECT_FALSE(GameManager::QIVFind("corridor-note"));

    // The key in the station's drawer comes through the story's item command, and shows in the display.
    goThrough(pc, "nurses-station");
    walkTo(pc, 5.0f);
    survey(pc);
    readStory(pc);
    // The key arrives only once the story has been read to its end, so the check must follow
    // readStory.
    EXPECT_EQ(pc.HasItems, std::vector<std::string>{"office-key"});
    hm::GameObject* items = w.world.find("HUD-林安/Items");
    ASSERT_TRUE(items);
    ASSERT_EQ(items->children().size(), 1u);
    EXPECT_EQ(items->children()[0]->getComponent<hm::ui::UIText>()->text, "◆ 辦公室鑰匙");

    // The light switch: the ceiling light comes on, and off again on the second use.
    auto* lights = find<SurveyObject_LightSwitch>("station-light-switch");
    ASSERT_TRUE(lights);
    walkTo(pc, 2.6f);
    EXPECT_EQ(hint(pc), "USE");
    survey(pc);
    EXPECT_TRUE(GameManager::QIVFind("station-ceiling-light")->activeSelf());
    EXPECT_EQ(lights->Times, 1);
    // Five steps are still inside the pause after an examination, so the next press is ignored.
    // The 30 steps further down outlast it.
    step(5);
    survey(pc);
    EXPECT_EQ(lights->Times, 1) << "a press within the pause after an examination does nothing";
    step(30);
    survey(pc);
    EXPECT_FALSE(GameManager::QIVFind("station-ceiling-light")->activeSelf());
    step(30);
    survey(pc);
    // A third use turns the light on again, so the switch alternates and is not spent after one
    // round.
    EXPECT_TRUE(GameManager::QIVFind("station-ceiling-light")->activeSelf());

    // The wardrobe in the linen store: in, a press too soon does nothing, out again after a second.
    goThrough(pc, "linen-store");
    auto* wardrobe = find<SurveyObject_HideItem>("linen-wardrobe");
    ASSERT_TRUE(wardrobe);
    walkTo(pc, 4.5f);
    EXPECT_EQ(hint(pc), "HIDE");
    // Counted before hiding, so the same number can be demanded again after coming out.
    const int carriedLights = shiningLights(pc);
    EXPECT_GE(carriedLights, 2) << "the lantern and its glow";
    survey(pc);
    EXPECT_EQ(wardrobe->aState, SurveyObject_HideItem::State::Entering);
    EXPECT_FALSE(pc.Controllable);
    // Entering takes time during which the character has no control; 20 steps are enough to finish
    // it.
    step(20);
    EXPECT_EQ(wardrobe->aState, SurveyObject_HideItem::State::PlayerInside);
    EXPECT_EQ(pc.aState, PlayerState::Hide);
    EXPECT_EQ(hint(pc), "OUT");
    EXPECT_EQ(shiningLights(pc), 0) << "no light shines out of the shut wardrobe";
    EXPECT_NEAR(pc.transform().position().x, 4.5f, 1e-4f);
    survey(pc);
    EXPECT_EQ(wardrobe->aState, SurveyObject_HideItem::State::PlayerInside) << "leaving waits for the defence key";
    // The early press came about 20 steps after entering. With these 60 more, the second or so of
    // waiting is over and the same key lets the character out.
    step(60);
    survey(pc);
    EXPECT_EQ(wardrobe->aState, SurveyObject_HideItem::State::Outing);
    step(20);
    EXPECT_EQ(wardrobe->aState, SurveyObject_HideItem::State::Empty);
    EXPECT_EQ(pc.aState, PlayerState::Normal);
    EXPECT_TRUE(pc.Controllable);
    EXPECT_EQ(shiningLights(pc), carriedLights) << "the lantern is lit again";
    step(30);
    EXPECT_EQ(hint(pc), "HIDE") << "offered again once the pause after leaving is over";

    // The oil: carried back to the station's lamp, which the can fills; carrying, only doors are offered.
    walkTo(pc, 7.0f);
    EXPECT_EQ(hint(pc), "TAKE");
    survey(pc);
    EXPECT_EQ(pc.aState, PlayerState::CarryObject);
    // The can is kept by the character but switched off in the world, so it must be present and
    // inactive at once.
    ASSERT_TRUE(pc.Oil);
    EXPECT_FALSE(pc.Oil->activeSelf());
    walkTo(pc, 4.5f);
    EXPECT_EQ(hint(pc), "") << "the wardrobe is not offered to someone carrying oil";
    goThrough(pc, "nurses-station");
    // No Survey press follows: reaching the lamp with the can is enough to fill it and return to
    // the normal state.
    walkTo(pc, 7.6f);
    EXPECT_EQ(pc.aState, PlayerState::Normal);
    EXPECT_FALSE(pc.Oil);
    EXPECT_TRUE(GameManager::QIVFind("station-lamp-lit")->activeSelf());
    EXPECT_TRUE(tableSays("lamp-filled:station-lamp"));

    // The office door: locked, one press uses the key, the next goes through; remembered in the table.
    goThrough(pc, "east-wing-corridor");
    goThrough(pc, "back-corridor");
    // The door is looked up only now, because doorTo searches the current room and the office door
    // hangs in this corridor.
    SurveyObject_Door2* office = doorTo(pc, "office");
    ASSERT_TRUE(office);
    walkTo(pc, office->transform().position().x);
    EXPECT_EQ(hint(pc), "UNLOCK");
    survey(pc);
    EXPECT_FALSE(office->Locked);
    EXPECT_TRUE(pc.HasItems.empty()) << "the key is used up";
    // The display must follow the list, so using up the key empties both.
    EXPECT_TRUE(w.world.find("HUD-林安/Items")->children().empty());
    EXPECT_TRUE(tableSays("door-unlocked:door-to-office"));
    EXPECT_EQ(roomOf(pc), "back-corridor") << "the unlocking press does not pass";
    // The unlocking press starts the same pause as any examination; without the wait the next one
    // would be lost.
    step(30);
    EXPECT_EQ(hint(pc), "ENTER");
    survey(pc);
    EXPECT_EQ(roomOf(pc), "office");
    step(20);

    // Up the ladder from the floor onto the loft, to the pipe, and crawling through it into the kitchens.
    walkTo(pc, 6.2f);
    // Kept before the climb, as the loft is checked by its height above this floor.
    float floor = pc.transform().position().y;
    hold(std::string(pc.aPlayerControlInput.keyName(InputAction::UpMove)));
    // The two waits are needed in this order. The character starts out Normal, so waiting for
    // Normal alone would end before the climb began.
    ASSERT_GE(stepUntil([&] { return pc.aState == PlayerState::Climb; }, 30), 0) << "the climb starts from the floor";
    ASSERT_GE(stepUntil([&] { return pc.aState == PlayerState::Normal; }, 300), 0) << "off the top of the ladder";
    // Up is held for the whole climb and let go only once the character has left the ladder.
    release(std::string(pc.aPlayerControlInput.keyName(InputAction::UpMove)));
    step(40);
    EXPECT_NEAR(pc.transform().position().y, floor + 2.4f, 0.05f) << "standing on the loft";
    walkTo(pc, 8.6f);
    EXPECT_EQ(hint(pc), "ENTER");
    survey(pc);
    EXPECT_EQ(roomOf(pc), "vent");
    EXPECT_EQ(pc.aState, PlayerState::Crawl);
    step(20);
    walkTo(pc, 7.2f);
    EXPECT_EQ(hint(pc), "ENTER") << "a crawling character can use the pipe's gate";
    survey(pc);
    EXPECT_EQ(roomOf(pc), "kitchens");
    // The vent's crawling ends with the passage: the kitchens put the character upright without
    // another key.
    EXPECT_EQ(pc.aState, PlayerState::Normal);
    // The capture was started before the level was loaded, so this covers the doors' start-up as
    // well as the whole run.
    EXPECT_FALSE(log.contains("門未設定目標")) << "every door of the level has its target";
}

TEST_F(SurveyLevel, WhatWasUsedStaysSoWhenTheLevelIsEnteredAgain) {
    // The tables as a save (or an earlier visit) left them.
    DataCenter::setOrAddValueForBoolTable("door-unlocked:door-to-office", true);
    DataCenter::setOrAddValueForBoolTable("lamp-filled:station-lamp", true);
    DataCenter::setOrAddValueForBoolTable("corridor-note", true);
    ItemSystem::keepCarried(0, {"duty-roster", "office-key"});
    start("rooms-level");
    EXPECT_FALSE(find<SurveyObject_Door2>("door-to-office")->Locked);
    EXPECT_TRUE(GameManager::QIVFind("station-lamp-lit")->activeSelf());
    EXPECT_FALSE(GameManager::QIVFind("corridor-note")) << "a once-only note read before is gone";
    // The drawer has no entry in the table, which shows that only what was used has been removed.
    EXPECT_TRUE(GameManager::QIVFind("station-drawer")) << "the one not read yet is there";
    EXPECT_EQ(player()->HasItems, (std::vector<std::string>{"duty-roster", "office-key"}));
    // Restored items must be shown as well as carried.
    EXPECT_EQ(w.world.find("HUD-林安/Items")->children().size(), 2u);
}

TEST_F(SurveyLevel, CarriedItemsAreKeptInTheTablesForTheNextSceneAndTheSave) {
    start("rooms-level");
    // A repeated item checks that the tables keep order and number, not just which items there
    // are.
    player()->HasItems = {"office-key", "lamp", "office-key"};
    // Ending the scene is what stores the items; the test does not call keepCarried before this.
    manager()->EndScene();
    ASSERT_EQ(ItemSystem::carried(0), (std::vector<std::string>{"office-key", "lamp", "office-key"}));
    // A shorter list leaves nothing of the longer one behind.
    ItemSystem::keepCarried(0, {"lamp"});
    EXPECT_EQ(ItemSystem::carried(0), std::vector<std::string>{"lamp"});
    ItemSystem::keepCarried(0, {});
    // An empty list that was stored differs from nothing stored: the first gives an empty list,
    // the second nullopt.
    EXPECT_EQ(ItemSystem::carried(0), std::vector<std::string>{});
    EXPECT_EQ(ItemSystem::carried(1), std::nullopt) << "nothing kept for the second player";
    // A damaged table (an entry lost) keeps what it still has, in order.
    ItemSystem::keepCarried(0, {"a", "b", "c"});
    // The entry's key names player 0, position 1 and the item. Reading must step over the gap, so
    // "c" at position 2 is still found after "a".
    DataCenter::GlobalDataFloatTable.erase("ItemSystem.carried-0-1:b");
    EXPECT_EQ(ItemSystem::carried(0), (std::vector<std::string>{"a", "c"}));
}

TEST_F(SurveyLevel, ALevelDoorToAnUnknownSceneIsReportedAndRefusedWithTimeRunning) {
    hm::test::LogCapture log;
    start("rooms-level");
    // Builds a door in the running level. Its scene and state are set before the next step, so
    // they are in place when the door starts and checks its target.
    auto addDoor = [&](const std::string& name, const std::string& scene) -> hm::GameObject& {
        hm::GameObject& object = w.world.createObject(name);
        object.addComponent<SurveyObject>();
        auto* door = object.addComponent<SurveyObject_Door>();
        door->GoToScene = scene;
        door->SetPlayerState = PlayerState::Crawl;
        return object;
    };
    hm::GameObject& stuck = addDoor("stuck-door", "no-such-scene");
    step();
    EXPECT_TRUE(log.contains("警告[stuck-door]門的場景[no-such-scene]不存在")) << "reported when the level starts";
    EXPECT_EQ(stuck.getComponent<SurveyObject>()->ShowEBoxText, "ENTER");
    // The message is sent directly, without walking there. std::any gives back only the exact type
    // put in, so the player is converted to hm::Behaviour* first.
    hm::sendMessage(stuck, "OnSurvey", std::any(static_cast<hm::Behaviour*>(player())));
    step();
    // Three things must be untouched after a refusal: running time, no scene change under way, and
    // the player's control. Otherwise the game would hang at the door.
    EXPECT_TRUE(GameTimer::active()->Playing()) << "the refused door left game time running";
    EXPECT_FALSE(manager()->TurningNewScene);
    EXPECT_TRUE(player()->Controllable);

    // The same set-up with a scene that exists, so the name is the only reason for the different
    // outcome.
    hm::GameObject& real = addDoor("lake-door", "rooms-level-two");
    step();
    player()->HasItems = {"lamp"};
    hm::sendMessage(real, "OnSurvey", std::any(static_cast<hm::Behaviour*>(player())));
    EXPECT_TRUE(manager()->TurningNewScene);
    EXPECT_EQ(manager()->TurnNewSceneName, "rooms-level-two");
    // The door's SetPlayerState is handed on through a static member, which outlasts the scene
    // that is ending.
    EXPECT_EQ(GameManager::NewSceneState, PlayerState::Crawl);
    EXPECT_EQ(ItemSystem::carried(0), std::vector<std::string>{"lamp"}) << "the items go along";
}

TEST_F(SurveyLevel, ALevelEnteredThroughADoorThatSaysCrawlStartsCrawling) {
    // Set before loading, since the character takes its first state from it. load is used instead
    // of start because only the state just after entering matters, not the wait for control.
    GameManager::NewSceneState = PlayerState::Crawl;
    load("rooms-level");
    step(2);
    ASSERT_TRUE(player());
    EXPECT_EQ(player()->aState, PlayerState::Crawl);
}

TEST_F(SurveyLevel, TwinDoorsUnlockEachOtherOnceAndALockedDoorWithoutItsKeyStaysShut) {
    start("rooms-level");
    PlayerControl& pc = *player();
    auto* outer = find<SurveyObject_Door2>("door-to-office");
    // The inner face is found through its room, as the first door among the children of "office".
    auto* inner = GameManager::QIVFind("office")->getComponentInChildren<SurveyObject_Door2>();
    ASSERT_TRUE(outer && inner);
    // Each face names the other: unlocking one must not bounce between them.
    inner->Locked = true;
    // The links form a circle, outer to inner and back, so passing the unlocking on has to stop at
    // a door that is already open.
    outer->SyncLocked = hm::Handle<SurveyObject_Door2>(inner);
    inner->SyncLocked = hm::Handle<SurveyObject_Door2>(outer);

    goThrough(pc, "back-corridor");
    walkTo(pc, outer->transform().position().x);
    EXPECT_EQ(hint(pc), "LOCK");
    EXPECT_EQ(pc.EBoxText->color, outer->InfoColor);
    EXPECT_FALSE(pc.EIcon->activeSelf()) << "no key icon for a door that cannot be opened";
    // Without a key the press changes nothing: the door stays locked and the character stays in
    // the corridor.
    survey(pc);
    EXPECT_TRUE(outer->Locked);
    EXPECT_EQ(roomOf(pc), "back-corridor");

    // Two keys make a double payment visible: if each face took one, the list would end up empty.
    pc.HasItems = {"office-key", "office-key"};
    step(30);
    EXPECT_EQ(hint(pc), "UNLOCK");
    survey(pc);
    EXPECT_FALSE(outer->Locked);
    EXPECT_FALSE(inner->Locked);
    EXPECT_EQ(pc.HasItems, std::vector<std::string>{"office-key"}) << "one key of two used";
}

TEST_F(SurveyLevel, NobodyGetsIntoAWardrobeDuringAChaseButWhoeverIsInsideCanLeave) {
    start("rooms-level");
    PlayerControl& pc = *player();
    goThrough(pc, "nurses-station");
    goThrough(pc, "linen-store");
    auto* wardrobe = find<SurveyObject_HideItem>("linen-wardrobe");
    walkTo(pc, 4.5f);

    manager()->MonsterChaseEnter = true;
    // The hint is refreshed by the running world, so the changed flag needs a couple of steps to
    // reach it.
    step(2);
    EXPECT_EQ(hint(pc), "") << "not offered while chased";
    survey(pc);
    EXPECT_EQ(wardrobe->aState, SurveyObject_HideItem::State::Empty);

    manager()->MonsterChaseEnter = false;
    step(2);
    EXPECT_EQ(hint(pc), "HIDE");
    survey(pc);
    step(20);
    ASSERT_EQ(pc.aState, PlayerState::Hide);
    manager()->MonsterChaseEnter = true;
    // Long enough for the waiting time inside to pass, so the following press is refused or
    // accepted because of the chase alone.
    step(70);
    EXPECT_EQ(pc.aState, PlayerState::Hide) << "the chase does not take anyone out";
    survey(pc);
    step(20);
    EXPECT_EQ(wardrobe->aState, SurveyObject_HideItem::State::Empty);
    EXPECT_EQ(pc.aState, PlayerState::Normal);
    // The wardrobe is empty again but not offered, because the chase flag is still set.
    EXPECT_FALSE(wardrobe->gameObject().getComponent<SurveyObject>()->CanSurvey) << "still shut while the chase goes on";
}

TEST_F(SurveyLevel, AMenuOverPlayBlocksTheKeysOfHidingAndExamining) {
    start("rooms-level");
    PlayerControl& pc = *player();
    goThrough(pc, "nurses-station");
    goThrough(pc, "linen-store");
    auto* wardrobe = find<SurveyObject_HideItem>("linen-wardrobe");
    walkTo(pc, 4.5f);
    survey(pc);
    // 80 steps cover both the entering and the wait before leaving, so only the menu can be what
    // stops the next press.
    step(80);
    ASSERT_EQ(wardrobe->aState, SurveyObject_HideItem::State::PlayerInside);
    manager()->aState = GameManager::State::EscapeMenu;
    survey(pc);
    EXPECT_EQ(wardrobe->aState, SurveyObject_HideItem::State::PlayerInside) << "the key went to the menu";
    manager()->aState = GameManager::State::GameWorld;
    // The same key works at once after the menu closes, so the blocked press was neither stored
    // nor started a new pause.
    survey(pc);
    EXPECT_EQ(wardrobe->aState, SurveyObject_HideItem::State::Outing);
}

TEST_F(SurveyLevel, AnObstacleWithTwoAreasStaysClearWhileACharacterIsInEither) {
    start("rooms-level");
    PlayerControl& pc = *player();
    // A copy, because the character is moved below while the areas stay placed relative to where
    // it began.
    const glm::vec3 at = pc.transform().position();
    auto area = [&](const char* name, float x) {
        hm::GameObject& o = w.world.createObject(name);
        o.setLayer(22);
        o.transform().setPosition({x, at.y, 0});
        auto* box = o.addComponent<hm::BoxCollider>();
        // A trigger reports who is inside without blocking the way. The box is 1 wide and the
        // centres are 3 apart, so the two areas do not overlap and the character can be in one at
        // a time.
        box->isTrigger = true;
        box->setSize({1, 2});
        return o.addComponent<InductionArea>();
    };
    InductionArea* near = area("area-near", at.x);
    InductionArea* far = area("area-far", at.x + 3);
    auto* obstacle = w.world.createObject("obstacle").addComponent<Obstruct>();
    obstacle->InductionAreaz = {hm::Handle<InductionArea>(near), hm::Handle<InductionArea>(far)};
    // Overlaps are found by the running world, so a few steps are needed after creating the areas
    // and after each move.
    step(3);
    EXPECT_FALSE(obstacle->Obstructing) << "someone in the first area";
    EXPECT_EQ(near->getClosestPlayer(at), &pc);
    // The position is set directly, so the character passes from one area to the other without
    // walking through the gap.
    pc.transform().setPosition({at.x + 3, at.y, at.z});
    step(3);
    EXPECT_FALSE(obstacle->Obstructing) << "now in the second";
    EXPECT_FALSE(near->anyInside());
    pc.transform().setPosition({at.x + 6, at.y, at.z});
    step(3);
    EXPECT_TRUE(obstacle->Obstructing) << "in neither";
    // With nobody inside there is no closest player, and the answer is null.
    EXPECT_EQ(far->getClosestPlayer(at), nullptr);
}

// Two players: the second holds its Survey key over the first, who is down.
TEST_F(SurveyLevel, ARescueNeedsTheWholeHoldAndLettingGoStartsItAgain) {
    start("rooms-level-two");
    PlayerControl& down = *player();
    PlayerControl& helper = *PlayerControl::at(1);
    // The level manager takes any fall for the end of the game; here the fall is only the rescue's start.
    manager()->setEnabled(false);
    // No health left puts the first player down, which is what brings up its help area.
    down.HP.V(0);
    step(5);
    ASSERT_EQ(down.aState, PlayerState::Lying);
    ASSERT_TRUE(down.HelpArea);
    auto* rescue = down.HelpArea->getComponent<SurveyObject_PlayerLie>();
    ASSERT_TRUE(rescue);
    // The goal lies 0.3 to one side, and walkTo accepts 0.2 around it, so the helper ends close by
    // the fallen player.
    walkTo(helper, down.transform().position().x + 0.3f);
    EXPECT_EQ(hint(helper), "HELP");
    EXPECT_NE(down.EnterSurveyObject.get(), rescue->gameObject().getComponent<SurveyObject>()) << "not its own rescue";

    const std::string key(helper.aPlayerControlInput.keyName(InputAction::Survey));
    hold(key);
    step();
    ASSERT_TRUE(rescue->Helping);
    // With the step above this makes 174 steps, 2.9 s at 60 steps a second, just short of what a
    // rescue needs.
    step(173);  // 2.9 s in all
    release(key);
    step();
    EXPECT_FALSE(rescue->Helping);
    EXPECT_EQ(rescue->HelpTime, 0) << "a release at 2.9 s fails and starts again";
    EXPECT_EQ(down.aState, PlayerState::Lying);

    // Lets the pause after the failed attempt pass, so the new press is accepted.
    step(30);
    hold(key);
    // 185 steps are a little under 3.1 s. Since the time had gone back to 0, this single hold has
    // to be enough without the earlier 2.9 s.
    step(185);
    release(key);
    // The rescue object is switched off and not destroyed, so the pointer can still be asked here.
    EXPECT_FALSE(rescue->gameObject().activeSelf()) << "the rescue is over";
    EXPECT_EQ(down.aState, PlayerState::WakingUp);
    // The helper must let go of the rescue as well, so that it is not left tied to one that has
    // ended.
    EXPECT_FALSE(helper.aSurveyObject_PlayerLie);
}

}  // namespace
}  // namespace game::test
