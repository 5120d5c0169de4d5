// The per-frame cost of examining: a character with eight examinable objects in reach (a locked room
// door among them) runs its survey step, which lists what it may examine, chooses one by priority and
// writes the examine box. One iteration is one character's SurveyHandle; the world around it does not
// tick. Target: under 5 us, and no allocations once running.
#include <benchmark/benchmark.h>

#include <vector>

#include "bench/support/allocation_counter.h"
#include "engine/core/clock.h"
#include "engine/core/world.h"
#include "engine/ui/graphics.h"
#include "game/foundation/base/GameTimer.h"
#include "game/interactables/doors/survey_object_door2.h"
#include "game/interactables/survey_object.h"
#include "game/player/player_control.h"

namespace {

constexpr int kObjects = 8;

struct Reach {
    hm::ManualClock clock;
    hm::World world{&clock};
    game::PlayerControl* pc = nullptr;

    Reach() {
        world.createObject("GameClock").addComponent<game::GameTimer>();
        {
            hm::World::Construction building(world);
            hm::GameObject& o = world.createObject("player");
            pc = o.addComponent<game::PlayerControl>();
            pc->EBox = &world.createObject("EBox", &o);
            pc->EIcon = &world.createObject("EIcon", &o);
            pc->EBoxText = world.createObject("EBoxText", &o).addComponent<hm::ui::UIText>();
        }
        for (int i = 0; i < kObjects; ++i) {
            hm::World::Construction building(world);
            hm::GameObject& o = world.createObject("thing-" + std::to_string(i));
            auto* so = o.addComponent<game::SurveyObject>();
            so->Priority = static_cast<float>(i % 3);
            so->ShowEBoxText = "TAKE";
            if (i == 5) {
                auto* door = o.addComponent<game::SurveyObject_Door2>();
                door->Locked = true;
                door->NeedItem = true;
                door->NeedItemName = "office-key";
                so->Priority = 5;
            }
            pc->EnterSurvey(*so);
        }
        tick();
        pc->setEnabled(false);  // only its survey step runs, called by the benchmark
        tick();
    }
    ~Reach() { game::PlayerLists::clearPlayers(); }
    void tick() {
        clock.advance(1.0 / 60);
        world.tick();
    }
};

void BM_SurveyStepEightInReach(benchmark::State& state) {
    Reach reach;
    reach.pc->SurveyHandle();
    const long before = hm::bench::allocationCount();
    for (auto _ : state) reach.pc->SurveyHandle();
    state.counters["allocs_per_frame"] =
        double(hm::bench::allocationCount() - before) / double(state.iterations());
    if (reach.pc->EBoxText->text != "LOCK") state.SkipWithError("the locked door was not chosen");
}
BENCHMARK(BM_SurveyStepEightInReach)->Unit(benchmark::kMicrosecond);

}  // namespace
