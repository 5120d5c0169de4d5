/*
 * Tracks which characters stand in a trigger area and starts a mini-game, or a story in its place,
 * for one of them. Trigger events keep inReach_ up to date, update picks a player from it, and
 * both update and StartFor go through begin. For a direct start, begin takes the player's control
 * and launches watch, which waits for the game's end and undoes this. canStart decides both
 * whether a start is allowed and whether the hint may show.
 */
#include "game/minigames/mini_game_starter.h"

#include "engine/core/log.h"
#include "engine/physics/collider.h"
#include "engine/physics/rigidbody.h"
#include "game/foundation/input/action_input.h"
#include "game/level/level_character.h"
#include "game/level/modal_menu.h"
#include "game/minigames/mini_game_play.h"
#include "game/player/player_control.h"
#include "game/player/simple_player.h"

namespace game {

HM_REGISTER(MiniGameStarter, "MiniGameStarter")

void MiniGameStarter::reflect(hm::TypeBuilder<MiniGameStarter>& t) {
    t.field("game", &MiniGameStarter::game)
        .field("startOnEnter", &MiniGameStarter::startOnEnter)
        .field("once", &MiniGameStarter::once)
        .field("hideGameWhenEnded", &MiniGameStarter::hideGameWhenEnded)
        .field("closeDelay", &MiniGameStarter::closeDelay)
        .field("startStory", &MiniGameStarter::startStory)
        .field("endStory", &MiniGameStarter::endStory)
        .field("hint", &MiniGameStarter::hint);
    t.method("StartFor", &MiniGameStarter::StartFor);
}

namespace {
// The character a collider belongs to: on its object, its body's object or an ancestor.
hm::Behaviour* characterOf(hm::Collider& collider, int& playerIndex) {
    // Climbs from the collider's own object, so the nearest character wins, and a LevelCharacter
    // is preferred over a Player on the same object. playerIndex is written only when a character
    // is found.
    for (hm::GameObject* at = &collider.gameObject(); at; at = at->parent()) {
        if (auto* character = at->getComponent<LevelCharacter>()) {
            playerIndex = character->PlayerIndex;
            return character;
        }
        if (auto* simple = at->getComponent<Player>(); simple && !simple->fakePlayer) {
            playerIndex = 0;
            return simple;
        }
    }
    // Reached when no ancestor has a character; the body's object is checked for a LevelCharacter
    // but not for a simple Player.
    if (hm::Rigidbody* body = collider.attachedRigidbody()) {
        if (auto* character = body->gameObject().getComponent<LevelCharacter>()) {
            playerIndex = character->PlayerIndex;
            return character;
        }
    }
    return nullptr;
}

bool controllable(const hm::Behaviour& who) {
    if (const auto* character = dynamic_cast<const LevelCharacter*>(&who)) return character->Controllable;
    if (const auto* simple = dynamic_cast<const Player*>(&who)) return simple->controllable;
    return false;
}

void setControllable(hm::Behaviour& who, bool value) {
    if (auto* character = dynamic_cast<LevelCharacter*>(&who)) {
        character->Controllable = value;
    } else if (auto* simple = dynamic_cast<Player*>(&who)) {
        simple->controllable = value;
    }
}
}  // namespace

MiniGame* MiniGameStarter::miniGame() const {
    hm::GameObject* object = game.get();
    if (!object) return nullptr;
    for (const auto& component : object->components()) {
        // The cast goes sideways from component to interface, so whatever component implements
        // MiniGame is found; the first living one is used.
        if (auto* found = dynamic_cast<MiniGame*>(component.get()); found && component->alive()) return found;
    }
    return nullptr;
}

void MiniGameStarter::start() {
    refreshHint();
}

bool MiniGameStarter::canStart() const {
    return !running_ && !(once && used_) && miniGame() && ModalMenu::isOpen() == false;
}

bool MiniGameStarter::StartFor(int playerIndex) {
    hm::Behaviour* who = nullptr;
    // The sign is checked before the cast, since a negative index would turn into a huge size_t.
    if (playerIndex >= 0 && static_cast<size_t>(playerIndex) < PlayerLists::players.size())
        who = PlayerLists::players[static_cast<size_t>(playerIndex)].get();
    // Index 0 falls back to the simple player, which covers scenes whose player list has no entry
    // for it.
    if (!who && playerIndex == 0) who = Player::active();
    if (!who) {
        hm::log::error("MiniGameStarter:沒有玩家" + std::to_string(playerIndex) + "可以開始小遊戲");
        return false;
    }
    return begin(*who, playerIndex);
}

bool MiniGameStarter::begin(hm::Behaviour& who, int playerIndex) {
    if (!canStart()) {
        // Only a missing game is logged; being already running, used up or behind a menu is an
        // ordinary refusal.
        if (!miniGame()) hm::log::error("MiniGameStarter:" + gameObject().path() + "的game上沒有小遊戲");
        return false;
    }
    // Set after canStart has passed, so a refused attempt does not use up a `once` starter.
    used_ = true;
    auto* avgPlayer = dynamic_cast<AvgPlayer*>(&who);
    // On this path running_ stays false and control is not taken here, as no watch would give it
    // back.
    if (!startStory.story.empty()) {
        if (avgPlayer) {
            startStory.start(*avgPlayer, &gameObject());
        } else {
            startStory.start(&gameObject());
        }
        refreshHint();
        return true;
    }
    running_ = true;
    setControllable(who, false);
    // The cast yields null for the simple player, which startFor accepts as no character.
    miniGame()->startFor(playerIndex, dynamic_cast<LevelCharacter*>(&who));
    // watch gets a handle rather than a reference, because the player may be destroyed while the
    // game runs.
    startRoutine(watch(hm::Handle<hm::Behaviour>(&who)));
    refreshHint();
    return true;
}

hm::Routine MiniGameStarter::watch(hm::Handle<hm::Behaviour> who) {
    // A game that disappears counts as ended; otherwise the player would stay held for good.
    co_await hm::until([this] {
        MiniGame* g = miniGame();
        return !g || g->isEnd();
    });
    for (float waited = 0; waited < closeDelay;) {
        co_await hm::nextFrame();
        // Counted on the mini-game clock, so an open menu stretches the delay. A closeDelay of 0
        // skips the loop without waiting a frame.
        waited += minigame::delta();
    }
    if (hm::GameObject* object = game.get(); object && hideGameWhenEnded) object->setActive(false);
    running_ = false;
    hm::Behaviour* player = who.get();
    if (player) setControllable(*player, true);
    if (!endStory.story.empty()) {
        // If the player is gone, the cast of null gives null and the story starts without one.
        if (auto* avgPlayer = dynamic_cast<AvgPlayer*>(player)) {
            endStory.start(*avgPlayer, &gameObject());
        } else {
            endStory.start(&gameObject());
        }
    }
    // Must follow running_ = false, or canStart would still keep the hint hidden.
    refreshHint();
}

// A player character presses through its own mapping (its own pad in split screen); the simple player
// of a story scene through the table's rows.
static bool surveyPressed(const hm::Behaviour& who, int playerIndex) {
    if (auto* p = dynamic_cast<const PlayerControl*>(&who)) return p->aPlayerControlInput.SurveyDown();
    return ActionInput::down(Screen::Play, InputAction::Survey, playerIndex);
}

void MiniGameStarter::update() {
    // Dropping dead handles first lets the loop below dereference who without a check.
    std::erase_if(inReach_, [](const Reach& r) { return !r.who; });
    if (canStart()) {
        for (const Reach& reach : inReach_) {
            hm::Behaviour* who = reach.who.get();
            // Reach is examined each frame rather than on entry, so with startOnEnter a player who
            // walks in while held starts the game once control returns.
            if (!controllable(*who)) continue;
            if (startOnEnter || surveyPressed(*who, reach.playerIndex)) {
                begin(*who, reach.playerIndex);
                // One start per frame: a story start leaves running_ false, so a second player
                // pressing in the same frame could start it again.
                break;
            }
        }
    }
    refreshHint();
}

void MiniGameStarter::onTriggerEnter(hm::Collider& other) {
    int index = 0;
    hm::Behaviour* who = characterOf(other, index);
    if (!who) return;
    for (Reach& reach : inReach_) {
        if (reach.who.get() == who) {
            // Counts colliders, not visits: a character with two colliders inside has 2 contacts,
            // and one of them leaving makes it 1, still in reach.
            ++reach.contacts;
            return;
        }
    }
    inReach_.push_back({hm::Handle<hm::Behaviour>(who), index, 1});
}

void MiniGameStarter::onTriggerExit(hm::Collider& other) {
    int index = 0;
    hm::Behaviour* who = characterOf(other, index);
    if (!who) return;
    // The && keeps the decrement to the matching character; the entry goes when its count reaches
    // 0.
    std::erase_if(inReach_, [&](Reach& reach) { return reach.who.get() == who && --reach.contacts <= 0; });
}

void MiniGameStarter::refreshHint() {
    hm::GameObject* shown = hint.get();
    if (!shown) return;
    bool any = false;
    if (canStart() && !startOnEnter) {
        // The handle is tested because this also runs outside update, where dead entries may not
        // have been removed yet.
        for (const Reach& reach : inReach_) any |= reach.who && controllable(*reach.who);
    }
    if (shown->activeSelf() != any) shown->setActive(any);
}

}  // namespace game
