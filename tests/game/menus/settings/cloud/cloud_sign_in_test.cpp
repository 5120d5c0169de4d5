/*
 * Fills in the cloud sign-in page as a player would and follows the result from the page to the
 * stored account, the first upload and the password file. The fixture adds the system that
 * delivers the service's answers each frame, opens the settings by keys and enters the page from
 * the cloud row. One test signs in against a real local WebDAV server, first with a wrong
 * password. The others check the messages for bad input and who receives the keys while a field is
 * being edited. Any signing in must be waited for with waitForTheServer, as the answer arrives
 * some frames later.
 */
#include <gtest/gtest.h>
#include <stdlib.h>

#include <chrono>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <memory>
#include <thread>

#include "engine/input/input_script.h"
#include "engine/ui/text_field.h"
#include "game/menus/settings/cloud/cloud_option.h"
#include "game/menus/settings/cloud/cloud_sign_in_page.h"
#include "game/menus/settings/options.h"
#include "game/persistence/cloud/cloud_save_service.h"
#include "game/persistence/cloud/cloud_sync.h"
#include "game/persistence/cloud/cloud_sync_system.h"
#include "game/persistence/cloud/credential_store.h"
#include "tests/game/cloud/loopback_servers.h"
#include "tests/game/menus/menu_fixture.h"
#include "tests/support/recorder.h"

