/*
 * Two components driven once a frame: one copies clock readings into reflected fields, the other
 * runs named actions when their timers are due. MultiTimer numbers its passes and stamps the
 * entries with them, which lets it restart its walk after the list changes without running an
 * entry twice.
 */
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
    // Read before the check below, which moves the due time when it fires; read afterwards, the
    // percentage would already have dropped back.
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
    // Between passes this is the number of the finished pass, and update raises pass_ first, so
    // such an entry runs in the next one.
    entry->addedInPass = pass_;
    DicMethod.Add(n, std::move(entry));
}

void MultiTimer::update() {
    ++pass_;
    const auto& entries = DicMethod.list;
    for (size_t i = 0; i < entries.size();) {
        // Held while its action runs, which may remove it.
        const std::shared_ptr<nameMothod> entry = entries[i];
        if (entry->lastPass == pass_ || entry->addedInPass == pass_) {
            ++i;
            continue;
        }
        entry->lastPass = pass_;
        const size_t count = entries.size();
        // Called before `enable` is looked at, so that a disabled entry still re-arms.
        const bool fired = entry->Timer.Trigger();
        if (entry->enable && fired && entry->somethingToDo) entry->somethingToDo();
        // The list changed under the action: walk it again; the entries already visited are skipped.
        i = entries.size() == count && entries[i] == entry ? i + 1 : 0;
    }
}

}  // namespace game
