/*
 * Runs the real game executable against a local cloud server and checks what the logo scene does
 * with saved progress. Each Player owns a temporary folder, and sign-in, sync and play are
 * separate processes that share state only through the data directory inside it. A test signs in
 * first, seeds preferences, lets the game run, then reads the preferences, the JSON report and the
 * captured output. One case merges progress uploaded by another player; the other uses a
 * SilentServer and expects the local progress to survive.
 */
#include <gtest/gtest.h>
#include <stdlib.h>
#include <sys/wait.h>

#include <filesystem>
#include <fstream>
#include <iterator>
#include <nlohmann/json.hpp>
#include <string>

#include "engine/platform/pref_store.h"
#include "tests/game/cloud/loopback_servers.h"

namespace game::test {
namespace {

namespace fs = std::filesystem;

std::string readFile(const fs::path& path) {
    std::ifstream in(path, std::ios::binary);
    return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

// One player's data folder, used by the game executable and its cloud tool.
class Player {
  public:
    explicit Player(const char* name) {
        std::string pattern = (fs::temp_directory_path() / (std::string(name) + "-XXXXXX")).string();
        // mkdtemp fills in the X's inside pattern itself, so it needs a writable string; folder_
        // copies the result before pattern goes out of scope.
        folder_ = ::mkdtemp(pattern.data());
    }
    ~Player() {
        std::error_code ec;
        // The error_code overload reports a failed removal through ec, so it does not throw out of
        // the destructor.
        fs::remove_all(folder_, ec);
    }

    void setProgress(float ep, int language, int playCount) {
        fs::create_directories(data());
        hm::platform::PrefStore store(data() / "preferences.sqlite");
        store.setFloat("ep", ep);
        store.setInt("LanguageSystem.NowLanguageIndex", language);
        store.setInt("playCount", playCount);
        // The values have to be in the file before the next run, a separate process, opens it.
        store.flush();
    }
    float ep() const { return store().getFloat("ep"); }
    int language() const { return store().getInt("LanguageSystem.NowLanguageIndex"); }

    // The game's own command; no Secret Service, so the password goes to the owner-only file.
    int run(const std::string& arguments, const std::string& input = "") {
        fs::path in = folder_ / "stdin.txt";
        // The temporary stream closes at the end of this statement, so the text is complete before
        // the shell opens the file. With empty input the game meets end of file instead of waiting
        // on the terminal.
        std::ofstream(in) << input;
        std::string command = "env -u DBUS_SESSION_BUS_ADDRESS SDL_VIDEODRIVER=offscreen '" HM_GAME_EXE "' " + arguments +
                              " --data-dir '" + (folder_ / "data").string() + "' < '" + in.string() + "' > '" +
                              (folder_ / "out.txt").string() + "' 2>&1";
        int status = std::system(command.c_str());
        // An exit code lies between 0 and 255, so -1 can only mean that there was no normal exit.
        return WIFEXITED(status) ? WEXITSTATUS(status) : -1;
    }
    int signIn(const std::string& address) {
        return run("cloud signin '" + address + "' " + RcloneServer::kUser, std::string(RcloneServer::kPassword) + "\n");
    }
    // The logo with confirm pressed early, on to the start menu.
    nlohmann::json playFromTheLogo(int frames) {
        fs::path input = folder_ / "input.txt", report = folder_ / "report.json";
        std::ofstream(input) << "30 tap return\n";
        // EXPECT rather than ASSERT, because ASSERT returns without a value and cannot be used in
        // a function that returns one.
        EXPECT_EQ(run("--headless --scene logo --frames " + std::to_string(frames) + " --input '" + input.string() +
                      "' --report '" + report.string() + "'"),
                  0)
            << output();
        // Without exceptions, a missing or broken report parses to a discarded value, which
        // reached() turns into false.
        return nlohmann::json::parse(readFile(report), nullptr, false);
    }
    // Each run overwrites out.txt, so this is the output of the latest run only.
    std::string output() const { return readFile(folder_ / "out.txt"); }
    fs::path data() const { return folder_ / "data"; }

  private:
    hm::platform::PrefStore store() const {
        return hm::platform::PrefStore(folder_ / "data" / "preferences.sqlite", hm::platform::PrefStore::Access::ReadOnly);
    }
    fs::path folder_;
};

bool reached(const nlohmann::json& report, const std::string& scene) {
    if (!report.is_object()) return false;
    for (const auto& entry : report["scenes"])
        if (entry["name"] == scene) return true;
    return false;
}

TEST(CloudAtTheLogo, TheLogoWaitsForTheMergeThenShowsTheMenu) {
    if (RcloneServer::program().empty()) GTEST_SKIP() << "rclone is not installed (scripts/install-deps.sh installs it)";
    RcloneServer server;
    ASSERT_TRUE(server.running());

    Player other("hm-logo-other");
    ASSERT_EQ(other.signIn(server.address()), 0) << other.output();
    other.setProgress(5, 10, 3);
    ASSERT_EQ(other.run("cloud sync"), 0) << other.output();

    Player player("hm-logo-player");
    ASSERT_EQ(player.signIn(server.address()), 0) << player.output();
    player.setProgress(2, 41, 3);
    nlohmann::json report = player.playFromTheLogo(400);
    std::string log = player.output();
    EXPECT_TRUE(reached(report, "menu")) << log;
    EXPECT_NE(log.find("Social.localUser.Authenticate:success"), std::string::npos) << log;
    // The uploaded ep of 5 beats the local 2, so the cloud's value is taken, and its language 10
    // replaces 41 as well.
    EXPECT_NE(log.find("雲端較大，設定EP到本地:5"), std::string::npos) << log;
    EXPECT_NE(log.find("第二準備完成"), std::string::npos) << log;
    EXPECT_EQ(log.find(RcloneServer::kPassword), std::string::npos);
    EXPECT_EQ(player.ep(), 5);
    EXPECT_EQ(player.language(), 10);
}

TEST(CloudAtTheLogo, AServerThatNeverAnswersDoesNotHoldThePlayerBack) {
    SilentServer silent;
    Player player("hm-logo-silent");
    ASSERT_EQ(player.signIn(silent.address()), 0) << player.output();
    player.setProgress(3, 41, 1);
    nlohmann::json report = player.playFromTheLogo(1000);
    EXPECT_TRUE(reached(report, "menu")) << player.output();
    // Shows that the game did contact the server; otherwise unchanged progress would prove
    // nothing.
    EXPECT_GE(silent.accepted(), 1);
    EXPECT_EQ(player.ep(), 3);
    EXPECT_EQ(player.language(), 41);
}

}  // namespace
}  // namespace game::test