namespace game::test {
namespace {

namespace fs = std::filesystem;

// Reads the whole file as raw bytes, so a search sees exactly what is on disk. A file that cannot
// be opened gives an empty string.
std::string readFile(const fs::path& path) {
    std::ifstream in(path, std::ios::binary);
    return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

// The title menu's settings with its cloud row's sign-in page open, played by typed input, and the
// cloud service's answers delivered every frame as in the game.
class CloudSignIn : public MenuWorld {
  protected:
    void SetUp() override {
        // No Secret Service here: the password goes to the owner-only file in the data folder.
        ::unsetenv("DBUS_SESSION_BUS_ADDRESS");
        MenuWorld::SetUp();
        // With this system in the world, stepping the frames is enough to receive answers, and the
        // tests need not pump the service themselves.
        w.world.addSystem<CloudSyncSystem>();
        ASSERT_NE(scenes->load("MainMenu"), nullptr);
        step(2);
        tap("down");
        tap("return");
        options = find<Options>("Options");
        ASSERT_TRUE(options && options->isActiveAndEnabled());
        row = find<UISettingCloudOption>("opt-cloud");
        page = find<CloudSignInPage>("CloudSignIn");
        ASSERT_TRUE(row && page);
        for (int i = 0; i < 8; ++i) tap("down");
        ASSERT_TRUE(row->Selecting);
        EXPECT_EQ(row->ValueText->text, "未設定：登入…");
        tap("return");
        ASSERT_TRUE(page->gameObject().activeInHierarchy());
        ASSERT_FALSE(options->enabled()) << "the settings under the page take no keys";
    }
    void TearDown() override {
        closeCloudSync();
        MenuWorld::TearDown();
    }
    // Text as the keyboard's text input delivers it.
    void type(const std::string& text) {
        // Text events are separate from key presses: tap sends a key, this sends characters. Frame
        // 0 of the script plays at once, and two steps let the field take the text in.
        input->play(hm::input::parseInputScript("0 text " + text, "typing"));
        step(2);
    }
    // Enter on the selected row, the text, Enter again: one field filled in.
    void fill(const std::string& text) {
        tap("return");
        ASSERT_NE(hm::ui::TextField::editingField(), nullptr);
        type(text);
        tap("return");
        ASSERT_EQ(hm::ui::TextField::editingField(), nullptr);
    }
    void waitForTheServer() {
        auto until = std::chrono::steady_clock::now() + std::chrono::seconds(20);
        // Returns after one step if nothing is under way, as when the page refuses the input
        // without asking the server. The short sleep gives the server real time, since frames
        // alone pass much faster.
        while (page->signingIn() && std::chrono::steady_clock::now() < until) {
            step();
            std::this_thread::sleep_for(std::chrono::milliseconds(5));
        }
        ASSERT_FALSE(page->signingIn());
        step();
    }
    std::string signInRow() const { return page->SignInOption->ValueText->text; }
    // The real content of the field, unlike shownText, which is masked for a password.
    std::string field(const hm::Handle<UISettingTextOption>& option) const { return option->Field->text; }

    Options* options = nullptr;
    UISettingCloudOption* row = nullptr;
    CloudSignInPage* page = nullptr;
};

TEST_F(CloudSignIn, TypedAccountSignsInAfterAWrongPasswordAndTheFirstSyncUploads) {
    if (RcloneServer::program().empty())
        GTEST_SKIP() << "rclone is not installed (scripts/install-deps.sh installs it): the WebDAV tests need it";
    RcloneServer server;
    ASSERT_TRUE(server.running());
    hm::test::LogCapture log;

    fill(server.address());
    tap("down");
    // "w" and "s" are menu keys too: typed, they are letters.
    fill(RcloneServer::kUser);
    // The typed letters must not have moved the choice: it is still on the user row, index 1.
    EXPECT_EQ(page->Index, 1);
    tap("down");
    fill("wrong-password");
    // One dot for each of the 14 characters, so the length shows but the text does not.
    EXPECT_EQ(page->PasswordOption->Field->shownText(), "••••••••••••••");
    tap("down");
    tap("return");
    // Read before any waiting, while the request is still under way.
    EXPECT_EQ(signInRow(), "登入中…");
    waitForTheServer();
    EXPECT_EQ(signInRow(), "伺服器不接受這組使用者名稱或密碼");
    EXPECT_TRUE(page->gameObject().activeSelf()) << "the page stays for another try";
    EXPECT_FALSE(CloudAccount::load().set()) << "a refused account is not kept";
    EXPECT_FALSE(fs::exists(CredentialStore::defaultFile()));
    EXPECT_EQ(field(page->ServerOption), server.address());

    // Back to the password: clear it and type the right one.
    tap("up");
    tap("return");
    // Backspace is held for 90 frames, long enough for its repeat to empty the field. Stepping 91
    // frames also plays the release at frame 90; otherwise the key would stay down and eat the
    // next text. The field is still being edited, so the password can be typed straight away.
    input->play(hm::input::parseInputScript("0 down backspace\n90 up backspace", "clearing"));
    step(91);
    EXPECT_EQ(field(page->PasswordOption), "");
    type(RcloneServer::kPassword);
    tap("return");
    tap("down");
    tap("return");
    waitForTheServer();

    EXPECT_FALSE(page->gameObject().activeSelf());
    EXPECT_TRUE(options->enabled());
    // Asserted because the next line reads through the pointer, and the service exists only once
    // an account has been accepted.
    ASSERT_NE(CloudSaveService::active(), nullptr);
    EXPECT_TRUE(CloudSaveService::active()->authenticated());
    EXPECT_EQ(row->ValueText->text, UISettingCloudOption::accountText(CloudAccount::load()));
    EXPECT_EQ(CloudAccount::load().user, RcloneServer::kUser);
    EXPECT_EQ(CloudAccount::load().lastResult, "ok");
    EXPECT_TRUE(fs::exists(server.files() / "hollowmere" / "save-main")) << "the first sync wrote the cloud copy";
    EXPECT_EQ(field(page->PasswordOption), "") << "the page forgets the password it sent";

    // The password is in its own file and nowhere else: not the log, not the preference store.
    for (const std::string& line : log.lines()) EXPECT_EQ(line.find(RcloneServer::kPassword), std::string::npos) << line;
    // Writes the preferences to disk first, so that the search below covers them too.
    f::HandSave();
    for (const auto& entry : fs::recursive_directory_iterator(folder)) {
        // The password file is the one place where the password belongs, so it is left out here
        // and checked on its own at the end. That last check also proves that the search finds the
        // password where it is present.
        if (!entry.is_regular_file() || entry.path() == CredentialStore::defaultFile()) continue;
        EXPECT_EQ(readFile(entry.path()).find(RcloneServer::kPassword), std::string::npos) << entry.path();
    }
    EXPECT_NE(readFile(CredentialStore::defaultFile()).find(RcloneServer::kPassword), std::string::npos);
}

TEST_F(CloudSignIn, TheRowSaysWhatIsWrongBeforeAndAfterAskingTheServer) {
    struct Case {
        std::string server, user, password, shown;
    };
    // A loopback port nobody listens on: the address passes the page's own checks, plain http
    // being allowed on this machine, and the connection itself then fails.
    std::string nobody = "http://127.0.0.1:" + std::to_string(freeLoopbackPort()) + "/";
    for (const Case& c : std::vector<Case>{
             {"", "mira", "pw", "請輸入伺服器位址"},
             {"cloud.example.org", "mira", "pw", "這不是網址"},
             {"http://cloud.example.org/dav/", "mira", "pw", "位址必須以 https:// 開頭（http 只限本機）"},
             {"https://mira:pw@cloud.example.org/", "mira", "pw", "使用者名稱請填在自己那一列，不要放在位址裡"},
             {"https://cloud.example.org/", "", "pw", "請輸入使用者名稱"},
             {"https://cloud.example.org/", "mira", "", "請輸入密碼或應用程式密碼"},
             {nobody, "mira", "pw", "無法連上伺服器"},
         }) {
        // The fields are set directly, since typing is covered elsewhere. Each case has one thing
        // wrong, so its message cannot depend on the order of the checks. The page must stay open
        // after each failure for the next case to use it.
        page->ServerOption->Field->setText(c.server);
        page->UserOption->Field->setText(c.user);
        page->PasswordOption->Field->setText(c.password);
        page->SignIn();
        waitForTheServer();
        EXPECT_EQ(signInRow(), c.shown) << c.server;
        EXPECT_FALSE(CloudAccount::load().set()) << c.server;
    }
}

TEST_F(CloudSignIn, WhileAFieldEditsTheMenuKeysAreLettersAndEscapeLeavesTheFieldThenThePage) {
    tap("return");
    // These keys would move the menu's choice if the page still listened. They arrive as keys
    // without text, so they add no letters either.
    for (const char* key : {"down", "s", "w", "up", "left"}) tap(key);
    type("dav.example.org");
    EXPECT_EQ(page->Index, 0);
    ASSERT_TRUE(page->ServerOption->Field->editing());
    tap("escape");
    EXPECT_FALSE(page->ServerOption->Field->editing());
    // Escape drops what was typed and puts back the text from before the edit, which was empty
    // here.
    EXPECT_EQ(field(page->ServerOption), "");
    EXPECT_TRUE(page->gameObject().activeSelf()) << "the Escape that ends editing closes nothing else";
    tap("down");
    // The page takes keys again once the edit has ended, so the next Escape closes the page
    // itself.
    EXPECT_EQ(page->Index, 1);
    tap("escape");
    EXPECT_FALSE(page->gameObject().activeSelf());
    EXPECT_TRUE(options->isActiveAndEnabled()) << "back on the settings screen, not past it";
    EXPECT_TRUE(row->Selecting);
}

}  // namespace
}  // namespace game::test
