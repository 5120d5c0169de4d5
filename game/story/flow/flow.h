#pragma once
#include <string>
#include <string_view>
#include <vector>

#include "engine/core/handle.h"
#include "engine/core/type_registry.h"
#include "game/foundation/component/call_functions.h"
#include "game/foundation/component/qiv_base.h"

namespace game {

// The flow language: one comma-separated command per line ("open,2", "wait,1.5", "call-self,Ring",
// "play-sound,door-creak,0,0.8", "go,gate"), one step per frame on the interface clock. Commands that
// finish at once still take their own frame. A line with bad arguments is logged and skipped; an
// unknown command word stops the flow on that line (logged once).
class flow : public QIVBase {
    HM_TYPE(flow)
    static void reflect(hm::TypeBuilder<flow>& t);

    std::vector<std::string> WaitToDo;
    std::string WaitToDoScritpt;
    bool UISetScript = false;
    int DoingIndex = 0;
    float WorkedTime = 0;
    bool ToNextWork = false;
    bool InitialEvent = true;
    bool Playing = true;
    bool Loop = false;
    bool overAndDestroySelf = true;
    bool DebugInfomation = true;
    hm::Handle<SceneObjectContainer> aSceneObjectContainer;
    std::vector<hm::Handle<hm::Behaviour>> Behaviourz;
    // The object that "call-self", "call-up" and "call-down" address; the flow's own object when none.
    hm::Handle<hm::GameObject> messageTarget;

    // A new root object "flow" that runs the script once, silently, and destroys itself. With a message
    // target, the "call-" commands address that object (the text display for effect-text actions).
    static flow* StartFlow(const std::string& script, hm::GameObject* messageTarget = nullptr);

    // Finishes the current command at its next step.
    void NextWork() { ToNextWork = true; }
    void setPlaying() { Playing = true; }
    bool IsAllWorkDone() const { return DoingIndex >= static_cast<int>(WaitToDo.size()); }
    std::string NowWorkEvent() const;

    // Replaces the lines with a script text: carriage returns removed, split at line feeds.
    void loadScript(std::string_view script);

    void update() override;

  private:
    enum class Outcome { Finished, Working, Skipped };
    void step();
    Outcome execute(const std::vector<std::string>& parts);
    Outcome setObject(const std::vector<std::string>& parts, bool active);
    Outcome setBehaviour(const std::vector<std::string>& parts, bool enabled);
    Outcome playSound(const std::vector<std::string>& parts);
    Outcome skip(const std::string& why);
    hm::GameObject& target();
    void debug(const std::string& text) const;

    int warnedUnknownAt_ = -1;
};

}  // namespace game
