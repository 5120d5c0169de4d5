#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <random>
#include <thread>

#include "engine/core/log.h"
#include "engine/core/world.h"
#include "tests/game/saving/saving_fixture.h"
#include "tests/support/recorder.h"

namespace game::test {
namespace {

// Generation g of the game data: tables that grow with g, every value derived from g, so a slot mixed
// from two saves shows as a wrong value or a wrong size.
size_t tableSize(int g) {
    return 10 + static_cast<size_t>(g * 23 % 900);
}

void fillTables(int g) {
    DataCenter::GlobalDataBoolTable.clear();
    DataCenter::GlobalDataFloatTable.clear();
    DataCenter::GlobalDataFloatTable.add("generation", static_cast<float>(g));
    for (size_t i = 0; i < tableSize(g); ++i) {
        DataCenter::GlobalDataBoolTable.add("門-" + std::to_string(g) + "-" + std::to_string(i),
                                            (i + g) % 3 == 0);
        DataCenter::GlobalDataFloatTable.add("value:" + std::to_string(i), static_cast<float>(g) + i / 8.0f);
    }
}

// The child: saves generations from `first` on into slot 2, reporting each after Save returned.
[[noreturn]] void saveUntilKilled(const std::filesystem::path& file, int first, int reportFd) {
    hm::log::setEnabled(false);
    hm::platform::PrefStore store(file);
    f::useStore(&store);
    hm::test::ManualWorld w;
    w.world.setActiveScene(w.world.createScene("ward", 0));
    for (int g = first;; ++g) {
        fillTables(g);
        if (!SaveSystem(2).Save()) ::_exit(3);
        if (::write(reportFd, &g, sizeof g) != sizeof g) ::_exit(4);
    }
}

using SlotCrash = SavingTest;

TEST_F(SlotCrash, EveryKillLeavesAWholeSlot) {
    // The child must not share the parent's open connection.
    f::useStore(nullptr);
    store.reset();
    std::mt19937 random(20261222);
    std::uniform_int_distribution<int> delayMicros(5000, 90000);
    int lastReported = 0;
    int loadedGenerations = 0;
    // On a loaded machine the first save may take longer than the random delays: wait longer until one lands.
    std::chrono::microseconds patience{0};

    for (int round = 0; round < 30; ++round) {
        int fds[2];
        ASSERT_EQ(::pipe(fds), 0);
        pid_t child = ::fork();
        if (child == 0) {
            ::close(fds[0]);
            saveUntilKilled(storeFile(), lastReported + 1, fds[1]);
        }
        ::close(fds[1]);
        std::this_thread::sleep_for(std::chrono::microseconds(delayMicros(random)) + patience);
        ::kill(child, SIGKILL);
        int status = 0;
        ::waitpid(child, &status, 0);
        ASSERT_TRUE(WIFSIGNALED(status)) << "the saver stopped by itself with " << WEXITSTATUS(status);
        int g = 0;
        while (::read(fds[0], &g, sizeof g) == sizeof g) lastReported = g;
        ::close(fds[0]);
        if (lastReported == 0) {
            patience =
                std::min(patience * 2 + std::chrono::milliseconds(50), std::chrono::microseconds(2'000'000));
        }

        // Reopen as the game would after the crash, and load the slot into live tables.
        hm::platform::PrefStore reopened(storeFile());
        ASSERT_TRUE(reopened.movedAsideTo().empty()) << "round " << round;
        f::useStore(&reopened);
        DataCenter::GlobalDataBoolTable.clear();
        DataCenter::GlobalDataFloatTable.clear();
        bool loaded = SaveSystem(2).justLoad();
        f::useStore(nullptr);
        if (!loaded) {
            ASSERT_EQ(lastReported, 0) << "round " << round << ": a reported save does not load";
            continue;
        }
        const float* generation = DataCenter::GlobalDataFloatTable.find("generation");
        ASSERT_NE(generation, nullptr) << "round " << round;
        int saved = static_cast<int>(*generation);
        // A save that committed but was killed before reporting may show; nothing older than the last report.
        ASSERT_GE(saved, lastReported) << "round " << round;
        ASSERT_LE(saved, lastReported + 1) << "round " << round;
        auto bools = DataCenter::GlobalDataBoolTable;
        auto floats = DataCenter::GlobalDataFloatTable;
        fillTables(saved);
        ASSERT_EQ(entries(bools), entries(DataCenter::GlobalDataBoolTable)) << "round " << round;
        ASSERT_EQ(entries(floats), entries(DataCenter::GlobalDataFloatTable)) << "round " << round;
        lastReported = saved;
        ++loadedGenerations;
    }
    RecordProperty("saves", lastReported);
    EXPECT_GT(lastReported, 0) << "no save ever completed; the kills came too early to test anything";
    EXPECT_GT(loadedGenerations, 0);
}

}  // namespace
}  // namespace game::test
