/*
 * Checks the text forms of durations and dates, then the play statistics that are kept with them
 * across sessions. Adding a SaveBox1 to a world stands for starting the game: its fields are
 * checked straight away, without a step. A later session is simulated by changing stored values
 * and adding another one. MainSave::Load runs before any box is added.
 */
#include <chrono>

#include "engine/core/world.h"
#include "game/persistence/saving/MainSave.h"
#include "game/persistence/saving/SaveBox1.h"
#include "game/persistence/saving/play_time_text.h"
#include "tests/game/saving/saving_fixture.h"
#include "tests/support/recorder.h"

namespace game::test {
namespace {

using PlayStatistics = SavingTest;
using namespace std::chrono_literals;

TEST(PlayTimeText, DurationsInTheConstantForm) {
    struct Case {
        Ticks ticks;
        const char* text;
    };
    // Each case is checked in both directions. One tick is 100 ns, hence seven decimals, and whole
    // days go before a dot: 26 h is 1 day and 2 h, giving 1.02.
    for (const Case& c :
         {Case{Ticks{0}, "00:00:00"}, Case{1500ms, "00:00:01.5000000"}, Case{Ticks{1}, "00:00:00.0000001"},
          Case{26h + 3min + 4s, "1.02:03:04"}, Case{-(90s), "-00:01:30"}, Case{240h, "10.00:00:00"}}) {
        EXPECT_EQ(durationText(c.ticks), c.text);
        EXPECT_EQ(parseDuration(c.text), c.ticks) << c.text;
    }
    // The parser is strict: single-digit fields, 60 minutes, a two-digit fraction and a trailing
    // space are all refused.
    for (const char* bad : {"", "1:2:3", "00:60:00", "00:00:00.12", "1.", "x.00:00:00", "00:00:00 "}) {
        EXPECT_FALSE(parseDuration(bad).has_value()) << bad;
    }
}

TEST(PlayTimeText, DatesReadBackToTheSecond) {
    // The text holds no fraction of a second, so now is floored first or the round trip could not
    // be equal.
    auto now = std::chrono::floor<std::chrono::seconds>(std::chrono::system_clock::now());
    EXPECT_EQ(parseLocalDate(localDateText(now)), now);
    for (const char* bad : {"", "12/22/2026 9:02:29 PM", "2026-13-01 00:00:00", "2026-12-22T21:02:29"}) {
        EXPECT_FALSE(parseLocalDate(bad).has_value()) << bad;
    }
}

TEST_F(PlayStatistics, CorruptMainRecordFallsBackAndIsRewritten) {
    f::SaveString("main", "<SaveData><test1>garbage</test1>");
    MainSave::Load();
    EXPECT_EQ(MainSave::mainSaveData(), MainSave::SaveData{});
    // The defaults must also be in the store, replacing the broken record, not just in memory.
    EXPECT_EQ(f::LoadData<MainSave::SaveData>("main"), MainSave::SaveData{});

    MainSave::mainSaveData().test2 = 9;
    MainSave::Save();
    MainSave::Load();
    EXPECT_EQ(MainSave::mainSaveData().test2, 9);
}

TEST_F(PlayStatistics, FirstRunLaterRunsAndQuit) {
    MainSave::Load();
    hm::test::ManualWorld w;
    auto& box = *w.world.createObject("Stats").addComponent<SaveBox1>();
    EXPECT_TRUE(box.PlayedOne);
    EXPECT_EQ(box.OpenGameCount, 1);
    EXPECT_EQ(box.MaxPlayDateDelta, "00:00:00");
    EXPECT_TRUE(parseLocalDate(box.NextPlayed).has_value());
    EXPECT_EQ(MainSave::mainSaveData().test1, 1);

    // The last session ended an hour ago and the longest gap so far was ten minutes.
    auto hourAgo = std::chrono::system_clock::now() - 1h;
    f::SaveString("NextPlayedTime", localDateText(hourAgo));
    f::SaveString("MaxDeltaPlayTime", "00:10:00");
    auto& second = *w.world.createObject("Stats2").addComponent<SaveBox1>();
    EXPECT_EQ(second.OpenGameCount, 2);
    // The hour since the last session beats the stored ten minutes, so it becomes the maximum. The
    // margin of a minute each way covers the seconds lost in the text and the test's own running
    // time.
    auto gap = parseDuration(second.MaxPlayDateDelta);
    ASSERT_TRUE(gap.has_value()) << second.MaxPlayDateDelta;
    EXPECT_GE(*gap, Ticks(59min));
    EXPECT_LE(*gap, Ticks(61min));

    w.step(30, 0.1);
    second.onApplicationQuit();
    // 30 steps of 0.1 s add up to 3 s, with a tolerance for summed rounding.
    EXPECT_NEAR(f::LoadFloat("PlayingTime"), 3.0f, 0.01f);
    // A second connection sees only committed data, so the main record must be on disk once quit
    // returns.
    EXPECT_EQ(onDisk()->getString("main"), DataConvert::DataToString(MainSave::mainSaveData()));
}

TEST_F(PlayStatistics, UnreadableDatesAreReplacedNotTrusted) {
    MainSave::Load();
    // Marks this as a later run, so the stored date and gap are consulted at all.
    f::SaveInt("PlayedOne", 1);
    f::SaveString("NextPlayedTime", "22/12/2026 下午 09:02:29");
    f::SaveString("MaxDeltaPlayTime", "forever");
    hm::test::ManualWorld w;
    auto& box = *w.world.createObject("Stats").addComponent<SaveBox1>();
    EXPECT_TRUE(parseLocalDate(box.NextPlayed).has_value()) << box.NextPlayed;
    auto gap = parseDuration(box.MaxPlayDateDelta);
    ASSERT_TRUE(gap.has_value()) << box.MaxPlayDateDelta;
    // An unreadable date must not turn into a huge gap that would then stand as the record.
    EXPECT_LT(*gap, Ticks(1min));
}

}  // namespace
}  // namespace game::test
