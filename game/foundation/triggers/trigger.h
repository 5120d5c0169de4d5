#pragma once
#include <optional>
#include <string>
#include "engine/core/type_registry.h"

#include "game/foundation/containers/easy_dictionary.h"

namespace game::Trigger {

// A cooldown on the game clock (GameTimer::TotalTime) or on a time the caller passes. It arms on its
// first check, so with a positive Cycle it never fires on that check; with Cycle 0 it fires every time.
// Without AutoRefresh it stays due until someone refreshes it.
class Time {
  public:
    bool FirstTrigger = false;
    bool AutoRefresh = true;
    float ToTriggerTime = 0;
    float Cycle = 1;

    Time() = default;
    explicit Time(float cycle, bool autoRefresh = true) : AutoRefresh(autoRefresh), Cycle(cycle) {}

    bool Trigger();
    bool Trigger(float time);
    void RefreshTrigger();
    void RefreshTrigger(float time);
    bool ReadIsTrigger(float time) const;
    float GetLessTime() const;
    float GetLessTime(float time) const;
    float OldTriggerTime() const { return ToTriggerTime - Cycle; }
    float GetPercentLessTime() const;
    float GetPercentLessTime(float time) const;
};

// Counts up to a target; with AutoReset it starts again from zero when the target is reached.
class Count {
  public:
    bool AutoReset = true;
    float NowCount = 0;
    float IfCountUpTarget = 3;

    bool AddOneAndCheckCompleted();
    void ResetCountFromZero() { NowCount = 0; }
};

// One-shot flags by name.
class Once {
  public:
    EasyDictionary<std::string, bool> dic;

    bool Trigger(const std::string& name);
    void Reset(const std::string& name) { dic.Remove(name); }
    void ResetAll() { dic.Clear(); }
};

// Change detection. SetAndCheckChange answers true when the new value equals the stored one, that is
// when nothing changed; the very first value counts as a change.
template <class T>
class State {
  public:
    std::optional<T> old;

    bool SetAndCheckChange(const T& t) {
        const bool same = old.has_value() && *old == t;
        old = t;
        return same;
    }
};

}  // namespace game::Trigger

namespace hm {

// In scene files as objects of their members, for example {"Cycle": 2, "AutoRefresh": false}.
template <>
struct FieldCodec<game::Trigger::Time> {
    static bool read(const Json& j, game::Trigger::Time& out, const RefResolver& refs, std::string& error);
};

template <>
struct FieldCodec<game::Trigger::Count> {
    static bool read(const Json& j, game::Trigger::Count& out, const RefResolver& refs, std::string& error);
};

}  // namespace hm
