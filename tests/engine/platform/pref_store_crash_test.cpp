#include <fcntl.h>
#include <gtest/gtest.h>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <cstdint>
#include <random>
#include <string>
#include <thread>

#include "engine/platform/pref_store.h"
#include "tests/engine/platform/temp_folder.h"

namespace hm::platform {
namespace {

// Values long enough to span several pages, so a torn write would show as a wrong value.
std::string payload(int n) {
    std::string text(3000 + (n % 7) * 700, '\0');
    for (size_t i = 0; i < text.size(); ++i) text[i] = static_cast<char>('a' + (n * 31 + i) % 26);
    return text;
}

float ratio(int n) {
    return static_cast<float>(n) / 3.0f;
}

// The child: continues the numbered sequence from what the store holds, one flush per number, and
// reports each number through the pipe after its flush returned.
[[noreturn]] void writeUntilKilled(const std::filesystem::path& file, int reportFd) {
    PrefStore store(file);
    store.setAutoFlush(false);
    for (int n = store.getInt("count") + 1;; ++n) {
        store.setString("value-" + std::to_string(n), payload(n));
        store.setFloat("ratio", ratio(n));
        store.setInt("count", n);
        if (!store.flush()) ::_exit(3);
        if (::write(reportFd, &n, sizeof n) != sizeof n) ::_exit(4);
    }
}

TEST(PrefStoreCrash, EveryKillLeavesExactlyAPrefixOfTheFlushes) {
    testing::TempFolder dir;
    auto file = dir / "prefs.sqlite";
    std::mt19937 random(20261222);
    std::uniform_int_distribution<int> delayMicros(0, 30000);
    int lastReported = 0;
    int kills = 0;

    for (int round = 0; round < 40; ++round) {
        int fds[2];
        ASSERT_EQ(::pipe(fds), 0);
        pid_t child = ::fork();
        if (child == 0) {
            ::close(fds[0]);
            writeUntilKilled(file, fds[1]);
        }
        ::close(fds[1]);
        std::this_thread::sleep_for(std::chrono::microseconds(delayMicros(random)));
        ::kill(child, SIGKILL);
        int status = 0;
        ::waitpid(child, &status, 0);
        ASSERT_TRUE(WIFSIGNALED(status)) << "the writer stopped by itself with " << WEXITSTATUS(status);
        kills += WTERMSIG(status) == SIGKILL;

        int n = 0;
        while (::read(fds[0], &n, sizeof n) == sizeof n) lastReported = n;
        ::close(fds[0]);

        // A flush that committed but was killed before reporting may show; nothing beyond it may.
        PrefStore store(file);
        ASSERT_TRUE(store.movedAsideTo().empty()) << "round " << round;
        int count = store.getInt("count");
        ASSERT_GE(count, lastReported) << "round " << round << " lost a flushed value";
        ASSERT_LE(count, lastReported + 1) << "round " << round;
        ASSERT_FALSE(store.hasKey("value-" + std::to_string(count + 1))) << "round " << round;
        for (int i = 1; i <= count; ++i) {
            ASSERT_EQ(store.getString("value-" + std::to_string(i)), payload(i))
                << "round " << round << ", value " << i;
        }
        if (count > 0) {
            EXPECT_EQ(std::bit_cast<uint32_t>(store.getFloat("ratio")),
                      std::bit_cast<uint32_t>(ratio(count)));
        }
        lastReported = count;
    }
    RecordProperty("flushes", lastReported);
    EXPECT_EQ(kills, 40);
    EXPECT_GT(lastReported, 0) << "no flush ever completed; the kills came too early to test anything";
}

}  // namespace
}  // namespace hm::platform
