/*
 * Walks the cloud row of the settings screen from page to page, once without an account and once
 * with an account whose server cannot be reached. The fixture opens the title menu's settings by
 * keys and moves down to the row; the tests then read the row's text after each key. With an
 * account the pages run in a fixed order: account, last sync, where the password is kept, sync
 * now, sign out. An account must be stored before the settings open.
 */
#include <gtest/gtest.h>
#include <stdlib.h>

#include <chrono>
#include <filesystem>
#include <thread>

#include "game/menus/settings/cloud/cloud_option.h"
#include "game/menus/settings/options.h"
#include "game/persistence/cloud/cloud_save_service.h"
#include "game/persistence/cloud/cloud_sync.h"
#include "game/persistence/cloud/credential_store.h"
#include "game/persistence/saving/f.h"
#include "tests/game/menus/menu_fixture.h"

namespace game::test {
namespace {

// The settings screen's cloud row in the title menu's settings, driven by keys.
class CloudRow : public MenuWorld {
  protected:
    void SetUp() override {
        // No Secret Service here: the password goes to the owner-only file in the data folder.
        ::unsetenv("DBUS_SESSION_BUS_ADDRESS");
        MenuWorld::SetUp();
    }
    void TearDown() override {
        // The sync service is global and is closed before the world is torn down, so it cannot
        // carry an account into the next test.
        closeCloudSync();
        MenuWorld::TearDown();
    }
    void openSettings() {
        ASSERT_NE(scenes->load("MainMenu"), nullptr);
        step(2);
        tap("down");
        tap("return");
        auto* options = find<Options>("Options");
        ASSERT_TRUE(options && options->isActiveAndEnabled());
        row = find<UISettingCloudOption>("opt-cloud");
        ASSERT_NE(row, nullptr);
        // Past the reset row: the cloud row is the last one a player reaches.
        for (int i = 0; i < 8; ++i) tap("down");
        ASSERT_TRUE(row->Selecting);
    }
    std::string shown() const { return row->ValueText->text; }
    void waitForTheSync() {
        auto until = std::chrono::steady_clock::now() + std::chrono::seconds(20);
        // The service is pumped by hand here to deliver the answers of its background work. It is
        // fetched again on each pass because it may be gone. After 20 seconds the wait simply
        // ends, without failing, and the checks that follow decide.
        while (CloudSaveService::active() && !CloudSaveService::active()->idle() && std::chrono::steady_clock::now() < until) {
            CloudSaveService::active()->pump();
            std::this_thread::sleep_for(std::chrono::milliseconds(5));
        }
        // One frame lets the row pick up the result before a test reads it.
        step();
    }

    UISettingCloudOption* row = nullptr;
};

TEST_F(CloudRow, WithNoAccountItSaysSo) {
    openSettings();
    EXPECT_EQ(shown(), "未設定：登入…");
    // Without an account there is nothing to page through, so the text stays.
    tap("right");
    EXPECT_EQ(shown(), "未設定：登入…");
}

TEST_F(CloudRow, PagesThroughTheAccountSyncsAndSignsOutOnTheSecondEnter) {
    CredentialStore credentials = CredentialStore::detect();
    // The test ends by checking that the password file is gone, which means something only if the
    // password was put in a file.
    ASSERT_EQ(credentials.kind(), CredentialStore::Kind::File);
    std::string why;
    // Nothing listens on port 1: the sync fails at once, and the row shows it.
    ASSERT_TRUE(CloudAccount::signIn("http://127.0.0.1:1/dav/", "mira", "pw", credentials, why)) << why;
    openSettings();
    // The row shows user, host and port and leaves out the scheme and the path.
    EXPECT_EQ(shown(), "mira@127.0.0.1:1");
    tap("right");
    EXPECT_EQ(shown(), "尚未同步");
    tap("right");
    EXPECT_EQ(shown(), "密碼：本人檔案");
    tap("right");
    EXPECT_EQ(shown(), "立即同步");
    tap("return");
    waitForTheSync();
    EXPECT_FALSE(CloudSaveService::active()->authenticated());
    // Two pages back from "sync now" lie the last result, which now reports the failure. Three to
    // the right from there reach the sign-out page.
    tap("left");
    tap("left");
    EXPECT_NE(shown().find("失敗"), std::string::npos) << shown();

    for (int i = 0; i < 3; ++i) tap("right");
    EXPECT_EQ(shown(), "登出");
    tap("return");
    EXPECT_EQ(shown(), "再按一次登出");
    EXPECT_TRUE(CloudAccount::load().set()) << "the first Enter only asks";
    // Signing out removes the account, the running service and the password file together, and the
    // row falls back to its text for no account.
    tap("return");
    EXPECT_FALSE(CloudAccount::load().set());
    EXPECT_EQ(CloudSaveService::active(), nullptr);
    EXPECT_FALSE(std::filesystem::exists(CredentialStore::defaultFile()));
    EXPECT_EQ(shown(), "未設定：登入…");
}

}  // namespace
}  // namespace game::test
