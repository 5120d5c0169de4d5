/*
 * Checks that colour tags are stripped for display but kept in the log file, and that one switch
 * mutes all logging.
 */
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <sstream>

#include "engine/core/log.h"
#include "tests/support/recorder.h"

namespace hm::test {
namespace {

TEST(Log, ColourTagsAreStrippedForTheConsoleOnly) {
    EXPECT_EQ(log::stripColorTags("<color=red>蝕者</color> 靠近了 <b>"), "蝕者 靠近了 <b>");
    // A tag without its closing bracket is left as plain text.
    EXPECT_EQ(log::stripColorTags("<color=#ff0000>a</color><color=unclosed"), "a<color=unclosed");

    auto path = std::filesystem::temp_directory_path() / "hollowmere-log-test.txt";
    // The comparison below is exact, so nothing from an earlier run may remain.
    std::filesystem::remove(path);
    ASSERT_TRUE(log::setFile(path.string()));
    log::warning("<color=red>找不到</color>鑰匙");
    log::setFile("");
    std::ifstream in(path);
    std::stringstream text;
    text << in.rdbuf();
    EXPECT_EQ(text.str(), "[warning] <color=red>找不到</color>鑰匙\n");
}

TEST(Log, TheSwitchSilencesEverything) {
    LogCapture capture;
    log::setEnabled(false);
    log::error("unheard");
    // The switch is global, so it must be back on before later tests log.
    log::setEnabled(true);
    log::info("heard");
    EXPECT_EQ(capture.lines(), (std::vector<std::string>{"heard"}));
}

}  // namespace
}  // namespace hm::test
