/*
 * Checks that an atomic write either replaces the whole file or leaves the old one as it was. Both
 * tests also count the folder's entries, because a leftover temporary would not show in the
 * target's contents.
 */
#include "engine/platform/atomic_file.h"

#include <gtest/gtest.h>

#include "tests/engine/platform/temp_folder.h"

namespace hm::platform {
namespace {

using testing::readFile;
using testing::TempFolder;

size_t entriesIn(const std::filesystem::path& folder) {
    size_t n = 0;
    for ([[maybe_unused]] const auto& entry : std::filesystem::directory_iterator(folder)) ++n;
    return n;
}

TEST(AtomicFile, WritesAndReplacesWholeFiles) {
    TempFolder dir;
    auto file = dir / "screen-1.png";
    // The explicit length 11 (5 + 1 + 5) keeps the zero byte and what follows it; a plain literal
    // would end at "first".
    ASSERT_TRUE(writeFileAtomically(file, std::string("first\0bytes", 11)));
    EXPECT_EQ(readFile(file), std::string("first\0bytes", 11));
    ASSERT_TRUE(writeFileAtomically(file, "second"));
    EXPECT_EQ(readFile(file), "second");
    EXPECT_EQ(entriesIn(dir.path()), 1u);
}

TEST(AtomicFile, AFailedWriteKeepsTheOldFileAndLeavesNoTemporary) {
    TempFolder dir;
    auto file = dir / "settings.json";
    ASSERT_TRUE(writeFileAtomically(file, "old"));

    // 64 KiB against a limit of 1024 bytes must fail partway. The lambda returns 0 for the
    // expected failure with an error text.
    int result = testing::runWithFileSizeLimit(1024, [&] {
        std::string error;
        bool ok = writeFileAtomically(file, std::string(64 * 1024, 'n'), &error);
        return !ok && !error.empty() ? 0 : 1;
    });
    EXPECT_EQ(result, 0) << "a write past the size limit reported success";
    EXPECT_EQ(readFile(file), "old");
    EXPECT_EQ(entriesIn(dir.path()), 1u);

    std::string error;
    EXPECT_FALSE(writeFileAtomically(dir / "missing-folder" / "x", "data", &error));
    EXPECT_NE(error.find("missing-folder"), std::string::npos) << error;
}

}  // namespace
}  // namespace hm::platform
