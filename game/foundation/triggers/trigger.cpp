/*
 * Cooldowns, counters and one-shot names that answer whether something is due, with JSON readers
 * for the first two. A cooldown stores only its next due time and derives the previous one by
 * subtracting Cycle, so changing Cycle while it runs shifts the reported percentage. The overloads
 * without a time use GameTimer::TotalTime.
 */
#include "game/foundation/triggers/trigger.h"

#include <cmath>

#include "game/foundation/base/GameTimer.h"
#include "game/foundation/util/member_codec.h"

namespace game::Trigger {

bool Time::Trigger() {
    return Trigger(GameTimer::TotalTime);
}

bool Time::Trigger(float time) {
    // With Cycle 2, a first check at 10 arms for 12 and answers false. A check at 12.5 answers
    // true and re-arms for 14.5, not 14: lateness is carried on and missed periods are not made
    // up.
    if (!FirstTrigger) {
        FirstTrigger = true;
        ToTriggerTime = time + Cycle;
    }
    if (time >= ToTriggerTime) {
        if (AutoRefresh) ToTriggerTime = time + Cycle;
        return true;
    }
    return false;
}

void Time::RefreshTrigger() {
    RefreshTrigger(GameTimer::TotalTime);
}
void Time::RefreshTrigger(float time) {
    // FirstTrigger is left alone, so on a timer not yet checked the first Trigger call overwrites
    // this due time.
    ToTriggerTime = time + Cycle;
}
bool Time::ReadIsTrigger(float time) const {
    // A pure read that neither arms nor re-arms. On a fresh timer the due time is still 0, so a
    // time of 0 or later reads as due.
    return time >= ToTriggerTime;
}
float Time::GetLessTime() const {
    return GetLessTime(GameTimer::TotalTime);
}
float Time::GetLessTime(float time) const {
    // The distance has no sign: 3 can mean three seconds to go or three overdue.
    return std::abs(ToTriggerTime - time);
}
float Time::GetPercentLessTime() const {
    return GetPercentLessTime(GameTimer::TotalTime);
}

float Time::GetPercentLessTime(float time) const {
    // A zero period is always due: the whole of it has passed.
    if (Cycle == 0) return 1;
    // Due at 12 with Cycle 2, a time of 11 gives (11 - 10) / 2 = 0.5. The result passes 1 once the
    // timer is overdue.
    return (time - OldTriggerTime()) / Cycle;
}

bool Count::AddOneAndCheckCompleted() {
    NowCount += 1;
    // With the default target of 3 the third call answers true. Without AutoReset the count stays
    // past the target, so later calls answer true as well.
    if (NowCount >= IfCountUpTarget) {
        if (AutoReset) NowCount = 0;
        return true;
    }
    return false;
}

bool Once::Trigger(const std::string& name) {
    if (dic.EasyGet(name)) return false;
    dic.EasySet(name, true);
    return true;
}

}  // namespace game::Trigger

namespace hm {

bool FieldCodec<game::Trigger::Time>::read(const Json& j, game::Trigger::Time& out, const RefResolver& refs,
                                           std::string& error) {
    using T = game::Trigger::Time;
    // With FirstTrigger read as true the given ToTriggerTime holds; with false the first check
    // replaces it.
    return game::readMembers(j, out, refs, error, game::member("FirstTrigger", &T::FirstTrigger),
                             game::member("AutoRefresh", &T::AutoRefresh),
                             game::member("ToTriggerTime", &T::ToTriggerTime),
                             game::member("Cycle", &T::Cycle));
}

bool FieldCodec<game::Trigger::Count>::read(const Json& j, game::Trigger::Count& out, const RefResolver& refs,
                                            std::string& error) {
    using C = game::Trigger::Count;
    return game::readMembers(j, out, refs, error, game::member("AutoReset", &C::AutoReset),
                             game::member("NowCount", &C::NowCount),
                             game::member("IfCountUpTarget", &C::IfCountUpTarget));
}

}  // namespace hm
