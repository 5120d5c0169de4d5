#pragma once
#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "game/foundation/component/qiv_base.h"
#include "game/foundation/containers/indexable_list.h"
#include "game/foundation/triggers/trigger.h"

namespace game {

// Clock readings to watch in the editor.
class TimeWather : public QIVBase {
    HM_TYPE(TimeWather)
    static void reflect(hm::TypeBuilder<TimeWather>& t);

    Trigger::Time Timer{1.0f, true};
    float SpaceTimePercent = 0;
    float NowTime = 0;
    float TimeDelta = 0;
    int OneSecondTrigger = 0;

    void update() override;
};

// Named repeating actions, each on its own period. A disabled entry's period keeps running. An action
// may add and remove entries: one added runs from the next frame on, one removed runs no more, even in
// the frame of its removal. A frame's pass walks the entries in place and allocates nothing.
class MultiTimer : public QIVBase {
    HM_TYPE(MultiTimer)

    struct nameMothod {
        bool enable = true;
        std::string name;
        std::function<void()> somethingToDo;
        Trigger::Time Timer;
        uint64_t addedInPass = 0;  // the pass that was running when it was added
        uint64_t lastPass = 0;     // the last pass that visited it
    };

    // DicMethod.list is the entry sequence, in the order of adding.
    IndexableList<std::string, std::shared_ptr<nameMothod>> DicMethod;

    void Add(const std::string& n, std::function<void()> somethingToDoWhat, float TimeSpace = 0);
    void Remove(const std::string& n) { DicMethod.RemoveByKey(n); }
    void update() override;

  private:
    uint64_t pass_ = 0;
};

}  // namespace game
