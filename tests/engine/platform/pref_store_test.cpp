#include "engine/platform/pref_store.h"

#include <gtest/gtest.h>

#include <bit>
#include <cstdint>
#include <limits>
#include <vector>

#include "engine/core/log.h"
#include "tests/engine/platform/temp_folder.h"

namespace hm::platform {
namespace {

using testing::readFile;
using testing::TempFolder;
using testing::writeFile;

TEST(PrefStore, KeysAndValuesRoundTripThroughTheFile) {
    TempFolder dir;
    const std::vector<std::pair<std::string, PrefStore::Value>> cases = {
        {"LanguageSystem.NowLanguageIndex", int32_t{41}},
        {"存檔-章節", std::string("第一章：霧中的房子")},
        {"", int32_t{7}},
        {"save-block-2:ep", 3.5f},
        {"Case", int32_t{1}},
        {"case", int32_t{2}},
        {"x'); DROP TABLE prefs; --", std::string("'; DELETE FROM prefs; --")},
        {"tab\tnew\nline", std::string("a\0b", 3)},
        {"min", std::numeric_limits<int32_t>::min()},
        {"max", std::numeric_limits<int32_t>::max()},
        {"empty-text", std::string()},
    };
    {
        PrefStore store(dir / "prefs.sqlite");
        for (const auto& [key, value] : cases) EXPECT_TRUE(store.set(key, value)) << key;
    }
    PrefStore reopened(dir / "prefs.sqlite");
    for (const auto& [key, value] : cases) {
        ASSERT_TRUE(reopened.hasKey(key)) << key;
        EXPECT_EQ(reopened.get(key), value) << key;
    }
    EXPECT_EQ(reopened.getInt("Case"), 1);
    EXPECT_EQ(reopened.getInt("case"), 2);
    EXPECT_FALSE(reopened.hasKey("CASE"));
}

TEST(PrefStore, FloatsComeBackBitExact) {
    TempFolder dir;
    const std::vector<uint32_t> bits = {
        0x3dcccccdu,  // 0.1f
        0x80000000u,  // -0
        0x00000001u,  // smallest subnormal
        0x7f7fffffu,  // largest finite
        0x7f800000u,  // +inf
        0xff800000u,  // -inf
        0x7fc12345u,  // NaN with a payload
    };
    {
        PrefStore store(dir / "prefs.sqlite");
        for (size_t i = 0; i < bits.size(); ++i)
            store.setFloat("f" + std::to_string(i), std::bit_cast<float>(bits[i]));
    }
    PrefStore reopened(dir / "prefs.sqlite");
    for (size_t i = 0; i < bits.size(); ++i) {
        EXPECT_EQ(std::bit_cast<uint32_t>(reopened.getFloat("f" + std::to_string(i), 99.0f)), bits[i]) << i;
    }
}

TEST(PrefStore, MissingKeyOrOtherKindGivesTheDefault) {
    TempFolder dir;
    PrefStore store(dir / "prefs.sqlite");
    store.setFloat("volume", 0.25f);
    store.setInt("count", 3);
    EXPECT_EQ(store.getInt("volume"), 0);
    EXPECT_EQ(store.getInt("volume", 7), 7);
    EXPECT_EQ(store.getString("count", "none"), "none");
    EXPECT_EQ(store.getFloat("count", -1.0f), -1.0f);
    EXPECT_EQ(store.getFloat("absent"), 0.0f);
    EXPECT_EQ(store.getString("absent"), "");
    // A new kind replaces the old one under the same key.
    store.setString("count", "three");
    EXPECT_EQ(store.getInt("count", -1), -1);
    EXPECT_EQ(store.getString("count"), "three");
}

TEST(PrefStore, DeletesReachTheFile) {
    TempFolder dir;
    {
        PrefStore store(dir / "prefs.sqlite");
        store.setInt("a", 1);
        store.setInt("b", 2);
        store.setInt("c", 3);
        store.deleteKey("b");
    }
    {
        PrefStore store(dir / "prefs.sqlite");
        EXPECT_TRUE(store.hasKey("a"));
        EXPECT_FALSE(store.hasKey("b"));
        // Delete-all and new writes in the same flush: only the new writes remain.
        store.setAutoFlush(false);
        store.deleteAll();
        store.setInt("d", 4);
        EXPECT_FALSE(store.hasKey("a"));
        ASSERT_TRUE(store.flush());
    }
    PrefStore store(dir / "prefs.sqlite");
    EXPECT_FALSE(store.hasKey("a"));
    EXPECT_FALSE(store.hasKey("c"));
    EXPECT_EQ(store.getInt("d"), 4);
}

TEST(PrefStore, WithoutAutoFlushNothingReachesTheFileUntilFlushed) {
    TempFolder dir;
    PrefStore writer(dir / "prefs.sqlite");
    writer.setAutoFlush(false);
    writer.setInt("ep", 4);
    writer.setString("save-block-1:scene", "hall");
    EXPECT_EQ(writer.getInt("ep"), 4);  // readable from the cache at once
    EXPECT_TRUE(writer.hasPendingChanges());
    EXPECT_FALSE(PrefStore(dir / "prefs.sqlite").hasKey("ep"));

    ASSERT_TRUE(writer.flush());
    EXPECT_FALSE(writer.hasPendingChanges());
    PrefStore reader(dir / "prefs.sqlite");
    EXPECT_EQ(reader.getInt("ep"), 4);
    EXPECT_EQ(reader.getString("save-block-1:scene"), "hall");

    writer.setAutoFlush(true);
    writer.setInt("ep", 5);
    EXPECT_EQ(PrefStore(dir / "prefs.sqlite").getInt("ep"), 5);
}

struct CorruptCase {
    const char* name;
    std::function<void(const std::filesystem::path&)> spoil;
    friend void PrintTo(const CorruptCase& c, std::ostream* out) { *out << c.name; }
};

class PrefStoreCorrupt : public ::testing::TestWithParam<CorruptCase> {};

TEST_P(PrefStoreCorrupt, IsMovedAsideAndKeptWhileAFreshStoreStarts) {
    TempFolder dir;
    auto file = dir / "prefs.sqlite";
    GetParam().spoil(file);
    std::string before = std::filesystem::is_regular_file(file) ? readFile(file) : "";

    std::vector<std::string> lines;
    int sink = log::addSink([&](log::Level, std::string_view text) { lines.emplace_back(text); });
    {
        PrefStore store(file);
        log::removeSink(sink);
        ASSERT_TRUE(store.persistent());
        ASSERT_FALSE(store.movedAsideTo().empty());
        EXPECT_TRUE(std::filesystem::exists(store.movedAsideTo()));
        if (!before.empty()) {
            EXPECT_EQ(readFile(store.movedAsideTo()), before);
        }
        ASSERT_EQ(lines.size(), 1u);
        EXPECT_NE(lines[0].find(store.movedAsideTo().string()), std::string::npos) << lines[0];
        EXPECT_TRUE(store.setInt("fresh", 1));
    }
    PrefStore reopened(file);
    EXPECT_TRUE(reopened.movedAsideTo().empty());
    EXPECT_EQ(reopened.getInt("fresh"), 1);
}

INSTANTIATE_TEST_SUITE_P(
    Files, PrefStoreCorrupt,
    ::testing::Values(
        CorruptCase{"Garbage", [](const auto& file) { writeFile(file, std::string(8192, 'x')); }},
        CorruptCase{"DamagedPages",
                    [](const auto& file) {
                        {
                            PrefStore store(file);
                            store.setAutoFlush(false);
                            for (int i = 0; i < 500; ++i)
                                store.setString("k" + std::to_string(i), std::string(200, 'v'));
                            store.flush();
                        }
                        std::string bytes = readFile(file);
                        ASSERT_GT(bytes.size(), 4 * 4096u);
                        for (size_t i = 4096; i < 3 * 4096; ++i) bytes[i] = static_cast<char>(i * 7);
                        writeFile(file, bytes);
                    }},
        CorruptCase{"Unreadable", [](const auto& file) { std::filesystem::create_directory(file); }}),
    [](const auto& info) { return std::string(info.param.name); });

TEST(PrefStore, AFailedFlushIsReportedAndTheLastCommitStaysReadable) {
    TempFolder dir;
    auto file = dir / "prefs.sqlite";
    {
        PrefStore store(file);
        store.setString("save-block-1:scene", "hall");
    }
    int result = testing::runWithFileSizeLimit(256 * 1024, [&] {
        PrefStore store(file);
        if (!store.setString("save-block-1:scene", std::string(2 * 1024 * 1024, 'z')) &&
            !store.lastError().empty() && store.hasPendingChanges()) {
            return 0;
        }
        return 1;
    });
    ASSERT_EQ(result, 0) << "the flush past the size limit did not report failure";

    PrefStore reopened(file);
    EXPECT_TRUE(reopened.movedAsideTo().empty());
    EXPECT_EQ(reopened.getString("save-block-1:scene"), "hall");
}

}  // namespace
}  // namespace hm::platform
