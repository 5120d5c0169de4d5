#pragma once
#include <functional>
#include <memory>
#include <string>

#include "engine/core/handle.h"
#include "engine/core/type_registry.h"
#include "game/scenes/story/story_starters.h"

namespace game {

class AVGSystem;
class Player;
class PlayerControl;

// A trigger area that starts its talk on the big runner when the simple player walks in: the player
// stops, walks to the talk position if one is set, turns to the trigger and the talk starts. A one-time
// trigger is used up by the first free, controllable player and destroys itself.
class TalkTrigger : public hm::Behaviour, public IAVG {
    HM_TYPE(TalkTrigger)
    static void reflect(hm::TypeBuilder<TalkTrigger>& t);

    std::string Talk;  // the script's resource path
    // Runs once at the end of each talk this trigger started (not for other scripts on the runner).
    std::function<void()> OnTalkOver;
    // The same from a scene file: a registered method called by name on an object.
    hm::Handle<hm::GameObject> onTalkOverTarget;
    std::string onTalkOverMethod;
    bool unlimitTrigger = false;
    bool once = false;
    bool goToTalkPosition = true;
    hm::Handle<hm::GameObject> talkPosition;
    bool faceToTalkObject = true;
    hm::Handle<AVGSystem> aAVGSystem;
    hm::Handle<Player> p;

    void onTriggerEnter(hm::Collider& other) override;
    // Drops the end callback of the talk this trigger has running, so it is not called.
    void ClearAVGEnd();
    std::shared_ptr<const StoryTextResource> getTalk() const override;
    void Hit(PlayerControl&) {}

  private:
    void startTalk();
    std::shared_ptr<bool> endCancelled_;
};

// Destroys an object when the talk of its trigger ends.
class TalkTrigger_TalkOverDelete : public hm::Behaviour {
    HM_TYPE(TalkTrigger_TalkOverDelete)
    static void reflect(hm::TypeBuilder<TalkTrigger_TalkOverDelete>& t);

    hm::Handle<TalkTrigger> aTalkTrigger;
    hm::Handle<hm::GameObject> aSceneObject;

    void start() override;
};

// Starts a script on the big runner for all players, with the caller and the per-run end callback.
void startTalkOnBigRunner(const std::string& talk, hm::GameObject& caller, std::function<void()> onTalkOver);

// A trigger's end of talk: its callback, then the named method on the target, if set.
std::function<void()> talkOverCalls(std::function<void()> callback, hm::Handle<hm::GameObject> target,
                                    std::string method);

}  // namespace game
