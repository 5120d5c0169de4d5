#pragma once
#include <functional>

#include "engine/core/component.h"
#include "engine/core/routine.h"

namespace game {
class QIVBase;
}

namespace game::synchronous {

// The scene object "system/synchronouser" and its behaviour, which run deferred calls for callers
// that have no behaviour of their own (pass none as `here`).
hm::GameObject* synchronouser();
QIVBase* behaviour();

// The routines themselves, for callers that start them on their own behaviour.
hm::Routine GoAfter(std::function<void()> action, float seconds);
hm::Routine Go(std::function<void()> action);
hm::Routine Loop(std::function<void()> action);
hm::Routine LoopWithOver(std::function<void()> action, std::function<bool()> over);
hm::Routine LoopTime(std::function<void()> action, std::function<bool()> over, float Sec);

// Started on `here` (or the synchronouser); each answers the routine's id (0 when it could not start).
hm::RoutineId CallAfterTime(hm::Behaviour* here, std::function<void()> action, float seconds);
hm::RoutineId Call(hm::Behaviour* here, std::function<void()> action);
hm::RoutineId CallLoop(hm::Behaviour* here, std::function<void()> action);
hm::RoutineId CallLoopWithOver(hm::Behaviour* here, std::function<void()> action, std::function<bool()> over);
hm::RoutineId CallLoopTimeWithOver(hm::Behaviour* here, std::function<void()> action,
                                   std::function<bool()> over, float Sec);

}  // namespace game::synchronous
