#include "game/foundation/triggers/time_wather.h"

#include "game/foundation/base/t.h"

namespace game {

HM_REGISTER(TimeWather, "TimeWather")
HM_REGISTER(MultiTimer, "MultiTimer")

void TimeWather::reflect(hm::TypeBuilder<TimeWather>& t) {
    t.field("SpaceTimePercent", &TimeWather::SpaceTimePercent)
        .field("NowTime", &TimeWather::NowTime)
        .field("TimeDelta", &TimeWather::TimeDelta)
        .field("OneSecondTrigger", &TimeWather::OneSecondTrigger);
}

void TimeWather::update() {
    SpaceTimePercent = Timer.GetPercentLessTime() * 100;
    NowTime = t::total();
    TimeDelta = t::delta();
    if (Timer.Trigger(NowTime)) OneSecondTrigger = (OneSecondTrigger + 1) % 5;
}

void MultiTimer::Add(const std::string& n, std::function<void()> somethingToDoWhat, float TimeSpace) {
    auto entry = std::make_shared<nameMothod>();
    entry->name = n;
    entry->somethingToDo = std::move(somethingToDoWhat);
    entry->Timer = Trigger::Time(TimeSpace, true);
    DicMethod.Add(n, std::move(entry));
}

void MultiTimer::update() {
    // A copy: an action may add or remove entries.
    const auto entries = DicMethod.list;
    for (const auto& entry : entries) {
        const bool fired = entry->Timer.Trigger();
        if (entry->enable && fired && entry->somethingToDo) entry->somethingToDo();
    }
}

}  // namespace game
