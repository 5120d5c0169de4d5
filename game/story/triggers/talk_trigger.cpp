/*
 * Starts a talk on the big runner when a player who has control enters the trigger. onTriggerEnter
 * filters the visitor, takes control away and, if asked, walks the player to a spot first;
 * startTalk then turns the player, starts the story and destroys a one-time trigger. The player is
 * kept in a handle between these two steps because the walk ends later. startTalkOnBigRunner and
 * talkOverCalls hold no trigger state, so other triggers can use them as well.
 */
#include "game/story/triggers/talk_trigger.h"

#include <cmath>

#include "engine/assets/assets.h"
#include "engine/core/log.h"
#include "engine/core/messages.h"
#include "engine/physics/collider.h"
#include "engine/physics/rigidbody.h"
#include "game/foundation/util/unit_helper.h"
#include "game/level/game_system.h"
#include "game/player/simple_player.h"
#include "game/story/avg_system.h"
#include "game/story/many_avg_manager.h"
#include "game/story/script_message.h"

namespace game {

HM_REGISTER(TalkTrigger, "TalkTrigger")
HM_REGISTER(TalkTrigger_TalkOverDelete, "TalkTrigger_TalkOverDelete")

void TalkTrigger::reflect(hm::TypeBuilder<TalkTrigger>& t) {
    t.field("Talk", &TalkTrigger::Talk)
        .field("unlimitTrigger", &TalkTrigger::unlimitTrigger)
        .field("goToTalkPosition", &TalkTrigger::goToTalkPosition)
        .field("talkPosition", &TalkTrigger::talkPosition)
        .field("faceToTalkObject", &TalkTrigger::faceToTalkObject)
        .field("onTalkOverTarget", &TalkTrigger::onTalkOverTarget)
        .field("onTalkOverMethod", &TalkTrigger::onTalkOverMethod);
    // Registering the method lets script text call it by name; sendScriptMessage refuses names
    // that no type has registered.
    t.method("ClearAVGEnd", &TalkTrigger::ClearAVGEnd);
}

void startTalkOnBigRunner(const std::string& talk, hm::GameObject& caller, std::function<void()> onTalkOver) {
    ManyAvgManager* manager = ManyAvgManager::active();
    // A missing manager and a manager without a big runner end the same way, with a log line and
    // no talk.
    AVGSystem* big = manager ? manager->GetBigAvg() : nullptr;
    if (!big) {
        hm::log::error("<color=red>沒有ManyAvgManager.big，無法開始" + talk + "</color>");
        return;
    }
    big->StartStoryWithPlayers(hm::Assets::main().load<StoryTextResource>(talk), &caller,
                               std::move(onTalkOver));
}

std::function<void()> talkOverCalls(std::function<void()> callback, hm::Handle<hm::GameObject> target,
                                    std::string method) {
    // Everything is captured by value, so the result can outlive the trigger that made it. The
    // target is resolved only when the talk ends and is skipped if it is gone by then. The
    // callback runs before the named message is sent.
    return [callback = std::move(callback), target, method = std::move(method)] {
        if (callback) callback();
        hm::GameObject* object = target.get();
        if (object && !method.empty()) sendScriptMessage(*object, method, MessageReach::Self, true);
    };
}

std::shared_ptr<const StoryTextResource> TalkTrigger::getTalk() const {
    return hm::Assets::main().load<StoryTextResource>(Talk);
}

void TalkTrigger::onTriggerEnter(hm::Collider& other) {
    // The collider may sit on a child of the player's object, so the search goes up through the
    // parents.
    Player* player = other.gameObject().getComponentInParent<Player>();
    if (!player || player->fakePlayer) return;
    // Control is taken away further down, so this also turns away a player whom a trigger has
    // already stopped.
    if (!player->controllable || player->triggedAVG) return;
    // The one use is spent only after the player has passed the tests above; a visitor who is
    // turned away leaves the trigger ready.
    if (!unlimitTrigger) {
        if (once) return;
        once = true;
    }
    p = hm::Handle<Player>(player);
    // Losing control does not clear the velocity, so it is set to zero here.
    if (hm::Rigidbody* body = player->physicsBody.get()) body->setVelocity({0, 0});
    player->controllable = false;
    if (GameSystem* system = GameSystem::active()) system->setMoveButtonVisible(false);

    hm::GameObject* position = talkPosition.get();
    if (position && goToTalkPosition) {
        player->resetOnMoveTargetComplete = true;
        // The trigger may be destroyed during the walk. The handle then gives null and the arrival
        // does nothing, where a captured this would dangle.
        hm::Handle<TalkTrigger> self(this);
        player->walkTo(position->transform().position().x, [self] {
            if (TalkTrigger* trigger = self.get()) trigger->startTalk();
        });
        // startTalk runs on arrival; going on from here would start the talk at once as well.
        return;
    }
    startTalk();
}

void TalkTrigger::startTalk() {
    Player* player = p.get();
    if (player && faceToTalkObject) {
        // The scale's sign can be negative, so only its size is kept and leftFaceSign supplies the
        // sign: a scale of -1.5 gives a size of 1.5.
        float size = std::abs(player->transform().localScale().x);
        UnitHelper::faceTo(player->transform(), transform().position(), player->leftFaceSign * size);
    }
    ManyAvgManager* manager = ManyAvgManager::active();
    aAVGSystem = hm::Handle<AVGSystem>(manager ? manager->GetBigAvg() : nullptr);
    // The callback is copied now: a one-time trigger is gone by the time its talk ends.
    auto cancelled = std::make_shared<bool>(false);
    // The flag is shared between the trigger and the end callback, so it lives on after the
    // trigger is destroyed. Each talk gets a new one, which means ClearAVGEnd affects only the
    // latest talk.
    endCancelled_ = cancelled;
    startTalkOnBigRunner(Talk, gameObject(),
                         [calls = talkOverCalls(OnTalkOver, onTalkOverTarget, onTalkOverMethod), cancelled] {
                             // Read when the talk ends, not when it starts, so a ClearAVGEnd call
                             // made during the talk still counts.
                             if (!*cancelled) calls();
                         });
    hm::sendMessage(gameObject(), "OnQIVDisable");
    // Comes last because the steps above still use this object and its fields.
    if (!unlimitTrigger) world().destroy(&gameObject());
}

void TalkTrigger::ClearAVGEnd() {
    // Before the first talk there is no flag and nothing happens. Otherwise both the callback and
    // the named message of that talk are dropped.
    if (endCancelled_) *endCancelled_ = true;
}

void TalkTrigger_TalkOverDelete::reflect(hm::TypeBuilder<TalkTrigger_TalkOverDelete>& t) {
    t.field("aTalkTrigger", &TalkTrigger_TalkOverDelete::aTalkTrigger)
        .field("aSceneObject", &TalkTrigger_TalkOverDelete::aSceneObject);
}

void TalkTrigger_TalkOverDelete::start() {
    TalkTrigger* trigger = aTalkTrigger.get();
    if (!trigger) return;
    // The talk's end callback belongs to that talk alone, so nothing else on the runner needs clearing.
    trigger->OnTalkOver = [target = aSceneObject] {
        if (hm::GameObject* object = target.get()) object->world().destroy(object);
    };
}

}  // namespace game
