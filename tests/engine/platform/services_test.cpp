/*
 * Checks how the data folder, the command line and the system language are worked out from
 * environment variables and arguments. Both the environment and the current command line belong to
 * the whole process, so tests change variables through ScopedEnv, which puts them back when it
 * goes out of scope. The data folder override set by parsing --data-dir is not covered by that and
 * has to be cleared by hand.
 */
#include <gtest/gtest.h>
#include <stdlib.h>

#include <optional>

#include "engine/platform/command_line.h"
#include "engine/platform/data_folder.h"
#include "engine/platform/system_language.h"
#include "tests/engine/platform/temp_folder.h"

namespace hm::platform {
namespace {

// Sets or clears environment variables for one test and puts them back afterwards.
class ScopedEnv {
  public:
    // A null value clears the variable. The old value is copied before the change, because setenv
    // and unsetenv may invalidate the pointer that getenv returned.
    void set(const char* name, const char* value) {
        const char* old = std::getenv(name);
        saved_.emplace_back(name, old ? std::optional<std::string>(old) : std::nullopt);
        if (value) {
            ::setenv(name, value, 1);
        } else {
            ::unsetenv(name);
        }
    }
    ~ScopedEnv() {
        // Newest first: a name set several times has several entries, and the one restored last
        // must be the value from before the test.
        for (auto it = saved_.rbegin(); it != saved_.rend(); ++it) {
            if (it->second) {
                ::setenv(it->first.c_str(), it->second->c_str(), 1);
            } else {
                ::unsetenv(it->first.c_str());
            }
        }
    }

  private:
    std::vector<std::pair<std::string, std::optional<std::string>>> saved_;
};

TEST(DataFolder, OverrideThenEnvironmentThenXdgThenHome) {
    testing::TempFolder dir;
    ScopedEnv env;
    env.set("HOME", (dir.path() / "home").string().c_str());
    env.set("XDG_DATA_HOME", nullptr);
    env.set("HOLLOWMERE_DATA_DIR", nullptr);
    // With both other variables cleared, HOME decides. The temp folder starts empty, so the
    // directory check below shows that dataFolder() also creates the path.
    EXPECT_EQ(dataFolder(), dir.path() / "home/.local/share/hollowmere");
    EXPECT_TRUE(std::filesystem::is_directory(dir.path() / "home/.local/share/hollowmere"));

    env.set("XDG_DATA_HOME", "relative/is/ignored");
    EXPECT_EQ(dataFolder(), dir.path() / "home/.local/share/hollowmere");
    env.set("XDG_DATA_HOME", (dir.path() / "xdg").string().c_str());
    EXPECT_EQ(dataFolder(), dir.path() / "xdg/hollowmere");

    // This variable names the folder itself; no "hollowmere" is appended, unlike with
    // XDG_DATA_HOME.
    env.set("HOLLOWMERE_DATA_DIR", (dir.path() / "player2").string().c_str());
    EXPECT_EQ(dataFolder(), dir.path() / "player2");

    std::string cli = (dir.path() / "cli").string();
    const char* argv[] = {"hollowmere", "--data-dir", cli.c_str()};
    // Parsing alone installs the override. defaultDataFolder() ignores it and still answers the
    // environment's choice.
    CommandLine::parse(3, argv);
    EXPECT_EQ(dataFolder(), dir.path() / "cli");
    EXPECT_EQ(defaultDataFolder(), dir.path() / "player2");
    // An empty path lifts the override, which would otherwise stay for later tests in this
    // process.
    setDataFolderOverride({});
    EXPECT_EQ(dataFolder(), dir.path() / "player2");
}

TEST(CommandLine, DeveloperSwitchesAndTheirArguments) {
    const char* argv[] = {"hollowmere", "-log", "-record", "anna", "-playRecord"};
    const CommandLine& line = CommandLine::parse(5, argv);
    EXPECT_EQ(&line, &CommandLine::current());
    EXPECT_TRUE(line.log());
    EXPECT_FALSE(line.fastText());
    EXPECT_EQ(line.record(), "anna");
    EXPECT_EQ(line.playRecord(), std::nullopt);  // nothing after it
    // Switches match case-sensitively.
    EXPECT_FALSE(line.has("-Log"));

    CommandLine other({"hollowmere", "-fastText", "-playRecord", "-log"});
    EXPECT_TRUE(other.fastText());
    // The next word is taken as the argument even when it looks like a switch itself.
    EXPECT_EQ(other.playRecord(), "-log");
    EXPECT_EQ(other.record(), std::nullopt);
}

TEST(SystemLanguage, LocalesMapToTheGamesLanguageNumbers) {
    const std::pair<const char*, SystemLanguage> cases[] = {
        {"zh_TW.UTF-8", SystemLanguage::ChineseTraditional},
        {"zh_HK", SystemLanguage::ChineseTraditional},
        {"zh-Hant", SystemLanguage::ChineseTraditional},
        {"zh_CN.UTF-8", SystemLanguage::ChineseSimplified},
        {"zh_SG", SystemLanguage::ChineseSimplified},
        {"zh", SystemLanguage::Chinese},
        {"en_GB.UTF-8", SystemLanguage::English},
        {"en", SystemLanguage::English},
        {"ja_JP.eucJP", SystemLanguage::Japanese},
        {"fr_FR", SystemLanguage::Unknown},
        {"C", SystemLanguage::Unknown},
        {"", SystemLanguage::Unknown},
    };
    for (const auto& [locale, language] : cases)
        EXPECT_EQ(systemLanguageFromLocale(locale), language) << locale;
    // Pins the numeric values, so reordering the enum fails here.
    EXPECT_EQ(static_cast<int>(SystemLanguage::ChineseTraditional), 41);
    EXPECT_EQ(static_cast<int>(SystemLanguage::English), 10);

    ScopedEnv env;
    // LANGUAGE is a colon-separated list in order of preference; its first entry beats LANG.
    env.set("LANGUAGE", "ja:en");
    env.set("LANG", "en_US.UTF-8");
    EXPECT_EQ(systemLanguage(), SystemLanguage::Japanese);
    env.set("LANGUAGE", nullptr);
    // LC_ALL outranks LC_MESSAGES by convention, so a value from the machine running the test must
    // not remain.
    env.set("LC_ALL", nullptr);
    env.set("LC_MESSAGES", "zh_TW.UTF-8");
    EXPECT_EQ(systemLanguage(), SystemLanguage::ChineseTraditional);
}

}  // namespace
}  // namespace hm::platform
